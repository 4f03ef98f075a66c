// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QTest>
#include <QtGlobal>

// Qt Test's check that an expression throws, in the spelling of the Qt the tests are built with.
// Qt 5/6: QVERIFY_THROWS_EXCEPTION from Qt 6.3; before, QVERIFY_EXCEPTION_THROWN with its
// arguments the other way round.
#if QT_VERSION >= QT_VERSION_CHECK(6, 3, 0)
#define LAB_VERIFY_THROWS(exception, ...) QVERIFY_THROWS_EXCEPTION(exception, __VA_ARGS__)
#else
#define LAB_VERIFY_THROWS(exception, ...) QVERIFY_EXCEPTION_THROWN((__VA_ARGS__), exception)
#endif
