// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Feeds arbitrary bytes to the class list reader, as a file a teacher chose could hold them:
// either a list of names fit for the cards or a reason why not, never both, and for plain ASCII
// the names are the file's lines.

#include "fuzz_check.h"
#include "workbook/class_list.h"
#include "workbook/workbook_limits.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace workbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ClassList list = ParseClassList(bytes);
    if (!list.Problem.isEmpty()) {
        FUZZ_CHECK(list.Names.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!list.Names.isEmpty() && list.Names.size() <= MaxVariantCount);
    for (const QString& name : list.Names)
        FUZZ_CHECK(!name.isEmpty() && name.size() <= MaxNameLength && name == name.simplified());

    // ASCII reads alike in either encoding: the names are the lines that are not blank.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        QStringList lines;
        for (const QString& line : QString::fromLatin1(bytes.constData(), bytes.size())
                                       .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            if (!line.simplified().isEmpty())
                lines << line.simplified();
        }
        FUZZ_CHECK(lines == list.Names);
    }
    return 0;
}
