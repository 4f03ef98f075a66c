// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Feeds arbitrary bytes to the class list reader, as a file a teacher chose could hold them:
// either a list of names fit for the cards or a reason why not, never both; binary data is never
// read as names, a row of a ";" table never becomes a name whole, a warning comes exactly with
// names that repeat, and for plain ASCII lines without separators the names are the lines.

#include "fuzz_check.h"
#include "workbook/content/class_list.h"
#include "workbook/content/workbook_limits.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace workbook::content;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ClassList list = ParseClassList(bytes);
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (bytes.contains('\0') && !utf16)
        FUZZ_CHECK(!list.Problem.isEmpty());
    if (!list.Problem.isEmpty()) {
        FUZZ_CHECK(list.Names.isEmpty() && list.Warning.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!list.Names.isEmpty() && list.Names.size() <= MaxVariantCount);
    QSet<QString> seen;
    bool repeated = false;
    for (const QString& name : list.Names) {
        FUZZ_CHECK(!name.isEmpty() && name.size() <= MaxNameLength && name == name.simplified());
        FUZZ_CHECK(std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; }));
        // Only a quoted cell keeps a separator.
        if (!bytes.contains('"'))
            FUZZ_CHECK(!name.contains(u';'));
        repeated = repeated || seen.contains(name.toCaseFolded());
        seen.insert(name.toCaseFolded());
    }
    FUZZ_CHECK(list.Warning.isEmpty() != repeated);
    // Each name has its line, and students of one name are told apart.
    FUZZ_CHECK(list.Lines.size() == list.Names.size() && std::is_sorted(list.Lines.begin(), list.Lines.end()));
    const QStringList students = StudentNames(list);
    FUZZ_CHECK(students.size() == list.Names.size());
    QHash<QString, QSet<QString>> byName;
    QHash<QString, int> counts;
    for (qsizetype i = 0; i < students.size(); ++i) {
        byName[list.Names.at(i).toCaseFolded()].insert(students.at(i).toCaseFolded());
        ++counts[list.Names.at(i).toCaseFolded()];
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        FUZZ_CHECK(byName.value(it.key()).size() == it.value());

    // ASCII reads alike in every encoding; without separators, quotes, markup or digits (a number
    // before a name is the list's) the names are the lines that are not blank, but for a first line
    // that titles the column.
    const auto plain = [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return code < 0x80 && (code >= 0x20 || byte == '\r' || byte == '\n') && !QByteArray(";,\"<{").contains(byte)
            && !(byte >= '0' && byte <= '9');
    };
    if (std::all_of(bytes.begin(), bytes.end(), plain)) {
        QStringList lines;
        for (const QString& line : QString::fromLatin1(bytes.constData(), bytes.size())
                                       .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            if (!line.simplified().isEmpty())
                lines << line.simplified();
        }
        FUZZ_CHECK(lines == list.Names || lines.mid(1) == list.Names);
    }
    return 0;
}
