// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "lab/text_encoding.h"

#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QStringDecoder>
#include <QStringEncoder>
#else
#include <QTextCodec>
#endif

namespace lab {

// Debian's Qt is built with ICU and knows the encoding; a Qt without it still shows the Latin
// letters and digits rather than nothing.
QString DecodeWindows1251(const QByteArray& bytes)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QStringDecoder decoder("windows-1251");
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes.constData(), bytes.size());
#else
    const QTextCodec* codec = QTextCodec::codecForName("windows-1251");
    return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes.constData(), bytes.size());
#endif
}

QByteArray EncodeWindows1251(const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QStringEncoder encoder("windows-1251");
    return encoder.isValid() ? encoder.encode(text) : text.toLatin1();
#else
    const QTextCodec* codec = QTextCodec::codecForName("windows-1251");
    return codec ? codec->fromUnicode(text) : text.toLatin1();
#endif
}

} // namespace lab
