// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QIODevice>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace narration {

class AudioServer;
class WavFrameSource;

// The invisible component that plays a spoken commentary clip on request. It is not
// a widget: it has no size on screen and takes no focus. Each owner window holds one player;
// a clip started on a player replaces whatever that player was playing, and players never stop
// each other. The clip file is streamed from disk while it plays (libsndfile, converted to
// float samples at the file's own rate and channel count, into a stream of the system's default
// output, fed on this thread as the output asks for more); it is never loaded whole. On Linux the
// output is the sound server's (libpulse), which converts the stream to what its device takes; on
// Windows it is WinMM's wave mapper. When the sound server or device is missing or goes away, or
// cannot take the file (more than PA_CHANNELS_MAX channels or a rate above PA_RATE_MAX on Linux; a
// format the device refuses on Windows), the clip is silent, and the next clip started once it can
// sound again does. A clip can also be samples made in memory (PlaySamples), which play the same
// way.
class ClipPlayer : public QObject
{
    Q_OBJECT

public:
    // Where the loaded clip's stream is: Active while its sound is handed over to the server,
    // Idle while the last of it plays out, Stopped when there is none.
    enum class State { Stopped, Active, Idle };
    Q_ENUM(State)

    explicit ClipPlayer(QObject* parent = nullptr);
    ~ClipPlayer() override; // closes the loaded clip

    // Plays the clip file `name` (relative to the current directory, used exactly as given):
    // 1. stores `name` as the file name; 2. closes the loaded clip, if any, which stops its
    // sound at once; 3. opens the file, waiting until it is open; if that fails, throws
    // LabError with libsndfile's description of the failure (never empty) and the
    // player has no loaded clip; 4. starts playback and returns at once: while the connection
    // to the sound server is still being made, the sound starts once it is ready. A failure to
    // start playback (no audio server, device busy) is reported to no one.
    void PlayClip(const QString& name);

    // Plays `samples` held in memory as PlayClip plays a file, and returns at once: interleaved
    // float frames of `channels` channels at `rate`, full scale at +-1 (beyond it clipped, not a
    // number silent), which the player keeps. `name` names the stream on the sound server and is
    // stored as the file name. Throws std::invalid_argument for a rate or channel count below 1 or
    // samples that are not whole frames, before anything else happens.
    void PlaySamples(std::vector<float> samples, int rate, int channels, const QString& name);

    // Closes the loaded clip, if any: its sound stops at once, and no signal follows about it.
    void Stop();

    // The name last passed to PlayClip or PlaySamples, exactly as given; empty at start.
    QString FileName() const { return m_fileName; }
    // A clip is loaded: the last PlayClip opened its file. It stays loaded after it has ended.
    bool HasLoadedClip() const;
    // The loaded clip's stream is open in the audio server: its sound is flowing or its last
    // buffered part is still being played out.
    bool IsPlaying() const;
    // The state of the clip's stream; Stopped also when playback could not be started or was
    // lost, and after the clip has been played to its end.
    State PlaybackState() const;
    // Microseconds of the loaded clip that the sound server has played (for tests).
    qint64 ProcessedUSecs() const;
    // The loaded clip's file, or null: none is loaded, or it plays from memory (for tests).
    const WavFrameSource* LoadedClip() const;

Q_SIGNALS:
    // The loaded clip has been played to its end (the sound server's report; nothing in the
    // laboratory work acts on it).
    void PlaybackEnded();
    // The loaded clip will not be heard to its end: no sound server could be reached, it did not
    // take the clip's stream, or the stream or the server was lost while it played. Sent from the
    // event loop, never from within PlayClip or PlaySamples, and never about a clip the player
    // has moved on from (the laboratory work, silent without a server, does not act on it).
    void PlaybackFailed();

private:
    // The loaded clip's stream on the output, as the system's sound interface has it.
    struct Stream;

    void CloseClip() noexcept;
    void StartPlayback() noexcept;
    // Sends PlaybackFailed about the loaded clip from the event loop.
    void FailLater() noexcept;
    // Opens the loaded clip's stream on the output.
    void OpenStream() noexcept;
    // Hands the output what it asked for; called on this thread at the output's request.
    void Feed();
    // The stream has played out (ended) or was lost: it is released, the clip stays loaded.
    void Finish(bool ended);
    void ReleaseStream() noexcept;

    QString m_fileName;
    // The loaded clip's float frames, from its file or from memory.
    std::unique_ptr<QIODevice> m_source;
    int m_sourceRate = 0;
    int m_sourceChannels = 0;
    quint64 m_clipsClosed = 0; // tells a failure of the loaded clip from one of an earlier clip
    std::unique_ptr<Stream> m_stream;
    std::vector<char> m_feedBuffer;
    qint64 m_playedUSecs = 0; // what the released stream had played

#ifndef _WIN32
    // What the sound server's thread tells the player about one of its streams.
    struct Report
    {
        enum class Kind { FeedAsked, Ended, Lost };
        Kind What;
        quint64 Stream; // the stream's id
    };

    // Called on the connection's thread: the report is handed to the player's thread.
    void Post(const Report& report);
    // On the player's thread: acts on the reports handed over, skipping those about streams it
    // has moved on from.
    Q_INVOKABLE void TakeReports();
    // On the player's thread: connecting, which the loaded clip waits for, has ended.
    Q_INVOKABLE void ConnectionSettled();

    std::shared_ptr<AudioServer> m_server;
    bool m_waitingForConnection = false; // the loaded clip starts once the connection is ready
    std::mutex m_reportsGuard;
    std::vector<Report> m_reports; // handed over by the connection's thread, with the guard
    // The methods the connection's thread calls on this one, looked up once.
    const QMetaMethod m_takeReports;
    const QMetaMethod m_connectionSettled;
#endif
};

} // namespace narration
