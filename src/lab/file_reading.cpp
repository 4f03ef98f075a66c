// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "lab/file_reading.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lab {

ReadingFile::ReadingFile(const QString& fileName)
{
#ifdef _WIN32
    m_descriptor = ::_wopen(reinterpret_cast<const wchar_t*>(fileName.utf16()), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
    m_descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
#endif
    if (m_descriptor < 0)
        m_error = errno;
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
        return false;
    }
    size = qint64(status.st_size);
    return true;
}

qint64 ReadingFile::Read(char* data, qint64 size)
{
    for (;;) {
#ifdef _WIN32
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
