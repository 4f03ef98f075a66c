// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/glyph_button.h"
#include "forms/page_control.h"
#include "forms/picture_control.h"
#include "imaging/jpeg_region_decoder.h"
#include "reference/gallery_window.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <functional>

using reference::TSamples;

namespace {

// The menu as text: one line per item, indented by its depth.
QStringList MenuTree(const QList<QAction*>& actions, int depth = 0)
{
    QStringList lines;
    for (QAction* action : actions) {
        const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
        lines << QString(depth * 2, QLatin1Char(' ')) + name + QLatin1Char(' ') + action->text();
        if (action->menu())
            lines += MenuTree(action->menu()->actions(), depth + 1);
    }
    return lines;
}

} // namespace

class TestGalleryWindow : public testing::LabFixture
{
    Q_OBJECT

private:
    TSamples* Samples() const { return Windows().Samples.get(); }

    void Open(const std::function<void()>& inside = [] {})
    {
        WhileOpen(
            Samples(),
            [&] {
                inside();
                Samples()->BitBtn1->click();
            },
            [this] { Windows().Form1->SamplesButton->click(); });
    }
    QStringList Visible() const
    {
        QStringList names;
        for (forms::PageControl* pageSet : Samples()->PageSets())
            if (pageSet->isVisible())
                names << pageSet->objectName();
        return names;
    }
    // The pictures that are decoded now, sorted by name.
    QStringList Decoded() const
    {
        QStringList names;
        for (forms::PictureControl* picture : Samples()->findChildren<forms::PictureControl*>())
            if (picture->IsDecoded())
                names << picture->objectName();
        names.sort();
        return names;
    }

private Q_SLOTS:
    void MenuTreeAsDesigned()
    {
        const QStringList expected {
            "N301 ИКМ-30 в деле",
            "  N302 Пример использования ИКМ-30",
            "    N1 город Туманск",
            "  N303 Разнообразные системы ИКМ-30",
            "    N15301 ИКМ-15/30",
            "    N15302 ИКМ-15/30 МС",
            "    N304 ИКМ-30 ИЖ",
            "    N3 ЦСП \"Кедр\"",
            "  N2 Перспективные разработки",
            "    N15303 Блоки АЦТК-15/30",
            "    N15304 Мультиплексор БУК-М",
            "  N4 Средства измерения ИКМ",
            "    N5 Анализатор трактов ИКМ",
        };
        QCOMPARE(MenuTree(Samples()->MainMenu1->actions()), expected);
    }

