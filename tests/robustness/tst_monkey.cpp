// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "admission/admission_window.h"
#include "forms/bevel.h"
#include "forms/glyph_button.h"
#include "forms/handler_boundary.h"
#include "forms/label.h"
#include "reference/help_window.h"
#include "scheme/scheme_window.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <array>
#include <limits>
#include <memory>
#include <random>

using shell::TForm1;
using shell::WindowSet;

namespace {

// A student who does anything at all, in a repeatable order: clicks anywhere on what can be seen,
// presses keys, types into the entry field, picks menu items, closes windows with the close box
// and lets the timers tick. It acts only on what is visible and enabled in the window that takes
// input now (the innermost modal window, or the main window), and never ends the program.
class Monkey
{
    Q_DISABLE_COPY_MOVE(Monkey)

public:
    Monkey(WindowSet& windows, uint seed)
        : m_windows(windows)
        , m_random(seed)
    { }

    // Does `actions` things, then closes windows until only the main window is left. False when
    // that did not happen within `limitMs`.
    bool Run(int actions, int limitMs)
    {
        m_left = actions;
        m_finished = false;
        QEventLoop loop;
        m_loop = &loop;
        QTimer::singleShot(0, &m_context, [this] { Step(); });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [this, &loop] {
            m_timedOut = true;
            loop.quit();
        });
        limit.start(limitMs);
        loop.exec();
        m_loop = nullptr;
        return m_finished && !m_timedOut;
    }

    // The last actions, for the failure message.
    QString Trail() const { return m_trail.join(QLatin1String(" > ")); }

private:
    template <typename T> T Pick(const QList<T>& list)
    {
        return list.at(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(m_random));
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void Note(const QString& action)
    {
        m_trail << action;
        if (m_trail.size() > 40)
            m_trail.removeFirst();
    }

    forms::FormWindow* Top() const
    {
        if (auto* modal = qobject_cast<forms::FormWindow*>(QApplication::activeModalWidget()))
            return modal;
        return m_windows.Form1.get();
    }

    // One action, then the next one is already on its way: a click may open a modal window, and
    // its loop must see the next action.
    void Step()
    {
        if (m_finished || m_timedOut)
            return;
        if (m_left <= 0) {
            WindDown();
            return;
        }
        --m_left;
        const int pause = Between(0, 99) < 3 ? Between(10, 60) : 0;
        QTimer::singleShot(pause, &m_context, [this] { Step(); });
        if (QWidget* popup = QApplication::activePopupWidget()) {
            static const std::array<Qt::Key, 6> keys { Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left,
                Qt::Key_Return, Qt::Key_Escape };
            const Qt::Key key = keys[std::size_t(Between(0, int(keys.size()) - 1))];
            Note(QStringLiteral("menu key %1").arg(int(key), 0, 16));
            Key(popup, key);
            return;
        }
        forms::FormWindow* window = Top();
        const int roll = Between(0, 99);
        if (roll < 50)
            Click(window);
        else if (roll < 62)
            PressKey(window);
        else if (roll < 70)
            Type(window);
        else if (roll < 75)
            PickMenuItem(window);
        else if (roll < 78)
            Close(window);
        else if (roll < 90)
            Tick(window);
        else
            Scroll(window);
    }

    void WindDown()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (forms::FormWindow* window = Top(); window != m_windows.Form1.get()) {
            window->close();
        } else {
            m_finished = true;
            m_loop->quit();
            return;
        }
        QTimer::singleShot(0, &m_context, [this] { Step(); });
    }

    // Main window controls the monkey keeps away from: "Выход" ends the program.
    bool EndsTheProgram(QWidget* widget) const
    {
        QWidget* exit = m_windows.Form1->ExitButton;
        return widget == exit || exit->isAncestorOf(widget);
    }

