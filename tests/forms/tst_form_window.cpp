// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/form_window.h"
#include "forms/label.h"
#include "lab/lab_error.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <memory>

namespace {

// Checks how a form window takes its size, place and scroll range from its design, and how it
// behaves while it stands open modally. TestDesign supplies designs that differ only in outer
// size, position and menu. The modal tests open a ProbeWindow, whose handler counts its runs and
// can raise an error on demand. ShowModal blocks its caller, so each of these tests sets up a
// WhenOpen callback first, and that callback has to close the window before the test can go on.
forms::FormDesign TestDesign(QSize outer, std::optional<QPoint> position = std::nullopt, bool menu = false)
{
    return { QStringLiteral("Окно"), outer, position, QColor(192, 192, 192), QString(), menu };
}

// A window with an activation handler that records what it saw.
class ProbeWindow : public forms::FormWindow
{
public:
    explicit ProbeWindow(QSize outer = QSize(300, 200))
        : FormWindow(TestDesign(outer))
    {
        SetActivationHandler(this, &ProbeWindow::Form);
    }
    void Form()
    {
        ++Activations;
        VisibleAtActivation = isVisible();
        // The error comes after the count and the visibility are recorded but before
        // StepAfterError is set, so a test can tell a handler that was cut short from one that
        // never started.
        if (ThrowInActivation)
            throw lab::LabError(QStringLiteral("clip missing"));
        StepAfterError = true;
    }
    int Activations = 0;
    bool VisibleAtActivation = false;
    bool ThrowInActivation = false;
    bool StepAfterError = false;
};

} // namespace

class TestFormWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program's style makes the menu bar extension icons only when they are drawn; drawn,
    // they are the "Windows" style's own.
    void ExtensionIconsDrawAsTheWindowsStyles()
    {
        // The factory hands over ownership of the style it creates, so the pointer deletes it when
        // the test ends.
        const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(windows);
        for (const QStyle::StandardPixmap which :
            { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton }) {
            const QImage ours = QApplication::style()->standardIcon(which).pixmap(QSize(16, 16)).toImage();
            const QImage theirs = windows->standardIcon(which).pixmap(QSize(16, 16)).toImage();
            // Two null images would compare equal, so the reference must be shown to hold an image
            // first.
            QVERIFY(!theirs.isNull());
            QCOMPARE(ours, theirs);
        }
    }

    // The frame takes 8 pixels of the width and 27 of the height, and a menu takes 19 more of the
    // height: 801 x 572 leaves 793 x 545, while 762 x 556 with a menu leaves 754 x 510.
    void ClientAreaIsOuterSizeLessTheClassicFrame_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QSize>("client");
        QTest::newRow("main window") << QSize(801, 572) << false << QSize(793, 545);
        QTest::newRow("entry dialog") << QSize(360, 376) << false << QSize(352, 349);
        QTest::newRow("gallery with menu") << QSize(762, 556) << true << QSize(754, 510);
    }
    void ClientAreaIsOuterSizeLessTheClassicFrame()
    {
        QFETCH(QSize, outer);
        QFETCH(bool, menu);
        QFETCH(QSize, client);
        QCOMPARE(forms::FormWindow::ClientSizeFor(outer, menu), client);

        forms::FormWindow window(TestDesign(outer, QPoint(0, 0), menu));
        // The static calculation knows the menu only as a flag; the shown window gets a real bar,
        // which has to fit in the same height.
        if (menu)
            window.SetMenuBar(new QMenuBar(&window));
        window.ShowMain();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.ClientScrollArea()->viewport()->size(), client);
        QCOMPARE(window.Client()->size(), client);
    }

    void WindowIsPlacedAtItsPointOrCentred()
    {
        forms::FormWindow placed(TestDesign(QSize(762, 556), QPoint(21, 6)));
        placed.ShowMain();
        QCOMPARE(placed.pos(), QPoint(21, 6));

        forms::FormWindow centred(TestDesign(QSize(360, 376)));
        centred.ShowMain();
        // Centring uses the outer size, not the client size, and adds the origin of the available
        // area, which need not be zero. On an area of 1920 x 1080 at 0,0 the window would stand at
        // 780,352.
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(centred.pos(),
            QPoint(desktop.x() + (desktop.width() - 360) / 2, desktop.y() + (desktop.height() - 376) / 2));
    }

    void TitleBarHasOnlyTheCloseBox()
    {
        forms::FormWindow window(TestDesign(QSize(300, 200)));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    void ContentTallerThanTheWindowScrolls()
    {
        forms::FormWindow window(TestDesign(QSize(496, 413)));
        auto* spacer = new forms::Label(window.Client(), false);
        // The control ends at 1088 + 29 = 1117, far below the window, and that end is the full
        // scroll range expected below. Its right edge, 240 + 6 = 246, fits the width, so no
        // horizontal bar may appear.
        spacer->setGeometry(240, 1088, 6, 29);
        window.ShowMain();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar = window.ClientScrollArea()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->maximum() + bar->pageStep(), 1117);
        QVERIFY(!window.ClientScrollArea()->horizontalScrollBar()->isVisible());
    }

    // The opener waits at ShowModal until the window closes, then goes on with its next step.
    void ShowModalWaitsUntilClosedAndActivatesOncePerOpening()
    {
        ProbeWindow window;
        QStringList steps;
        // The callback is in place before ShowModal is called, because no later line of the test
        // runs until the window closes.
        testing::WhenOpen first(&window, [&] {
            steps << "inside";
            window.close(); // the title-bar close box
        });
        steps << "before";
        window.ShowModal();
        steps << "after";
        QCOMPARE(steps, (QStringList { "before", "inside", "after" }));
        QCOMPARE(window.Activations, 1);
        QVERIFY(window.VisibleAtActivation);
        QVERIFY(!window.isVisible());

        // The same window object is opened again: the handler runs once more, which takes the
        // count from 1 to 2.
        testing::WhenOpen second(&window, [&] { window.close(); });
        window.ShowModal();
        QCOMPARE(window.Activations, 2);
    }

    // While the window is open, a nested dialog and then an error box take the activation from it
    // and give it back. Neither return may count as a new opening, so both counters stay at 1.
    void ActivationDoesNotRunAgainAfterMessageBoxOrNestedDialog()
    {
        ProbeWindow window;
        ProbeWindow nested(QSize(200, 150));
        auto* opener = new QPushButton(window.Client());
        QObject::connect(opener, &QPushButton::clicked, [&] { nested.ShowModal(); });
        auto* boxer = new QPushButton(window.Client());
        QObject::connect(boxer, &QPushButton::clicked,
            [&] { forms::HandlerBoundary::Run([] { throw lab::LabError(QStringLiteral("box")); }); });

        testing::WhenOpen inside(&window, [&] {
            testing::WhenOpen closeNested(&nested, [&] { nested.close(); });
            opener->click();
            // The click on boxer blocks inside the message box, so the timer that accepts the box
            // has to be started before it. It fires in the box's own event loop.
            QTimer::singleShot(20, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->accept();
            });
            boxer->click();
            window.close();
        });
        window.ShowModal();
        QCOMPARE(window.Activations, 1);
        QCOMPARE(nested.Activations, 1);
    }

    // An error in the activation handler is reported; the window stays open with what ran before.
    void ActivationErrorIsReportedAndWindowStaysOpen()
    {
        // The recorder takes the error in place of the modal box, which would otherwise wait here
        // for someone to press OK.
        testing::ErrorRecorder errors;
        ProbeWindow window;
        window.ThrowInActivation = true;
        bool openAfterError = false;
        testing::WhenOpen inside(&window, [&] {
            openAfterError = window.isVisible();
            window.close();
        });
        window.ShowModal();
        QVERIFY(inside.Ran());
        QVERIFY(openAfterError);
        QVERIFY(!window.StepAfterError);
        // The handler's text has no full stop; the boundary adds it because the text ends in a
        // letter.
        QCOMPARE(errors.Texts(), QStringList { "clip missing." });
    }

    void ClosingKeepsTheControlsState()
    {
        ProbeWindow window;
        auto* label = new forms::Label(window.Client());
        testing::WhenOpen first(&window, [&] {
            label->SetCaption(QStringLiteral("оставлено"));
            window.close();
        });
        window.ShowModal();
        QString seen;
        // The caption is set during the first opening and read during the second, so it has to
        // outlast the close in between.
        testing::WhenOpen second(&window, [&] {
            seen = label->Caption();
            window.close();
        });
        window.ShowModal();
        QCOMPARE(seen, QStringLiteral("оставлено"));
    }
};

LAB_TEST_MAIN(TestFormWindow)
#include "tst_form_window.moc"
