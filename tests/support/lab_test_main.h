// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "forms/classic_look.h"
#include "lab/high_density.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, with the classic look the windows are designed for.
#define LAB_TEST_MAIN(TestClass)                                                                                       \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        lab::EnableHighDensity();                                                                                      \
        QApplication app(argc, argv);                                                                                  \
        forms::ApplyClassicLook();                                                                                     \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
