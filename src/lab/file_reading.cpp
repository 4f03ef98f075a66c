// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "lab/file_reading.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace lab {

// Both branches end in a C runtime descriptor, so Inspect, Read and Release need not know how the
// file was opened. After a failure m_descriptor keeps its initial -1 and m_error holds an errno
// value.
ReadingFile::ReadingFile(const QString& fileName)
{
#ifdef _WIN32
    // Shared for deleting and renaming too, as a file open for reading is on Linux: the clips of
    // the laboratory folder can be replaced while the program runs.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(fileName.utf16()), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_systemError = GetLastError();
        // Win32 codes are folded into two errno values: a missing file or folder gives ENOENT,
        // anything else EACCES. ErrorText uses the exact code kept in m_systemError.
        m_error = m_systemError == ERROR_FILE_NOT_FOUND || m_systemError == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
        return;
    }
    // On success the descriptor owns the handle, and closing the descriptor closes both; only on
    // failure must the handle be closed here.
    m_descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (m_descriptor < 0) {
        m_error = errno;
        CloseHandle(handle);
    }
#else
    // O_CLOEXEC keeps the descriptor out of programs started by exec, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    m_descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_descriptor < 0)
        m_error = errno;
#endif
}

QString ReadingFile::ErrorText() const
{
#ifdef _WIN32
    if (m_systemError != 0) {
        wchar_t* text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            m_systemError, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        // If FormatMessageW fails, length is 0 and the result is empty, so the strerror text below
        // is used instead.
        const QString result = QString::fromWCharArray(text, int(length));
        LocalFree(text);
        if (!result.isEmpty())
            return result;
    }
#endif
    return QString::fromLocal8Bit(std::strerror(m_error));
}

ReadingFile::~ReadingFile()
{
    CloseDescriptor(m_descriptor);
}

bool ReadingFile::Inspect(bool& regular, qint64& size)
{
#ifdef _WIN32
    struct _stat64 status
    {
    };
    const bool told = ::_fstat64(m_descriptor, &status) == 0;
    regular = (status.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat status
    {
    };
    const bool told = ::fstat(m_descriptor, &status) == 0;
    regular = S_ISREG(status.st_mode);
#endif
    if (!told) {
        m_error = errno;
        // Cleared so that ErrorText describes this errno rather than a Windows code.
        m_systemError = 0;
        return false;
    }
    size = qint64(status.st_size);
    return true;
}

qint64 ReadingFile::Read(char* data, qint64 size)
{
    for (;;) {
#ifdef _WIN32
        // _read takes an unsigned count and returns an int, so one call asks for at most 1 GiB: a
        // 3 GiB request needs at least three calls.
        const qint64 got = ::_read(m_descriptor, data, unsigned(qMin<qint64>(size, 1 << 30)));
#else
        const qint64 got = ::read(m_descriptor, data, std::size_t(size));
#endif
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            m_error = errno;
        return got;
    }
}

int ReadingFile::Release()
{
#ifndef _WIN32
    const int flags = ::fcntl(m_descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(m_descriptor, F_SETFL, flags & ~O_NONBLOCK);
#endif
    const int descriptor = m_descriptor;
    // With -1 stored, the destructor's CloseDescriptor does nothing, leaving the caller to close
    // the descriptor.
    m_descriptor = -1;
    return descriptor;
}

void CloseDescriptor(int descriptor)
{
    if (descriptor < 0)
        return;
#ifdef _WIN32
    ::_close(descriptor);
#else
    ::close(descriptor);
#endif
}

} // namespace lab
