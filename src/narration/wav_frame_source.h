// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QIODevice>
#include <QString>
#include <memory>
#include <vector>

struct sf_private_tag; // libsndfile's SNDFILE

namespace narration {

// A read-only, sequential QIODevice that streams an audio file (opened with libsndfile) as the
// sound server is handed it: native-endian float samples, full scale at +-1, in the file's own
// rate and channel layout. Frames are read from the file on demand, a chunk at a time, so the
// memory it holds does not depend on the size of the file.
class WavFrameSource : public QIODevice
{
    Q_OBJECT

public:
    // Frames read from the file per chunk are limited to this many samples.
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

    // The bytes of one frame as read() delivers it: a float per channel.
    int BytesPerFrame() const { return m_fileChannels * int(sizeof(float)); }

    // Frames taken from the file so far, and bytes held for reading (fixed when the file is
    // opened; it does not depend on the file's length).
    qint64 FileFramesRead() const { return m_fileFramesRead; }
    qint64 BufferBytes() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    WavFrameSource(sf_private_tag* file, int descriptor, int rate, int channels, qint64 frames);

    sf_private_tag* m_file = nullptr;
    int m_descriptor = -1;
    int m_fileRate = 0;
    int m_fileChannels = 0;
    qint64 m_fileFrames = 0;
    qint64 m_fileFramesRead = 0;
    bool m_fileEnded = false; // libsndfile has given its last frame

    std::vector<float> m_chunk; // one chunk as read, before it is clamped to full scale
};

} // namespace narration
