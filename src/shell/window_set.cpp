// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "shell/window_set.h"

#include "admission/admission_window.h"
#include "decoding/entry_dialog.h"
#include "decoding/polarity_screen.h"
#include "decoding/table_window.h"
#include "decoding/theory_hub.h"
#include "decoding/value_walkthrough.h"
#include "forms/picture_control.h"
#include "reference/gallery_window.h"
#include "reference/help_window.h"
#include "scheme/scheme_window.h"
#include "shell/main_window.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>

namespace shell {

using namespace decoding;

// With a screen reader the clips and the reader take turns: a clip starts as without one, and any
// key stops it, as any key silences the reader itself. The student who waits hears the clip; the
// one who goes on, or presses Ctrl (the reader's own key to stop speech), hears the reader at
// once. Without a screen reader the clips play as always.
class WindowSet::ClipsGiveWay : public QObject
{
public:
    explicit ClipsGiveWay(WindowSet& windows)
        : m_windows(windows)
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key comes to the application's window first, then to the control that has the focus.
        if (event->type() == QEvent::KeyPress && watched->isWindowType() && QAccessible::isActive()
            && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            m_windows.StopClips();
        return QObject::eventFilter(watched, event);
    }

private:
    WindowSet& m_windows;
};

WindowSet::WindowSet()
    : Form1(std::make_unique<TForm1>(*this))
    , Inp(std::make_unique<TInp>(State))
    , Table(std::make_unique<TTable>())
    , Value2(std::make_unique<TValue2>(State, *Table))
    , Polar(std::make_unique<TPolar>(State))
    , Work(std::make_unique<TWork>(State, *Inp, *Polar, *Value2))
    , Test(std::make_unique<admission::TTest>(State, SharedClipPlayer))
    , Shem(std::make_unique<scheme::TShem>(SharedClipPlayer))
    , Help(std::make_unique<reference::THelp>(SharedClipPlayer))
    , Samples(std::make_unique<reference::TSamples>())
    , m_clipsGiveWay(std::make_unique<ClipsGiveWay>(*this))
{
    SharedClipPlayer.setObjectName(QStringLiteral("MediaPlayer1"));
    for (forms::FormWindow* window : Windows())
        for (forms::PictureControl* picture : window->findChildren<forms::PictureControl*>())
            picture->SetRowWorker(&PictureWorker);
}

WindowSet::~WindowSet() = default;

void WindowSet::Start()
{
    QObject::connect(Form1.get(), &forms::FormWindow::Closed, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::instance()->installEventFilter(m_clipsGiveWay.get());
    Form1->ShowMain();
}

void WindowSet::StopClips()
{
    SharedClipPlayer.Stop();
    for (forms::FormWindow* window : Windows())
        for (narration::ClipPlayer* player : window->findChildren<narration::ClipPlayer*>())
            player->Stop();
}

std::vector<forms::FormWindow*> WindowSet::Windows() const
{
    return { Form1.get(), Inp.get(), Table.get(), Value2.get(), Polar.get(), Work.get(), Test.get(), Shem.get(),
        Help.get(), Samples.get() };
}

} // namespace shell
