// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "lab/text_encoding.h"

#include <QTest>

// The Windows-1251 conversion that the help text and old class lists are read through, the same
// on every Qt the programs build with.
class TestTextEncoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Bytes and the characters they stand for, read one way and written the other.
    void BothDirections_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("IKM-30 ?!") << QStringLiteral("IKM-30 ?!");
        QTest::newRow("the alphabet's ends") << QByteArray("\xC0\xDF\xE0\xFF") << QStringLiteral("АЯая");
        QTest::newRow("Ё and ё, apart from the alphabet") << QByteArray("\xA8\xB8") << QStringLiteral("Ёё");
        QTest::newRow("a word") << QByteArray("\xC4\xE5\xEA\xEE\xE4\xE5\xF0") << QStringLiteral("Декодер");
        QTest::newRow("typography") << QByteArray("\x96\x97\x85\xAB\xBB\xB9") << QStringLiteral("–—…«»№");
        QTest::newRow("the Ukrainian and Belarusian letters")
            << QByteArray("\xAA\xBA\xAF\xBF\xB2\xB3\xA1\xA2") << QStringLiteral("ЄєЇїІіЎў");
        QTest::newRow("the euro sign") << QByteArray("\x88") << QStringLiteral("€");
    }
    void BothDirections()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(lab::DecodeWindows1251(bytes), text);
        QCOMPARE(lab::EncodeWindows1251(text), bytes);
    }

    // The one byte the encoding leaves unassigned is not lost: it becomes a character of its own,
    // and every byte read and written again comes back as it was.
    void EveryByteComesBack()
    {
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all.append(char(byte));
        const QString text = lab::DecodeWindows1251(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0x98), QChar(0x98));
        QCOMPARE(text.at(0), QChar(0));
        QCOMPARE(lab::EncodeWindows1251(text), all);
    }

    // A character Windows-1251 has no byte for is written as a question mark, one for each.
    void MissingCharactersBecomeQuestionMarks()
    {
        QCOMPARE(lab::EncodeWindows1251(QStringLiteral("Δ·α")), QByteArray("?\xB7?"));
        // Beyond the basic plane: one character in two UTF-16 units.
        QCOMPARE(lab::EncodeWindows1251(QStringLiteral("а\U0001D11Eб")), QByteArray("\xE0?\xE1"));
        QCOMPARE(lab::EncodeWindows1251(QStringLiteral("ИКМ-30 − ИКМ")), QByteArray("\xC8\xCA\xCC-30 ? \xC8\xCA\xCC"));
    }
};

QTEST_MAIN(TestTextEncoding)
#include "tst_text_encoding.moc"
