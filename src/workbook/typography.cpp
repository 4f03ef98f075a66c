// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/typography.h"

namespace workbook {

QString PrintedNumber(int value)
{
    // Widened before negating, because the lowest int has no positive counterpart in int.
    return value < 0 ? MinusSign + QString::number(-static_cast<qint64>(value)) : QString::number(value);
}

QString PrintedDecimal(double value)
{
    // One decimal is kept, and rounding comes before the sign is examined: -0.04 becomes "-0.0",
    // then "-0,0", and prints as "0,0".
    QString text = QString::number(value, 'f', 1);
    text.replace(u'.', u',');
    // "-0,0" would print a minus before nothing.
    if (text.startsWith(u'-'))
        text = text == QLatin1String("-0,0") ? QStringLiteral("0,0") : MinusSign + text.mid(1);
    return text;
}

QString PrintedRange(int from, int to)
{
    return PrintedNumber(from) + EnDash + PrintedNumber(to);
}

QString PrintedFormula(const QString& formula)
{
    QString printed = formula;
    // Only U+22C5 is swapped; all other characters, hyphens included, pass unchanged.
    printed.replace(QChar(0x22C5), MultiplicationDot);
    return printed;
}

} // namespace workbook