    void Click(forms::FormWindow* window)
    {
        // Mostly buttons, so that the way leads deeper into the windows, but anything else too.
        const bool buttonsOnly = Between(0, 2) != 0;
        QList<QWidget*> candidates;
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->isVisible() && widget->isEnabled() && !widget->visibleRegion().isEmpty()
                && (!buttonsOnly || qobject_cast<QAbstractButton*>(widget)))
                candidates << widget;
        if (candidates.isEmpty())
            return;
        if (buttonsOnly && Between(0, 1) == 0) {
            // Now and then the button pressed least so far: the way leads to every window.
            int fewest = std::numeric_limits<int>::max();
            QList<QWidget*> least;
            for (QWidget* candidate : candidates) {
                const int presses = m_presses.value(candidate);
                if (presses < fewest)
                    least.clear();
                if (presses <= fewest) {
                    fewest = presses;
                    least << candidate;
                }
            }
            candidates = least;
        }
        QWidget* widget = Pick(candidates);
        ++m_presses[widget];
        const QRegion region = widget->visibleRegion();
        const QRect rect = *(region.begin() + Between(0, region.rectCount() - 1));
        const QPoint point(Between(rect.left(), rect.right()), Between(rect.top(), rect.bottom()));
        QWidget* target = widget->childAt(point);
        if (!target)
            target = widget;
        if (!target->isEnabled() || EndsTheProgram(target))
            return;
        const QPoint local = target->mapFrom(widget, point);
        Note(QStringLiteral("click %1 %2,%3").arg(target->objectName()).arg(local.x()).arg(local.y()));
        const QPointF global(target->mapToGlobal(local));
        QMouseEvent press(
            QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QPointer<QWidget> guarded(target);
        if (!guarded)
            return;
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    void Key(QWidget* target, Qt::Key key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }

    void PressKey(forms::FormWindow* window)
    {
        static const std::array<Qt::Key, 16> keys { Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return,
            Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
            Qt::Key_End, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F1 };
        const Qt::Key key = keys[std::size_t(Between(0, int(keys.size()) - 1))];
        QWidget* focus = window->focusWidget();
        QWidget* target = focus && focus->isVisible() && focus->isEnabled() ? focus : window;
        const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (activates && EndsTheProgram(target))
            return;
        Note(QStringLiteral("key %1 on %2").arg(int(key), 0, 16).arg(target->objectName()));
        Key(target, key, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    }

    void Type(forms::FormWindow* window)
    {
        QList<QLineEdit*> fields;
        for (QLineEdit* field : window->findChildren<QLineEdit*>())
            if (field->isVisible() && field->isEnabled())
                fields << field;
        if (fields.isEmpty())
            return;
        QLineEdit* field = Pick(fields);
        QString text;
        if (Between(0, 2) == 0) {
            // A whole combination, so that the theory screens get opened too.
            field->clear();
            for (int i = 0; i < 8; ++i)
                text += QLatin1Char(Between(0, 1) ? '1' : '0');
        } else {
            static const QString alphabet = QStringLiteral("0101 2a9-Ж\t");
            for (int i = Between(1, 12); i > 0; --i)
                text += alphabet.at(Between(0, int(alphabet.size()) - 1));
        }
        Note(QStringLiteral("type \"%1\"").arg(text));
        for (const QChar character : text)
            Key(field, KeyOf(character), QString(character));
    }

    static Qt::Key KeyOf(QChar character)
    {
        if (character == QLatin1Char('\t'))
            return Qt::Key_Tab;
        if (character.unicode() < 0x80)
            return Qt::Key(character.toUpper().unicode());
        return Qt::Key_unknown;
    }

    void PickMenuItem(forms::FormWindow* window)
    {
        QList<QAction*> leaves;
        for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            if (!bar->isVisible())
                continue;
            QList<QAction*> pending = bar->actions();
            while (!pending.isEmpty()) {
                QAction* action = pending.takeFirst();
                if (!action->isVisible() || !action->isEnabled())
                    continue;
                if (action->menu())
                    pending += action->menu()->actions();
                else if (!action->isSeparator())
                    leaves << action;
            }
        }
        if (leaves.isEmpty())
            return;
        QAction* leaf = Pick(leaves);
        Note(QStringLiteral("menu %1").arg(leaf->objectName()));
        leaf->trigger();
    }

    void Close(forms::FormWindow* window)
    {
        if (window == m_windows.Form1.get())
            return; // the main window's close box ends the program
        Note(QStringLiteral("close %1").arg(window->objectName()));
        window->close();
    }

    // The scheme's timer ticks whether its window is open or not; the test's timer closes its
    // window one second after the sixth answer.
    void Tick(forms::FormWindow* window)
    {
        if (window == m_windows.Test.get() && Between(0, 9) == 0) {
            Note(QStringLiteral("test timer"));
            forms::HandlerBoundary::Run([this] { m_windows.Test->TimerTimer(); });
            return;
        }
        const int ticks = Between(1, 40);
        Note(QStringLiteral("%1 scheme ticks").arg(ticks));
        for (int tick = 0; tick < ticks; ++tick)
            forms::HandlerBoundary::Run([this] { m_windows.Shem->Timer1Timer(); });
    }

    void Scroll(forms::FormWindow* window)
    {
        QScrollBar* bar = window->ClientScrollArea()->verticalScrollBar();
        if (bar->maximum() <= 0)
            return;
        const int value = Between(0, bar->maximum());
        Note(QStringLiteral("scroll %1").arg(value));
        bar->setValue(value);
    }

    WindowSet& m_windows;
    std::mt19937 m_random;
    int m_left = 0;
    bool m_finished = false;
    bool m_timedOut = false;
    QEventLoop* m_loop = nullptr;
    QStringList m_trail;
    QHash<QWidget*, int> m_presses;
    QObject m_context; // the steps still on their way go with the monkey
};

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform warns at every menu popup and every raise; the rest is passed on.
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_previousHandler(type, context, message);
}

