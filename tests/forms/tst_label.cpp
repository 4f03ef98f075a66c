// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/design_fonts.h"
#include "forms/form_window.h"
#include "forms/label.h"
#include "support/lab_test_main.h"

#include <QFont>
#include <QLabel>

namespace {

// The size Qt gives a plain-text label with this font and text and no margin or indent.
QSize TextSize(const QFont& font, const QString& text)
{
    QLabel reference;
    reference.setFont(font);
    reference.setTextFormat(Qt::PlainText);
    reference.setMargin(0);
    reference.setIndent(0);
    reference.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reference.setText(text);
    return reference.sizeHint();
}

forms::FormDesign SmallWindow()
{
    return { QStringLiteral("Окно"), QSize(300, 200), QPoint(0, 0), QColor(192, 192, 192), QString(), false };
}

} // namespace

class TestLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The caption reaches the label before its window is first shown (also inside a hidden
    // panel, and in a plain widget rather than a form window), while the window stands open,
    // after it has been closed again, or the label is sized on demand without ever being shown.
    void AutoSizeLabelTakesTheSizeOfItsText_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("caption");
        const QFont courier = forms::DesignFont(forms::faces::CourierNew, 16, forms::Bold);
        const QFont sans = forms::DesignFont(forms::faces::MsSansSerif, 11);
        const QFont peterburg = forms::DesignFont(forms::faces::Peterburg, 60, forms::Bold);
        const QString entry = QStringLiteral("Введите кодовую комбинацию:");
        QTest::newRow("before first show") << "before show" << courier << entry;
        QTest::newRow("in a hidden panel") << "hidden panel" << sans << QStringLiteral("Какая будет полярность?");
        QTest::newRow("in a plain widget") << "plain widget" << sans << QStringLiteral("Стр. 1");
        QTest::newRow("while open") << "while open" << sans << QStringLiteral("Ваша комбинация: 10110011");
        QTest::newRow("after closing") << "after close" << peterburg << QStringLiteral("!");
        QTest::newRow("sized on demand") << "on demand" << courier << entry;
    }
    void AutoSizeLabelTakesTheSizeOfItsText()
    {
        QFETCH(QString, when);
        QFETCH(QFont, font);
        QFETCH(QString, caption);
        forms::FormWindow window(SmallWindow());
        auto* panel = forms::Place(new QWidget(window.Client()), "Panel", 0, 0, 100, 100);
        if (when == QLatin1String("hidden panel"))
            panel->hide();
        QWidget* parent = when == QLatin1String("hidden panel") ? panel : window.Client();
        // Far right, so that the text runs past the client area the window opens with.
        auto* label = forms::Place(new forms::Label(parent), "Label", 250, 20, 5, 5);
        forms::SetDesignFont(label, font);
        const QSize text = TextSize(font, caption);
        QVERIFY(text.width() > 5);

        if (when == QLatin1String("plain widget")) {
            QWidget plain;
            auto* alone = forms::Place(new forms::Label(&plain), "Label", 10, 10, 5, 5);
            forms::SetDesignFont(alone, font);
            alone->SetCaption(caption);
            plain.show();
            QVERIFY(QTest::qWaitForWindowExposed(&plain));
            QCOMPARE(alone->size(), text);
            return;
        }
        if (when == QLatin1String("on demand")) {
            label->SetCaption(caption);
            label->SizeToText();
            QCOMPARE(label->size(), text);
            return;
        }
        if (when == QLatin1String("before show") || when == QLatin1String("hidden panel"))
            label->SetCaption(caption);
        window.ShowMain();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (when == QLatin1String("after close"))
            window.close();
        if (when == QLatin1String("while open") || when == QLatin1String("after close"))
            label->SetCaption(caption);
        QCOMPARE(label->size(), text);
        if (when == QLatin1String("before show")) // the client area scrolls to the end of the text
            QCOMPARE(window.Client()->minimumWidth(), label->geometry().right() + 1);
    }

    void FixedLabelKeepsItsDesignedSize()
    {
        forms::FormWindow window(SmallWindow());
        auto* label = forms::Place(new forms::StaticText(window.Client()), "StaticText1", 10, 10, 40, 13);
        label->SetCaption(QStringLiteral("  Для допуска к лабораторной работе нужно"));
        window.ShowMain();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        label->SetCaption(QStringLiteral("ответить не меньше чем на 4 вопроса из 6"));
        QCOMPARE(label->size(), QSize(40, 13));
    }
};

LAB_TEST_MAIN(TestLabel)
#include "tst_label.moc"
