// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "lab/high_density.h"

#include <QCoreApplication>

namespace lab {

void EnableHighDensity()
{
    // Qt 5/6: Qt 5 is asked for the desktop's scale and double-density pixmaps, which Qt 6 gives
    // by itself.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
}

} // namespace lab
