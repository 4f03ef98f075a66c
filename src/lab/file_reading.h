// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QString>
#include <QtGlobal>

namespace lab {

// A file the program reads by its C runtime descriptor, as libsndfile takes it, the same on Linux
// and Windows. Opening never waits: on Linux a FIFO put in the file's place is opened without
// blocking (and refused once its type is seen), on Windows a named pipe or a device is opened
// like a file and refused the same way, and the file may be deleted or replaced while it is open,
// as on Linux. Closed with the object.
class ReadingFile
{
public:
    // Opens `fileName` (UTF-16 names on Windows). On failure Descriptor() is -1 and Error() the
    // system's errno value.
    explicit ReadingFile(const QString& fileName);
    ~ReadingFile();
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;

    int Descriptor() const { return m_descriptor; }
    int Error() const { return m_error; }
    // The last failure in the system's own words, as libsndfile tells it on that system: strerror
    // on Linux, the Windows error's message on Windows.
    QString ErrorText() const;
    // Whether it is a regular file, and its size; false with Error() set when that cannot be told.
    bool Inspect(bool& regular, qint64& size);
    // Reads up to `size` bytes, going on after an interrupted call: the count, 0 at the end, -1
    // on error.
    qint64 Read(char* data, qint64 size);
    // The descriptor is handed over, in blocking mode, and no longer closed with the object.
    int Release();

private:
    int m_descriptor = -1;
    int m_error = 0;
    unsigned long m_systemError = 0; // Windows' own code of the last failure
};

// Closes a descriptor handed over by ReadingFile::Release.
void CloseDescriptor(int descriptor);

} // namespace lab
