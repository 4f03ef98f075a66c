// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QAudioFormat>
#include <QIODevice>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

struct sf_private_tag; // libsndfile's SNDFILE

namespace narration {

// A read-only, sequential QIODevice that streams an audio file (opened with libsndfile) as
// audio in an output format of the caller's choice. Frames are read from the file on demand,
// a small chunk at a time, and converted on the way: sample format (8-bit unsigned, 16-bit,
// 32-bit or float), channel count (mono is copied to every channel, anything is averaged down
// to mono, otherwise channels are taken by position) and sample rate (linear interpolation).
// The memory it holds is a few chunks, whatever the size of the file.
class WavFrameSource : public QIODevice
{
    Q_OBJECT

public:
    // Input frames read from the file per chunk are limited to this many samples.
    static constexpr int ChunkSamples = 8192;

    // Opens `fileName` for reading. Only regular files are opened (a directory, FIFO, device or
    // socket is refused before anything could block on it). Throws LabError with
    // libsndfile's own description of the failure; that text is never empty.
    static std::unique_ptr<WavFrameSource> Open(const QString& fileName);

    ~WavFrameSource() override;

    // What the file holds.
    int FileSampleRate() const { return m_fileRate; }
    int FileChannelCount() const { return m_fileChannels; }
    qint64 FileFrameCount() const { return m_fileFrames; }
    int FileFormat() const { return m_fileFormat; } // libsndfile's SF_FORMAT_* code

    // The format delivered by read(). Set it before open(); an invalid or unknown sample
    // format falls back to 16-bit integer, a missing rate or channel count to the file's.
    void SetOutputFormat(const QAudioFormat& format);
    QAudioFormat OutputFormat() const { return m_output; }

    // Frames taken from the file so far, and bytes held for reading and converting (constant
    // after SetOutputFormat; it does not depend on the file's length).
    qint64 FileFramesRead() const { return m_fileFramesRead; }
    qint64 BufferBytes() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    WavFrameSource(sf_private_tag* file, int descriptor, int format, int rate, int channels, qint64 frames);

    // Makes sure the frame at index `index` + 1 of the mixed buffer exists, if the file has it.
    void Fill(qint64 index);
    void WriteFrame(const float* frame, char* out) const;

    sf_private_tag* m_file = nullptr;
    int m_descriptor = -1;
    int m_fileFormat = 0;
    int m_fileRate = 0;
    int m_fileChannels = 0;
    qint64 m_fileFrames = 0;
    qint64 m_fileFramesRead = 0;
    bool m_fileEnded = false;
    // Every frame has been delivered; read by the audio output's own thread as well.
    std::atomic<bool> m_exhausted { false };

    QAudioFormat m_output;
    int m_outChannels = 0;
    int m_outBytesPerFrame = 0;

    std::vector<float> m_fileChunk; // one chunk as read, file channel layout
    std::vector<float> m_mixed; // file frames in the output channel layout
    qint64 m_mixedCount = 0; // valid frames in m_mixed
    qint64 m_mixedBase = 0; // file frame index of m_mixed[0]

    // Position of the next output frame in file frames, in units of 1 / output rate, counted
    // from m_mixed[0]: output frame k lies at k * file rate / output rate.
    qint64 m_position = 0;
};

} // namespace narration
