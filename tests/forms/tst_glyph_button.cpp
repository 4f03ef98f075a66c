// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/glyph_button.h"
#include "support/lab_test_main.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QTemporaryDir>

namespace {

const QRgb Olive = qRgb(128, 128, 0);
const QRgb Purple = qRgb(128, 0, 128);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Grey = qRgb(128, 128, 128);

// A 32 x 16 glyph: the normal image is a red square on the key colour, the disabled image a
// grey square; the key colour also appears inside the drawing's bounding box.
QString WriteGlyph(const QTemporaryDir& dir, QRgb key)
{
    QImage glyph(32, 16, QImage::Format_RGB32);
    glyph.fill(key);
    QPainter painter(&glyph);
    painter.fillRect(4, 4, 8, 8, QColor(Red));
    painter.fillRect(20, 4, 8, 8, QColor(Grey));
    painter.end();
    const QString path = dir.filePath(QStringLiteral("glyph.png"));
    glyph.save(path);
    return path;
}

int FirstColumnWith(const QImage& image, int y, QRgb colour)
{
    for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) | 0xff000000u) == colour)
            return x;
    return -1;
}

} // namespace

class TestGlyphButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void BottomLeftColourIsTransparent_data()
    {
        QTest::addColumn<QRgb>("key");
        QTest::newRow("olive") << Olive;
        QTest::newRow("purple") << Purple;
    }
    void BottomLeftColourIsTransparent()
    {
        QFETCH(QRgb, key);
        QTemporaryDir dir;
        forms::GlyphButton button(nullptr);
        button.SetGlyph(WriteGlyph(dir, key));
        const QImage normal = button.NormalImage().toImage();
        const QImage disabled = button.DisabledImage().toImage();
        QCOMPARE(normal.size(), QSize(16, 16));
        QCOMPARE(disabled.size(), QSize(16, 16));
        QCOMPARE(qAlpha(normal.pixel(0, 15)), 0);
        QCOMPARE(qAlpha(normal.pixel(15, 0)), 0);
        QCOMPARE(qAlpha(disabled.pixel(0, 0)), 0);
        QCOMPARE(normal.pixel(6, 6), Red);
        QCOMPARE(disabled.pixel(6, 6), Grey);
    }

    // The disabled image of each glyph the program ships, and of its double-density twin, is an
    // outline of its drawing: its lines (ink outlines, thin coloured strokes on paper, a continent
    // on the sea) in grey, its colour fills (a red telephone, a blue sea, a blue and navy
    // arrowhead, a blue cover) not, and no grey off the drawing. The twin's points are the same
    // places of the drawing: the top-left pixel of a line's, the bottom-right of a fill's.
    void ShippedGlyphsDisableToAnOutlineOfTheDrawing_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QPoint>("line");
        QTest::addColumn<QPoint>("fill");
        struct Glyph
        {
            const char* name;
            const char* parts;
            QPoint line;
            QPoint fill;
        };
        const Glyph glyphs[] {
            { "help", "text line, cover", QPoint(3, 5), QPoint(9, 13) },
            { "test", "question mark, disc", QPoint(8, 5), QPoint(10, 8) },
            { "work", "curve, paper", QPoint(5, 7), QPoint(3, 7) },
            { "practic", "dial, body", QPoint(7, 10), QPoint(4, 11) },
            { "samples", "continent, sea", QPoint(7, 8), QPoint(3, 8) },
            { "exit", "arrowhead edge, arrowhead", QPoint(7, 7), QPoint(10, 8) },
        };
        for (const Glyph& glyph : glyphs)
            for (const int scale : { 1, 2 })
                QTest::addRow("%s at %dx: %s", glyph.name, scale, glyph.parts) << QString::fromLatin1(
                    glyph.name) << scale << glyph.line * scale << glyph.fill * scale + QPoint(scale - 1, scale - 1);
    }
    void ShippedGlyphsDisableToAnOutlineOfTheDrawing()
    {
        QFETCH(QString, glyph);
        QFETCH(int, scale);
        QFETCH(QPoint, line);
        QFETCH(QPoint, fill);
        // The twin read as a glyph of its own, of 32 x 32 images.
        forms::GlyphButton button(nullptr);
        button.SetGlyph(QStringLiteral(":/glyphs/%1%2.png").arg(glyph, scale == 2 ? QStringLiteral("@2x") : QString()));
        const QImage normal = button.NormalImage().toImage();
        const QImage disabled = button.DisabledImage().toImage();
        const int side = 16 * scale;
        QCOMPARE(disabled.size(), QSize(side, side));
        QCOMPARE(disabled.pixel(line), Grey);
        QVERIFY(qAlpha(normal.pixel(fill)) != 0);
        QVERIFY(disabled.pixel(fill) != Grey);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (disabled.pixel(x, y) == Grey)
                    QVERIFY2(
                        qAlpha(normal.pixel(x, y)) != 0, qPrintable(QStringLiteral("grey at %1,%2").arg(x).arg(y)));
    }

    // Drawn on a button, the glyph shows its normal image while enabled and its disabled image
    // otherwise, centred together with the caption at the button's spacing.
    void ButtonDrawsTheImageOfItsStateCentredWithTheCaption()
    {
        QTemporaryDir dir;
        forms::GlyphButton button(nullptr);
        button.resize(169, 33);
        button.setText(QStringLiteral("Выход"));
        button.SetGlyph(WriteGlyph(dir, Olive));
        button.SetSpacing(50);

        const int captionWidth = button.fontMetrics().horizontalAdvance(button.text());
        const int glyphLeft = (169 - (16 + 50 + captionWidth)) / 2;
        const int glyphTop = (33 - 16) / 2;

        const QImage enabled = button.grab().toImage();
        QCOMPARE(FirstColumnWith(enabled, glyphTop + 6, Red), glyphLeft + 4);
        QCOMPARE(FirstColumnWith(enabled, glyphTop + 6, Olive), -1);
        QCOMPARE(FirstColumnWith(enabled, glyphTop + 1, Olive), -1);

        button.setEnabled(false);
        const QImage disabled = button.grab().toImage();
        QCOMPARE(FirstColumnWith(disabled, glyphTop + 6, Red), -1);
        QCOMPARE(FirstColumnWith(disabled, glyphTop + 6, Grey), glyphLeft + 4);
    }
};

LAB_TEST_MAIN(TestGlyphButton)
#include "tst_glyph_button.moc"