// Counts how often each window is opened.
class Openings : public QObject
{
public:
    explicit Openings(const std::vector<forms::FormWindow*>& windows)
    {
        for (forms::FormWindow* window : windows)
            window->installEventFilter(this);
    }
    QMap<QString, int> Counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++Counts[watched->objectName()];
        return false;
    }
};

} // namespace

// Thousands of random user actions on the whole program, in episodes; after each episode every
// window is closed again and the main window must be back as designed and still answer.
class TestMonkey : public testing::LabFixture
{
    Q_OBJECT

public:
    TestMonkey()
        : LabFixture({ .ShowMainWindow = true })
    { }

private:
    static constexpr int Episodes = 5;
    static constexpr int ActionsPerEpisode = 500;

    // Every window the rows have opened.
    QSet<QString> m_reached;

private Q_SLOTS:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(QuietPlatform); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void RandomUse_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QStringList>("missing");
        const QStringList someMissing { "02.WAV", "05.WAV", "07.WAV", "10.WAV", "12.WAV", "13.WAV" };
        for (uint seed : { 1U, 2U, 3U, 4U })
            QTest::addRow("all clips, seed %u", seed) << seed << QStringList();
        for (uint seed : { 5U, 6U })
            QTest::addRow("some clips missing, seed %u", seed) << seed << someMissing;
    }
    void RandomUse()
    {
        QFETCH(uint, seed);
        QFETCH(QStringList, missing);
        for (const QString& clip : missing)
            QVERIFY(Clips().Remove(clip));
        WindowSet& windows = Windows();
        TForm1& main = *windows.Form1;
        Monkey monkey(windows, seed);
        Openings openings(windows.Windows());

        QElapsedTimer clock;
        clock.start();
        for (int episode = 1; episode <= Episodes; ++episode) {
            const bool finished = monkey.Run(ActionsPerEpisode, 60000);
            const QString where = QStringLiteral("episode %1, after: %2").arg(episode).arg(monkey.Trail());
            QVERIFY2(finished, qPrintable(QStringLiteral("no way back to the main window; ") + where));
            QVERIFY2(!QApplication::activeModalWidget() && !QApplication::activePopupWidget(), qPrintable(where));
            for (forms::FormWindow* window : windows.Windows())
                QVERIFY2(window == &main || !window->isVisible(), qPrintable(window->objectName() + ", " + where));

            // The main window as designed: every control back, both sections alike, the notice
            // shown exactly while they are closed, and admission keeps them open.
            QVERIFY(main.isVisible());
            for (QWidget* control : std::initializer_list<QWidget*> { main.Label1, main.Label2, main.Label3,
                     main.Bevel1, main.Bevel2, main.HelpButton, main.TestButton, main.WorkButton, main.PracticButton,
                     main.SamplesButton, main.ExitButton })
                QVERIFY2(control->isVisible(), qPrintable(control->objectName() + ", " + where));
            for (QWidget* button : std::initializer_list<QWidget*> {
                     main.HelpButton, main.TestButton, main.SamplesButton, main.ExitButton })
                QVERIFY2(button->isEnabled(), qPrintable(button->objectName() + ", " + where));
            const bool open = main.WorkButton->isEnabled();
            QCOMPARE(main.PracticButton->isEnabled(), open);
            QCOMPARE(main.StaticText1->isVisible(), !open);
            QCOMPARE(main.StaticText2->isVisible(), !open);
            if (windows.State.AdmissionGranted)
                QVERIFY(open);

            // Only the missing clips were ever reported.
            for (const QString& text : Errors())
                QVERIFY2(!missing.isEmpty() && text == QStringLiteral("System error : No such file or directory."),
                    qPrintable(text + ", " + where));

            // And it still answers: the help window opens and closes.
            testing::WhenOpen help(windows.Help.get(), [&] { windows.Help->BitBtn1->click(); });
            main.HelpButton->click();
            QVERIFY2(help.Ran(), qPrintable(where));
        }
        QStringList opened;
        for (auto it = openings.Counts.cbegin(); it != openings.Counts.cend(); ++it) {
            opened << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
            m_reached << it.key();
        }
        qInfo("%d actions in %lld ms, %lld error boxes; opened: %s", Episodes * ActionsPerEpisode, clock.elapsed(),
            qint64(Errors().size()), qPrintable(opened.join(QLatin1String(", "))));
    }

    // Taken together, the rows went everywhere: a monkey stuck in the main window would pass
    // the rows above without testing much.
    void EveryWindowWasReached()
    {
        for (forms::FormWindow* window : Windows().Windows())
            QVERIFY2(window == Windows().Form1.get() || m_reached.contains(window->objectName()),
                qPrintable(window->objectName()));
    }
};

LAB_TEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
