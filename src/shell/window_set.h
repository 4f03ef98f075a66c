// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "imaging/jpeg_region_decoder.h"
#include "lab/lab_state.h"
#include "narration/clip_player.h"

#include <QtGlobal>
#include <memory>
#include <vector>

namespace forms {
class FormWindow;
}
namespace admission {
class TTest;
}
namespace decoding {
class TInp;
class TTable;
class TValue2;
class TPolar;
class TWork;
} // namespace decoding
namespace scheme {
class TShem;
}
namespace reference {
class THelp;
class TSamples;
} // namespace reference

namespace shell {

class TForm1;

// The program's windows and the state they share. Every window is built exactly once, hidden,
// in a fixed order, and lives until the set is destroyed; opening a window shows the same
// instance again.
class WindowSet
{
    Q_DISABLE_COPY_MOVE(WindowSet)

public:
    WindowSet();
    ~WindowSet();

    // Shows the main window; closing it quits the application's event loop.
    void Start();

    // Every window in the order it was built.
    std::vector<forms::FormWindow*> Windows() const;

    // Stops every clip that plays.
    void StopClips();

    // The thread that helps decode the windows' pictures: the set hands it to every picture
    // control of its windows once they are built.
    imaging::RowWorker PictureWorker;
    lab::LabState State;
    // The clip player that the main window carries for the test, scheme and help windows (the
    // designed main window's MediaPlayer1). It is made before them and goes after them.
    narration::ClipPlayer SharedClipPlayer;

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<decoding::TInp> Inp;
    std::unique_ptr<decoding::TTable> Table;
    std::unique_ptr<decoding::TValue2> Value2;
    std::unique_ptr<decoding::TPolar> Polar;
    std::unique_ptr<decoding::TWork> Work;
    std::unique_ptr<admission::TTest> Test;
    std::unique_ptr<scheme::TShem> Shem;
    std::unique_ptr<reference::THelp> Help;
    std::unique_ptr<reference::TSamples> Samples;

private:
    class ClipsGiveWay;
    std::unique_ptr<ClipsGiveWay> m_clipsGiveWay;
};

} // namespace shell
