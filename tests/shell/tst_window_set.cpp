// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/theory_hub.h"
#include "forms/form_window.h"
#include "forms/glyph_button.h"
#include "forms/label.h"
#include "forms/picture_control.h"
#include "imaging/jpeg_region_decoder.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

using admission::TTest;
using decoding::TInp;
using decoding::TPolar;
using decoding::TTable;
using decoding::TValue2;
using decoding::TWork;
using reference::THelp;
using reference::TSamples;
using scheme::TShem;
using shell::TForm1;
using shell::WindowSet;

// Checks a freshly built window set from four sides: its starting state, the design of each
// window, the decoding of its pictures, and the reuse of a window opened twice. The fixture's
// init() builds a new set before every test function and every data row, so a window shown or a
// state changed in one run does not reach the next. Windows other than the main one are shown in a
// modal loop that blocks the test, so what has to happen inside it is scheduled with WhenOpen
// before the window opens.
class TestWindowSet : public testing::LabFixture
{
    Q_OBJECT

private Q_SLOTS:
    void StartsWithEmptyStateAndEveryWindowHidden()
    {
        const WindowSet& windows = Windows();
        QVERIFY(windows.State.CodeCombination.isEmpty());
        QVERIFY(!windows.State.CombinationAccepted);
        QVERIFY(!windows.State.AdmissionGranted);
        QCOMPARE(windows.State.CorrectAnswerCount, 0);
        QCOMPARE(windows.State.AnsweredCount, 0);
        // The main window is hidden here too, because this class uses the fixture's default
        // options, which leave ShowMainWindow off.
        for (forms::FormWindow* window : windows.Windows())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    void EveryWindowIsBuiltOnceAsDesigned_data()
    {
        // The index into Windows(), so the table fixes the order of that list as well as the look
        // of each window.
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("place"); // (-100, -100): centred
        QTest::addColumn<QColor>("color");
        const QPoint centred(-100, -100);
        const QColor silver(192, 192, 192);
        QTest::newRow("TForm1") << 0 << "Form1"
                                << "Декодер" << QSize(801, 572) << QPoint(-1, -1) << silver;
        QTest::newRow("TInp") << 1 << "Inp"
                              << "Ввод комбинации" << QSize(360, 376) << centred << silver;
        QTest::newRow("TTable") << 2 << "Table"
                                << "Таблица неравномерного квантования." << QSize(539, 273) << centred
                                << QColor(128, 128, 128);
        QTest::newRow("TValue2") << 3 << "Value2"
                                 << "Определение величины отсчета" << QSize(610, 531) << centred << silver;
        QTest::newRow("TPolar") << 4 << "Polar"
                                << "Определение полярности отсчета" << QSize(614, 491) << centred << silver;
        QTest::newRow("TWork") << 5 << "Work"
                               << "Декодер" << QSize(328, 357) << centred << silver;
        QTest::newRow("TTest") << 6 << "Test"
                               << "Тестирование" << QSize(496, 413) << centred << silver;
        QTest::newRow("TShem") << 7 << "Shem"
                               << "Структурная схема декодера ИКМ-30" << QSize(801, 572) << QPoint(0, 0) << silver;
        // This colour is read from the application palette when the table is built. That is after
        // the test's main() has applied the classic look, so it follows that look, unlike the
        // fixed colours of the other rows.
        QTest::newRow("THelp") << 8 << "Help"
                               << "Help" << QSize(546, 385) << centred
                               << QApplication::palette().color(QPalette::Button);
        QTest::newRow("TSamples") << 9 << "Samples"
                                  << "Samples" << QSize(762, 556) << QPoint(21, 6) << silver;
    }
    void EveryWindowIsBuiltOnceAsDesigned()
    {
        QFETCH(int, order);
        QFETCH(QString, instance);
        QFETCH(QString, caption);
        QFETCH(QSize, outer);
        QFETCH(QPoint, place);
        QFETCH(QColor, color);
        WindowSet& windows = Windows();
        windows.State.CodeCombination = QStringLiteral("10110011"); // as after an accepted entry
        // at() asserts on an index outside the list in a debug build, so a row added here needs a
        // window at that position.
        forms::FormWindow* window = windows.Windows().at(order);
        QCOMPARE(window->objectName(), instance);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->Design().OuterSize, outer);
        QCOMPARE(window->size(), forms::FormWindow::ClientSizeFor(outer, false)); // menu bar and client area
        QCOMPARE(window->Client()->palette().color(QPalette::Window), color);
        QVERIFY(!window->windowIcon().isNull());
        QCOMPARE(window->font().pixelSize(), 11);

        // ShowMain() returns at once and leaves the window open. ShowModal() returns only when the
        // window has closed, so its closing must already be scheduled; the position is still
        // readable afterwards because the closed window object lives on in the set.
        if (window == windows.Form1.get())
            window->ShowMain();
        else {
            testing::WhenOpen leave(window, [window] { window->close(); });
            window->ShowModal();
        }
        // Turns the marker value into the real expected position, using the desktop area left free
        // by panels. The halves are cut to whole pixels: on a free area of 1920 x 1080 at (0, 0),
        // the 539 x 273 table window belongs at (690, 403), from 1381 / 2 and 807 / 2.
        if (place == QPoint(-100, -100)) {
            const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
            place = QPoint(desktop.x() + (desktop.width() - outer.width()) / 2,
                desktop.y() + (desktop.height() - outer.height()) / 2);
        }
        QCOMPARE(window->pos(), place);
    }