    // As on the classic desktop, F10, or Alt pressed and released alone, opens the menu on its
    // first item from wherever the focus stands in the window.
    void MenuOpensFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("alt");
        QTest::newRow("F10") << false;
        QTest::newRow("Alt") << true;
    }
    void MenuOpensFromTheKeyboard()
    {
        QFETCH(bool, alt);
        bool opened = false;
        QString highlighted;
        bool active = false;
        Open([&] {
            active = QTest::qWaitForWindowActive(Samples());
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Samples();
            if (alt) {
                QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
                QTest::keyRelease(target, Qt::Key_Alt);
            } else {
                QTest::keyClick(target, Qt::Key_F10);
            }
            opened = QTest::qWaitFor([this] { return Samples()->N301->isVisible(); }, 2000);
            if (QAction* item = Samples()->N301->activeAction())
                highlighted = item->text();
            Samples()->N301->close();
        });
        QVERIFY(active);
        QVERIFY(opened);
        QCOMPARE(highlighted, QStringLiteral("Пример использования ИКМ-30"));
    }

    // Alt with another key is no menu key.
    void AltWithAKeyOpensNoMenu()
    {
        bool opened = true;
        bool active = false;
        Open([&] {
            active = QTest::qWaitForWindowActive(Samples());
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Samples();
            QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyClick(target, Qt::Key_X, Qt::AltModifier);
            QTest::keyRelease(target, Qt::Key_Alt);
            opened = QTest::qWaitFor([this] { return Samples()->N301->isVisible(); }, 300);
            Samples()->N301->close();
        });
        QVERIFY(active);
        QVERIFY(!opened);
    }

    void PageSetsAndTheirTabs_data()
    {
        QTest::addColumn<QString>("pageSet");
        QTest::addColumn<QStringList>("captions");
        const QString latinC = QStringLiteral("Cтр. ");
        QTest::newRow("tumansk") << "tumansk" << QStringList { "Стр. 1", "Стр. 2" };
        QTest::newRow("Ikm") << "Ikm" << QStringList { "Стр. 1", "Стр. 2" };
        QTest::newRow("IkmMs") << "IkmMs" << QStringList { "Стр. 1", "Стр. 2" };
        QTest::newRow("IkmIz") << "IkmIz" << QStringList { "Стр. 1", "Стр. 2" };
        QTest::newRow("IkmKedr") << "IkmKedr" << QStringList { "Стр. 1", "Стр. 2", latinC + "3", "Стр. 4", "Стр. 5" };
        QTest::newRow("Actk") << "Actk" << QStringList { "Стр. 1", "Стр. 2", latinC + "3", "Стр. 4", "Стр. 5" };
        QTest::newRow("Buk") << "Buk"
                             << QStringList { "Стр. 1", "Стр. 2", latinC + "3", "Стр. 4", "Стр. 5", latinC + "6" };
        QTest::newRow("Analis") << "Analis" << QStringList { "Стр. 1", "Стр. 2", latinC + "3" };
    }
    void PageSetsAndTheirTabs()
    {
        QFETCH(QString, pageSet);
        QFETCH(QStringList, captions);
        auto* pages = Samples()->findChild<forms::PageControl*>(pageSet);
        QVERIFY(pages);
        QStringList shown;
        for (int i = 0; i < pages->count(); ++i) {
            shown << pages->tabText(i);
            auto* picture = pages->widget(i)->findChild<forms::PictureControl*>();
            QVERIFY(picture);
            QCOMPARE(picture->geometry(), QRect(0, 4, 713, 405));
        }
        QCOMPARE(shown, captions);
        QCOMPARE(QStringLiteral("Cтр. 3").at(0), QLatin1Char('C')); // Latin, not Cyrillic
    }

    // Each leaf shows its own page set and hides the rest; the same leaf twice changes nothing.
    void MenuItemsShowOnePageSet()
    {
        const QList<QPair<QAction*, QString>> leaves { { Samples()->N1, "tumansk" }, { Samples()->N15301, "Ikm" },
            { Samples()->N15302, "IkmMs" }, { Samples()->N304, "IkmIz" }, { Samples()->N3, "IkmKedr" },
            { Samples()->N15303, "Actk" }, { Samples()->N15304, "Buk" }, { Samples()->N5, "Analis" } };
        QStringList openedWith;
        Open([&] {
            openedWith = Visible();
            for (const auto& [leaf, pageSet] : leaves) {
                leaf->trigger();
                QCOMPARE(Visible(), QStringList { pageSet });
                leaf->trigger();
                QCOMPARE(Visible(), QStringList { pageSet });
            }
        });
        QVERIFY(openedWith.isEmpty());
    }

    // A shown page set covers the background picture whole: round its page, the pane is the
    // button face colour, as in a tab control.
    void PageSetCoversTheBackgroundPicture()
    {
        QStringList leaks;
        Open([&] {
            Samples()->N15301->trigger();
            forms::PageControl* pageSet = Samples()->Ikm;
            const QImage window = Samples()->grab().toImage();
            const QWidget* page = pageSet->currentWidget();
            const QRect picture(page->mapTo(Samples(), QPoint(0, 0)) + QPoint(0, 4), QSize(713, 405));
            // The pane under the tabs, within its frame lines.
            const QRect pane(pageSet->mapTo(Samples(), QPoint(0, pageSet->Tabs()->height())),
                QSize(pageSet->width(), pageSet->height() - pageSet->Tabs()->height()));
            const QRect inside = pane.adjusted(2, 2, -2, -2);
            int checked = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    if (picture.contains(x, y))
                        continue;
                    ++checked;
                    if (window.pixelColor(x, y) != QColor(192, 192, 192))
                        leaks << QStringLiteral("%1,%2").arg(x).arg(y);
                }
            QVERIFY(checked > 1000); // the strips right of and below the picture
        });
        QVERIFY2(leaks.isEmpty(),
            qPrintable(QStringLiteral("%1 pixels, the first at %2").arg(leaks.size()).arg(leaks.value(0))));
    }

    // A page set comes back on the tab last chosen in it, also after the gallery was closed.
    void PageSetsRememberTheirTab()
    {
        Open([&] {
            Samples()->N15304->trigger();
            Samples()->Buk->setCurrentIndex(5);
            Samples()->N15301->trigger();
            Samples()->N15304->trigger();
            QCOMPARE(Samples()->Buk->currentIndex(), 5);
        });
        Open([&] {
            QVERIFY(Visible().isEmpty());
            Samples()->N15304->trigger();
            QCOMPARE(Samples()->Buk->currentIndex(), 5);
        });
    }

    // Opening the gallery decodes the background only; a page is decoded when it is first shown.
    void PicturesAreDecodedWhenFirstShown()
    {
        QStringList afterOpening;
        QStringList afterChoosing;
        Open([&] {
            QTRY_VERIFY(Samples()->Image28->IsDecoded());
            afterOpening = Decoded();
            Samples()->N5->trigger();
            QTRY_VERIFY(Samples()->findChild<forms::PictureControl*>("Image25")->IsDecoded());
            afterChoosing = Decoded();
        });
        QCOMPARE(afterOpening, QStringList { "Image28" });
        afterChoosing.sort();
        QCOMPARE(afterChoosing, (QStringList { "Image25", "Image28" }));
        QCOMPARE(Samples()->Image28->DecodedSize(), QSize(713, 405));
    }

    // A page left for another tab or page set lets its picture go, also when the gallery opens
    // again with every page set hidden; the background stays, and a page comes back decoded anew.
    void OnlyPicturesInSightStayDecoded()
    {
        QStringList onSecondTab;
        QStringList onOtherPageSet;
        QStringList onReopening;
        QStringList onReturn;
        Open([&] {
            Samples()->N5->trigger();
            QTRY_COMPARE(Decoded(), (QStringList { "Image25", "Image28" }));
            Samples()->Analis->setCurrentIndex(1);
            QTRY_VERIFY(Decoded().contains("Image26"));
            onSecondTab = Decoded();
            Samples()->N1->trigger();
            QTRY_VERIFY(Decoded().contains("Image1"));
            onOtherPageSet = Decoded();
        });
        QCOMPARE(onSecondTab, (QStringList { "Image26", "Image28" }));
        QCOMPARE(onOtherPageSet, (QStringList { "Image1", "Image28" }));
        Open([&] {
            onReopening = Decoded();
            Samples()->N5->trigger();
            QTRY_VERIFY(Decoded().contains("Image26"));
            onReturn = Decoded();
        });
        QCOMPARE(onReopening, QStringList { "Image28" });
        QCOMPARE(onReturn, (QStringList { "Image26", "Image28" }));
        auto* image26 = Samples()->findChild<forms::PictureControl*>("Image26");
        QCOMPARE(image26->DecodeCount(), 2);
        QCOMPARE(image26->DecodedSize(), QSize(713, 405));
    }

    // Every picture of the gallery is written so that the control decodes its rows in two
    // threads, and the two halves give the pixels one decoder gives.
    void EveryPictureDecodesInTwo()
    {
        const QList<forms::PictureControl*> pictures = Samples()->findChildren<forms::PictureControl*>();
        QCOMPARE(pictures.size(), 28);
        for (forms::PictureControl* picture : pictures) {
            QFile file(picture->Picture());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(picture->Picture()));
            const QByteArray data = file.readAll();
            QVERIFY2(imaging::CanSplitJpegRows(data, picture->size()), qPrintable(picture->Picture()));
            QCOMPARE(imaging::DecodeJpegRegion(data, picture->size(), &Windows().PictureWorker),
                imaging::DecodeJpegRegion(data, picture->size()));
        }
    }

    void WindowAsDesigned()
    {
        QSize clientArea;
        Open([&] { clientArea = Samples()->ClientScrollArea()->size(); });
        QCOMPARE(clientArea, QSize(754, 510)); // below the menu bar
        QCOMPARE(Samples()->BitBtn1->Spacing(), 20);
        // Along the focus chain: the page sets in their tab order, then "Выход".
        QStringList order;
        const QStringList names { "tumansk", "Ikm", "IkmMs", "IkmIz", "IkmKedr", "Actk", "Buk", "Analis", "BitBtn1" };
        QWidget* widget = Samples()->tumansk;
        for (int step = 0; step < 500 && order.size() < names.size(); ++step, widget = widget->nextInFocusChain())
            if (names.contains(widget->objectName()) && !order.contains(widget->objectName()))
                order << widget->objectName();
        QCOMPARE(order, names);
    }
};

LAB_TEST_MAIN(TestGalleryWindow)
#include "tst_gallery_window.moc"
