// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/handler_boundary.h"
#include "lab/lab_error.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

// Checks that an exception raised in a handler stops at HandlerBoundary and reaches the user as a
// finished message. Handlers get there either directly through Run or through a signal connected
// with BindHandler. While an ErrorRecorder exists, the messages are collected in it and can be
// compared; the last two tests have none, so a real modal box opens and blocks Run. Those tests
// start a polling timer beforehand, which finds the box, notes its properties and accepts it.
class TestHandlerBoundary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fit a comparison of the last character's code with that of the full stop, 46. A
    // slash (47), a digit or a letter lies above it and gets a stop; a space (32), an exclamation
    // mark (33) or a closing bracket (41) lies below and does not.
    void BoxTextAppendsFullStopAfterLettersAndDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("latin letter") << "Cannot open file Data001.txt"
                                      << "Cannot open file Data001.txt.";
        QTest::newRow("cyrillic letter") << "Файл не найден"
                                         << "Файл не найден.";
        QTest::newRow("digit") << "Error 42"
                               << "Error 42.";
        QTest::newRow("full stop") << "System error : No such file or directory."
                                   << "System error : No such file or directory.";
        QTest::newRow("exclamation mark") << "Кодовая комбинация !"
                                          << "Кодовая комбинация !";
        QTest::newRow("closing bracket") << "(none)"
                                         << "(none)";
        QTest::newRow("trailing space") << "text "
                                        << "text ";
        QTest::newRow("slash sorts after the full stop") << "path/"
                                                         << "path/.";
        // Empty text has no last character to compare and stays empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void BoxTextAppendsFullStopAfterLettersAndDigits()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(forms::HandlerBoundary::BoxText(text), shown);
    }

    // An error ends the handler where it is raised; what ran before keeps its effect.
    void ErrorEndsHandlerAndKeepsEarlierSteps()
    {
        testing::ErrorRecorder errors;
        QStringList steps;
        // Run gives false when the handler was cut short by an exception, so a caller can tell
        // this without seeing the exception itself.
        const bool completed = forms::HandlerBoundary::Run([&] {
            steps << "first";
            throw lab::LabError(QStringLiteral("Format not recognised."));
            steps << "never";
        });
        QVERIFY(!completed);
        QCOMPARE(steps, QStringList { "first" });
        QCOMPARE(errors.Texts(), QStringList { "Format not recognised." });
    }

    void AnyExceptionIsReportedAndStopsAtTheBoundary_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        // The first two kinds carry their own text, here without a full stop, and are shown with
        // one added. The third has no text to take, so a fixed message stands in for it.
        QTest::newRow("lab error") << 0 << "Text exceeds memo capacity.";
        QTest::newRow("standard exception") << 1 << "bad thing.";
        QTest::newRow("anything else") << 2 << "Unknown error.";
    }
    void AnyExceptionIsReportedAndStopsAtTheBoundary()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        testing::ErrorRecorder errors;
        QPushButton button;
        int after = 0;
        QObject receiver;
        struct Window : QObject
        {
            int kind = 0;
            void Handler()
            {
                if (kind == 0)
                    throw lab::LabError(QStringLiteral("Text exceeds memo capacity"));
                if (kind == 1)
                    throw std::runtime_error("bad thing");
                // An int is not derived from std::exception, so only a catch-all handler can stop
                // it.
                throw 7;
            }
        } window;
        window.kind = kind;
        // Qt calls receivers in the order of their connection. The throwing handler is bound
        // before the counter, so the counter reaches 1 only if the exception did not break off the
        // signal.
        forms::BindHandler(&button, &QPushButton::clicked, &window, &Window::Handler);
        QObject::connect(&button, &QPushButton::clicked, &receiver, [&] { ++after; });
        button.click(); // would terminate the test if the exception crossed the signal
        QCOMPARE(errors.Texts(), QStringList { shown });
        QCOMPARE(after, 1); // the event goes on to its other receivers
    }

    // Without a recorder the error is shown in a modal box with a stop icon, OK and the title.
    void ErrorBoxHasStopIconOkAndTitle()
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool modal = false;
        QTimer poll;
        poll.setInterval(5);
        // Run returns only after the box has closed, so everything to be checked is copied out
        // while the box is still open. Accepting it last lets the test go on.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            modal = box->isModal();
            box->accept();
        });
        poll.start();
        forms::HandlerBoundary::Run([] { throw lab::LabError(QStringLiteral("Cannot open file Data001.txt")); });
        poll.stop();
        QCOMPARE(title, QStringLiteral("Декодер"));
        QCOMPARE(text, QStringLiteral("Cannot open file Data001.txt."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(modal);
    }

    // The box stands over the window whose handler raised the error, even when another window
    // is the active one.
    void BoxIsCentredOverTheHandlersWindow()
    {
        QWidget owner;
        owner.setGeometry(40, 40, 500, 400);
        QWidget other;
        other.setGeometry(600, 300, 300, 200);
        owner.show();
        other.show();
        other.activateWindow();
        // Waiting until the other window is really active matters: otherwise a box that simply
        // followed the active window could still land on the owner and pass.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        auto* button = new QPushButton(&owner); // the handler's window is the button's window

        QWidget* parent = nullptr;
        QPoint centre;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The position is read only once the box is visible, since before that it may not have
            // been placed.
            if (!box || !box->isVisible())
                return;
            parent = box->parentWidget();
            centre = box->frameGeometry().center();
            box->accept();
        });
        poll.start();
        // The button passed as second argument is a child widget, yet the box's parent must be the
        // whole window that contains it.
        forms::HandlerBoundary::Run(
            [] { throw lab::LabError(QStringLiteral("Cannot open file Data001.txt")); }, button);
        poll.stop();
        QCOMPARE(parent, &owner);
        // A few pixels are allowed for rounding and frames: an offset of 2,2 passes and 3,2 fails.
        // The two windows' centres lie about 460 pixels apart across and 160 down, so a box over
        // the wrong one cannot pass.
        QVERIFY2((centre - owner.frameGeometry().center()).manhattanLength() <= 4,
            qPrintable(QStringLiteral("box centre %1,%2").arg(centre.x()).arg(centre.y())));
    }
};

LAB_TEST_MAIN(TestHandlerBoundary)
#include "tst_handler_boundary.moc"
