// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QAudio>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QAudioSink;

namespace narration {
class WavFrameSource;
}

// The invisible component that plays a spoken commentary clip on request. It is not
// a widget: it has no size on screen and takes no focus. Each owner window holds one player;
// a clip started on a player replaces whatever that player was playing, and players never stop
// each other. The clip file is streamed from disk while it plays (libsndfile into Qt
// Multimedia's QAudioSink on the default audio output); it is never loaded whole.
class ClipPlayer : public QObject
{
    Q_OBJECT

public:
    explicit ClipPlayer(QObject* parent = nullptr);
    ~ClipPlayer() override; // closes the loaded clip

    // Plays the clip file `name` (relative to the current directory, used exactly as given):
    // 1. stores `name` as the file name; 2. closes the loaded clip, if any, which stops its
    // sound at once; 3. opens the file, waiting until it is open; if that fails, throws
    // forms::LabError with libsndfile's description of the failure (never empty) and the
    // player has no loaded clip; 4. starts playback and returns at once. A failure to start
    // playback (no audio server, device busy) is reported to no one.
    void PlayClip(const QString& name);

    // The name last passed to PlayClip, exactly as given; empty at start.
    QString FileName() const { return m_fileName; }
    // A clip is loaded: the last PlayClip opened its file. It stays loaded after it has ended.
    bool HasLoadedClip() const;
    // The loaded clip's stream is open in the audio server: its sound is flowing or its last
    // buffered part is still being played out.
    bool IsPlaying() const;
    // The state of the clip's audio output (QAudio::StoppedState when there is none, when
    // playback could not be started or after the clip has been played to its end).
    QAudio::State PlaybackState() const;
    // Microseconds of the loaded clip that the audio output has played (for tests).
    qint64 ProcessedUSecs() const;
    // The loaded clip's frame source, or null (for tests).
    const narration::WavFrameSource* LoadedClip() const { return m_source.get(); }

Q_SIGNALS:
    // The loaded clip has been played to its end (the audio service's report; nothing in the
    // program acts on it).
    void PlaybackEnded();

private:
    void CloseClip() noexcept;
    void StartPlayback() noexcept;
    void OnOutputStateChanged(QAudio::State state);
    void ReleaseOutput();

    QString m_fileName;
    std::unique_ptr<narration::WavFrameSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
    QTimer m_release; // releases the output once the buffered end has been heard
    qint64 m_playedUSecs = 0; // what the released output had played
};
