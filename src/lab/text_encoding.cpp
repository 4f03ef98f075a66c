// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "lab/text_encoding.h"

#include <QStringDecoder>

namespace lab {

QString DecodeWindows1251(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    // Debian's Qt is built with ICU and knows the encoding; a Qt without it still shows the
    // Latin letters and digits rather than nothing.
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

} // namespace lab
