// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <vector>
#ifdef _WIN32
// clang-format off
#include <windows.h> // sf_wchar_open's prototype is shown only after it
// clang-format on
#define ENABLE_SNDFILE_WINDOWS_PROTOTYPES 1
#endif
#include <sndfile.h>

// Audio files for the narration tests, written with libsndfile.
namespace testing {

// sf_open with the path in the system's own form (UTF-16 on Windows, where sf_open takes the
// ANSI code page, which has no Cyrillic beyond Russian Windows).
SNDFILE* OpenSoundFile(const QString& path, int mode, SF_INFO* info);

// The value of sample `channel` of frame `frame`, full scale at +-1.
using Signal = std::function<double(qint64 frame, int channel)>;

// Writes `frames` frames of `signal` in the libsndfile format `format` (e.g. SF_FORMAT_WAV |
// SF_FORMAT_PCM_16). Returns false when the file could not be written.
bool WriteWav(const QString& path, int format, int sampleRate, int channels, qint64 frames, const Signal& signal);

// A quiet tone (each channel its own frequency) of the given length.
bool WriteTone(const QString& path, int format, int sampleRate, int channels, double seconds);

// A canonical 16-bit stereo 44.1 kHz WAV header followed by `dataBytes` bytes of silence that
// take no space on disk (the file is extended with ftruncate).
bool WriteSparseWav(const QString& path, qint64 dataBytes);

// The WAV file at `path` cut to its first `bytes` bytes.
bool Truncate(const QString& path, qint64 bytes);

// The text of sf_strerror(nullptr) after sf_open(path) for reading fails; empty if it opens.
QString SndfileOpenError(const QString& path);

// Resident memory of this process (VmRSS; the working set on Windows), in bytes.
qint64 ResidentBytes();

// Linux only (sound_fixtures_linux.cpp).
#ifndef _WIN32

// A FIFO (named pipe) at `path`.
bool MakeFifo(const QString& path);

// Indices of the PulseAudio playback streams ("sink inputs") this process has open, listed
// with `pactl list sink-inputs` on the server PULSE_SERVER names. `ok` tells whether pactl ran.
QStringList OwnSinkInputs(bool* ok = nullptr);

// A program started with posix_spawn, its standard output going to a file. The clip player's
// tests run pactl and parec through it rather than through QProcess: Qt starts programs with a
// clone() that the ThreadSanitizer run cannot follow, glibc's posix_spawn does not.
class SpawnedProgram
{
public:
    SpawnedProgram(const QString& program, const QStringList& arguments);
    ~SpawnedProgram(); // ends the program if it still runs
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    bool Started() const { return m_pid > 0; }
    // Waits at most `timeoutMs` for it to end; its exit status, or -1.
    int Wait(int timeoutMs = 10000);
    // Asks it to end (SIGTERM) and waits for it.
    void Stop();
    // What it wrote to its standard output so far.
    QByteArray Output() const;

private:
    QTemporaryFile m_output;
    qint64 m_pid = -1;
    int m_status = -1;
};

// Raw 32-bit little-endian float samples (parec --raw --format=float32le), as numbers; a trailing
// partial sample is left out.
std::vector<float> Float32Samples(const QByteArray& raw);

// Runs a program to its end; its standard output, and whether it exited with status 0.
QByteArray RunProgram(const QString& program, const QStringList& arguments, bool* ok = nullptr);

// A null sink of the test's own on the sound server PULSE_SERVER names, for as long as the object
// lives: what is played to it can be recorded from its monitor without other tests' sound.
class NullSink
{
public:
    explicit NullSink(const QString& name);
    ~NullSink();
    NullSink(const NullSink&) = delete;
    NullSink& operator=(const NullSink&) = delete;

    bool Loaded() const { return !m_module.isEmpty(); }

private:
    QString m_module;
};

#endif // _WIN32

} // namespace testing