    // The set hands its worker to the pictures of every window: each picture whose rows can be
    // cut is cut for it when drawn.
    void EveryPictureIsCutOnTheSetsWorker()
    {
        WindowSet& windows = Windows();
        QStringList windowsCut;
        for (forms::FormWindow* window : windows.Windows()) {
            for (forms::PictureControl* picture : window->findChildren<forms::PictureControl*>()) {
                const QString where = window->objectName() + QLatin1Char('.') + picture->objectName();
                QFile file(picture->Picture());
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(where));
                // The expectation comes from the picture's own bytes and the size it is drawn at,
                // so a replaced picture file needs no change in this loop.
                const bool cut = imaging::CanSplitJpegRows(file.readAll(), picture->size());
                // The counter belongs to the worker shared by the whole set and keeps growing, so
                // only its increase over one drawing says anything about this picture.
                const int cutBefore = windows.PictureWorker.PicturesCut();
                // grab() paints the control into a pixmap before it returns, even though its
                // window was never shown, which makes the decoding happen here.
                picture->grab();
                QVERIFY2(picture->IsDecoded(), qPrintable(where));
                QVERIFY2(windows.PictureWorker.PicturesCut() - cutBefore == (cut ? 1 : 0), qPrintable(where));
                if (cut && !windowsCut.contains(window->objectName()))
                    windowsCut << window->objectName();
            }
        }
        // Keeps the loop from passing without a single cut picture. The names stand in the order
        // of Windows(), each once however many of its pictures were cut.
        QCOMPARE(windowsCut, (QStringList { "Value2", "Polar", "Shem", "Samples" }));
    }

    // Opening a window again shows the same instance, with whatever its controls held.
    void ReopeningShowsTheSameInstanceWithItsState()
    {
        WindowSet& windows = Windows();
        windows.Form1->ShowMain();
        forms::FormWindow* hub = windows.Work.get();
        // A plain child widget whose disabled flag serves as the remembered state. The hub owns
        // it, so a hub built anew for the second opening would not have it.
        auto* marker = new QWidget(hub->Client());
        marker->setObjectName(QStringLiteral("Marker"));
        testing::WhenOpen first(hub, [&] {
            marker->setEnabled(false);
            hub->close();
        });
        QTest::mouseClick(windows.Form1->Label2, Qt::LeftButton);
        // Returns only after the hub has closed again, so Ran() can be checked on the next line.
        windows.Form1->WorkButton->click();
        QVERIFY(first.Ran());
        // Both results are gathered inside the modal loop, since the hub is no longer the active
        // modal widget once it closes. They are compared outside it because a failing QVERIFY in
        // the lambda would leave only the lambda.
        forms::FormWindow* seen = nullptr;
        bool markerKept = false;
        testing::WhenOpen second(hub, [&] {
            seen = qobject_cast<forms::FormWindow*>(QApplication::activeModalWidget());
            markerKept = !hub->findChild<QWidget*>(QStringLiteral("Marker"))->isEnabled();
            hub->close();
        });
        windows.Form1->WorkButton->click();
        QCOMPARE(seen, hub);
        QVERIFY(markerKept);
    }
};

LAB_TEST_MAIN(TestWindowSet)
#include "tst_window_set.moc"
