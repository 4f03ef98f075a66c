// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace imaging {

// The thread that decodes the lower rows of the pictures DecodeJpegRegion cuts in two for it. It
// is kept from one picture to the next (it starts with the first): a new thread would make every
// picture wait for it to start and for fresh memory for its decoder. Whoever shows pictures owns
// one for as long as it shows them, hands it to what decodes them, and lets it end before the
// application object does. One thread at a time hands it jobs. Jobs are handed over and back
// under a std::mutex, which ThreadSanitizer sees (a Qt thread pool hands them over under Qt's own
// locks, which it cannot see into: it would take every row the worker wrote for a race).
class RowWorker
{
    Q_DISABLE_COPY_MOVE(RowWorker)

public:
    RowWorker() = default;
    ~RowWorker(); // ends the thread once its job in progress is done

    // How many pictures have been cut for it.
    int PicturesCut() const { return m_picturesCut; }

    // Hands the job to the thread; one job at a time, and Finish before the next.
    void Start(std::function<void()> job);
    // Runs the job here if the thread has not begun it (it is still waking), else waits until
    // the thread has done it.
    void Finish();

private:
    enum class Slot { Empty, Waiting, Running, Done };
    void Run();

    int m_picturesCut = 0;
    std::mutex m_guard;
    std::condition_variable m_changed;
    Slot m_slot = Slot::Empty; // with the guard
    bool m_ending = false; // with the guard
    std::function<void()> m_job; // with the guard while waiting; the thread's while running
    std::thread m_thread;
};

// True when the data starts like a JPEG stream.
bool LooksLikeJpeg(const QByteArray& data);

// Decodes only the top-left region of a JPEG picture: columns beyond the region are cropped
// and decoding stops after its last row. Given a worker, a picture with a restart marker after
// every row of MCUs (the asset renderer writes them so) has the upper rows decoded in the calling
// thread and the lower ones by the worker, with the same pixels as one decoder gives; without
// one, the calling thread decodes it alone. The result is at most region-sized, in
// QImage::Format_RGB32; a null image means the data could not be decoded.
QImage DecodeJpegRegion(const QByteArray& data, QSize region, RowWorker* worker = nullptr);

// True when the rows of this region can be shared between two threads (with a RowWorker).
bool CanSplitJpegRows(const QByteArray& data, QSize region);

} // namespace imaging
