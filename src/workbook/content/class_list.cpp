// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/class_list.h"

#include "lab/text_encoding.h"
#include "workbook/content/workbook_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace workbook::content {

namespace {

ClassList Refused(const QString& problem)
{
    ClassList list;
    list.Problem = problem;
    return list;
}

// ---- The text ----

QString NotTextList(const QString& kind)
{
    const QString save = QStringLiteral("Сохраните список как текст (.txt) или CSV: в Excel и LibreOffice Calc это "
                                        "«Сохранить как» с типом файла CSV");
    return kind.isEmpty() ? QStringLiteral("Это не текстовый список: в файле не текст. ") + save
                          : QStringLiteral("Это не текстовый список, а %1. ").arg(kind) + save;
}

// What a file is by its first bytes, for the kinds a teacher may pick by mistake; empty for others.
QString BinaryKind(const QByteArray& bytes)
{
    static const std::pair<QByteArray, const char*> signatures[] = {
        { QByteArray("PK\x03\x04", 4), "книга Excel или LibreOffice Calc (.xlsx, .ods) или документ (.docx, .odt)" },
        { QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "книга Excel 97-2003 (.xls) или документ Word (.doc)" },
        { QByteArray("%PDF"), "документ PDF" },
        { QByteArray("\x89PNG"), "рисунок" },
        { QByteArray("\xFF\xD8\xFF"), "рисунок" },
        { QByteArray("GIF8"), "рисунок" },
    };
    for (const auto& [signature, kind] : signatures) {
        if (bytes.startsWith(signature))
            return QString::fromUtf8(kind);
    }
    return QString();
}

// The units in the given byte order; nothing when the bytes are no UTF-16 (an odd count, a lone
// half of a surrogate pair).
std::optional<QString> DecodeUtf16(const QByteArray& bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto high = static_cast<unsigned char>(bytes.at(bigEndian ? i : i + 1));
        const auto low = static_cast<unsigned char>(bytes.at(bigEndian ? i + 1 : i));
        text.append(QChar(static_cast<ushort>(high << 8 | low)));
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return std::nullopt;
    }
    return text;
}

// Valid UTF-8 decodes without a replacement and encodes back to the same bytes; anything else
// (a Windows-1251 letter is a lone byte of 0xC0 or more) does not.
bool IsValidUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size()).toUtf8() == bytes;
}

// Text holds no control characters but the tab and the line ends; binary data read as Windows-1251
// (which takes any byte) does, and so does UTF-16 read as anything else.
bool IsPlainText(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const ushort code = c.unicode();
        return (code < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (code >= 0x7F && code <= 0x9F);
    });
}

struct ListText
{
    QString Text;
    QString Problem;
};

// Whether Russian words read as Windows-1251 are in fact KOI8-R, which swaps the cases: its lower-case
// letters stand where Windows-1251 has capitals ("Иванов" reads "йЧБОПЧ", "ИВАНОВ" reads "ивбопч").
// A name starts with a capital and goes on in lower case, or is written in capitals; the swapped
// text shows the opposite. The words of each kind are counted, and the larger count decides.
bool LooksSwappedKoi8r(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]{2,}"));
    int names = 0;
    int swapped = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        const QString rest = w.mid(1);
        const bool restLower = rest == rest.toLower();
        const bool restUpper = rest == rest.toUpper();
        if (w.at(0).isUpper() && (restLower || restUpper))
            ++names;
        else if (w.at(0).isLower() && (restLower || restUpper))
            ++swapped;
    }
    return swapped > names;
}

// KOI8-R: ASCII, the 64 letters from 0xC0 and Ё and ё; its pseudographics are no list's, so a file
// with them is not read.
std::optional<QString> DecodeKoi8r(const QByteArray& bytes)
{
    static const QString letters = QStringLiteral("юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ");
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            text += QLatin1Char(c);
        else if (byte >= 0xC0)
            text += letters.at(byte - 0xC0);
        else if (byte == 0xA3)
            text += QChar(0x0451); // ё
        else if (byte == 0xB3)
            text += QChar(0x0401); // Ё
        else
            return std::nullopt;
    }
    return text;
}

ListText DecodeList(const QByteArray& bytes)
{
    if (const QString kind = BinaryKind(bytes); !kind.isEmpty())
        return { QString(), NotTextList(kind) };
    std::optional<QString> text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        text = DecodeUtf16(bytes.mid(2), bytes.startsWith("\xFE\xFF"));
    } else {
        const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        const bool utf8 = IsValidUtf8(body);
        text = utf8 ? QString::fromUtf8(body.constData(), body.size()) : lab::DecodeWindows1251(body);
        if (!utf8 && LooksSwappedKoi8r(*text)) {
            text = DecodeKoi8r(body);
            if (!text) {
                return { QString(),
                    QStringLiteral("Список группы похож на текст в кодировке KOI8-R, но в нем есть знаки, которых "
                                   "в списке быть не может: сохраните его в кодировке UTF-8") };
            }
        }
    }
    if (!text || !IsPlainText(*text))
        return { QString(), NotTextList(QString()) };
    // Text that no list begins with: Excel's "XML Spreadsheet 2003" and web pages, and RTF.
    const QString start = text->trimmed();
    if (start.startsWith(u'<'))
        return { QString(), NotTextList(QStringLiteral("веб-страница или файл XML")) };
    if (start.startsWith(QLatin1String("{\\rtf")))
        return { QString(), NotTextList(QStringLiteral("документ RTF")) };
    return { *text, QString() };
}

// ---- Lines and cells ----

struct Line
{
    // Counted from 1 in the file, blank lines too.
    int Number;
    QString Text;
};

struct Row
{
    int Number;
    QStringList Cells;
};

// The cells between separators, as a spreadsheet writes CSV: a cell that begins with a double quote
// and whose closing quote ends it is what lies between them, with each doubled quote made one; any
// other quote is a character of its cell. A null separator leaves the line one cell.
QStringList SplitCells(const QString& line, QChar separator)
{
    QStringList cells;
    qsizetype i = 0;
    const qsizetype end = line.size();
    const auto spacesFrom = [&line, end](qsizetype at) {
        while (at < end && line.at(at) == u' ')
            ++at;
        return at;
    };
    while (true) {
        const qsizetype open = spacesFrom(i);
        if (open < end && line.at(open) == u'"') {
            QString cell;
            qsizetype at = open + 1;
            bool closed = false;
            while (at < end && !closed) {
                if (line.at(at) == u'"' && at + 1 < end && line.at(at + 1) == u'"') {
                    cell += u'"';
                    at += 2;
                } else if (line.at(at) == u'"') {
                    closed = true;
                    ++at;
                } else {
                    cell += line.at(at++);
                }
            }
            const qsizetype after = spacesFrom(at);
            if (closed && (after == end || line.at(after) == separator)) {
                cells << cell;
                if (after == end)
                    return cells;
                i = after + 1;
                continue;
            }
        }
        const qsizetype next = separator.isNull() ? -1 : line.indexOf(separator, i);
        if (next < 0) {
            cells << line.mid(i);
            return cells;
        }
        cells << line.mid(i, next - i);
        i = next + 1;
    }
}

QList<Row> SplitLines(const QList<Line>& lines, QChar separator)
{
    QList<Row> split;
    for (const Line& line : lines) {
        QStringList cells = SplitCells(line.Text, separator);
        for (QString& cell : cells)
            cell = cell.simplified();
        split.append({ line.Number, cells });
    }
    return split;
}

// A column's title that means the students' names: "ФИО", "Ф. И. О.", "Фамилия, имя, отчество",
// "Имя студента", "Студенты", "Name".
bool IsNameTitle(const QString& cell)
{
    static const QRegularExpression notLetter(QStringLiteral("[^\\p{L}]+"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    QString words = cell.toLower().replace(u'ё', u'е').replace(notLetter, QStringLiteral(" ")).simplified();
    if (words.isEmpty() || cell.contains(digit) || words.count(u' ') > 3)
        return false;
    static const QStringList whole { QStringLiteral("ф и о"), QStringLiteral("full name"), QStringLiteral("last name"),
        QStringLiteral("first name"), QStringLiteral("middle name") };
    static const QStringList first { QStringLiteral("фио"), QStringLiteral("фамилия"), QStringLiteral("фамилии"),
        QStringLiteral("имя"), QStringLiteral("отчество"), QStringLiteral("студент"), QStringLiteral("студенты"),
        QStringLiteral("студентка"), QStringLiteral("обучающийся"), QStringLiteral("обучающиеся"),
        QStringLiteral("учащийся"), QStringLiteral("учащиеся"), QStringLiteral("слушатель"),
        QStringLiteral("слушатели"), QStringLiteral("name"), QStringLiteral("surname"), QStringLiteral("student"),
        QStringLiteral("students") };
    return whole.contains(words) || first.contains(words.section(u' ', 0, 0));
}

// "1", "12.", "3)": the numbers of a numbered table.
bool IsNumber(const QString& cell)
{
    static const QRegularExpression number(QStringLiteral("^\\d+[.)]?$"));
    return number.match(cell).hasMatch();
}

// "A", "B", ... "Z", "AA": a column as a spreadsheet names it.
QString ColumnLetters(qsizetype column)
{
    QString letters;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
    return letters;
}

QString Enumerated(const QStringList& items)
{
    return items.size() < 2
        ? items.join(QString())
        : items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") + items.last();
}

struct NamedLine
{
    int Number;
    QString Name;
};

struct TableNames
{
    QList<NamedLine> Names;
    QString Problem;
    // What shows the lines are a table: a header row or a column of numbers.
    bool Evident = false;
};

// The columns that make the name in a table without a header that titles them, from what they
// hold; empty with table.Problem set when the name cannot be told. Drops a first row that titles a
// column of numbers.
QList<qsizetype> NameColumnsByContent(QList<Row>& rows, qsizetype width, TableNames& table)
{
    const auto numbersBelow = [&rows](qsizetype column) {
        const auto cell = [column](const Row& row) { return row.Cells.at(column); };
        return rows.size() > 1 && !IsNumber(cell(rows.first()))
            && std::all_of(rows.begin() + 1, rows.end(),
                [&](const Row& row) { return cell(row).isEmpty() || IsNumber(cell(row)); })
            && std::any_of(rows.begin() + 1, rows.end(), [&](const Row& row) { return IsNumber(cell(row)); });
    };
    for (qsizetype column = 0; column < width; ++column) {
        if (numbersBelow(column)) {
            table.Evident = true;
            rows.removeFirst();
            break;
        }
    }

    static const QRegularExpression digit(QStringLiteral("\\d"));
    QList<qsizetype> columns;
    for (qsizetype column = 0; column < width; ++column) {
        QStringList cells;
        for (const Row& row : rows) {
            if (!row.Cells.at(column).isEmpty())
                cells << row.Cells.at(column);
        }
        if (cells.isEmpty())
            continue;
        if (std::all_of(cells.begin(), cells.end(), IsNumber)) {
            table.Evident = true;
            continue;
        }
        const bool digits
            = std::any_of(cells.begin(), cells.end(), [](const QString& cell) { return cell.contains(digit); });
        const bool same = rows.size() > 1 && cells.size() == rows.size() && cells.count(cells.first()) == cells.size();
        if (!digits && !same)
            columns.append(column);
    }
    if (columns.size() > 1) {
        // A remark beside a few names is no part of them.
        QList<qsizetype> filled;
        for (const qsizetype column : columns) {
            const auto count = std::count_if(
                rows.begin(), rows.end(), [column](const Row& row) { return !row.Cells.at(column).isEmpty(); });
            if (2 * count >= rows.size())
                filled.append(column);
        }
        if (!filled.isEmpty())
            columns = filled;
    }

    if (columns.isEmpty()) {
        table.Problem = QStringLiteral("В таблице списка группы не найден столбец с фамилиями: в каждом номера, "
                                       "цифры или одно и то же. Оставьте в таблице столбец с ФИО или подпишите его "
                                       "в первой строке: «ФИО»");
        return columns;
    }
    const bool words = std::all_of(rows.begin(), rows.end(), [&columns](const Row& row) {
        return std::none_of(
            columns.begin(), columns.end(), [&row](qsizetype column) { return row.Cells.at(column).contains(u' '); });
    });
    if (columns.size() > 1 && !words) {
        QStringList letters;
        for (const qsizetype column : columns)
            letters << ColumnLetters(column);
        table.Problem = QStringLiteral("В таблице списка группы текст в столбцах %1: непонятно, где фамилии. "
                                       "Оставьте из них один столбец, с ФИО, или подпишите его в первой строке: "
                                       "«ФИО»")
                            .arg(Enumerated(letters));
        return {};
    }
    return columns;
}

TableNames NamesOfTable(QList<Row> rows)
{
    qsizetype width = 0;
    for (const Row& row : rows)
        width = std::max<qsizetype>(width, row.Cells.size());
    for (Row& row : rows) {
        while (row.Cells.size() < width)
            row.Cells.append(QString());
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                   [](const Row& row) {
                       return std::all_of(
                           row.Cells.begin(), row.Cells.end(), [](const QString& cell) { return cell.isEmpty(); });
                   }),
        rows.end());

    TableNames table;
    QList<qsizetype> nameColumns;
    const auto header = std::find_if(rows.begin(), rows.end(),
        [](const Row& row) { return std::any_of(row.Cells.begin(), row.Cells.end(), IsNameTitle); });
    if (header != rows.end()) {
        table.Evident = true;
        for (qsizetype column = 0; column < width; ++column) {
            if (IsNameTitle(header->Cells.at(column)))
                nameColumns.append(column);
        }
        rows.erase(rows.begin(), header + 1);
    } else if (!rows.isEmpty()) {
        nameColumns = NameColumnsByContent(rows, width, table);
        if (!table.Problem.isEmpty())
            return table;
    }
    for (const Row& row : rows) {
        QStringList parts;
        for (const qsizetype column : nameColumns) {
            if (!row.Cells.at(column).isEmpty())
                parts << row.Cells.at(column);
        }
        if (!parts.isEmpty())
            table.Names.append({ row.Number, parts.join(u' ') });
    }
    return table;
}

// The separator that makes the lines a table, or a null one.
QChar TableSeparator(const QList<Line>& lines)
{
    const auto columns = [&lines](QChar separator) {
        QList<qsizetype> counts;
        for (const Line& line : lines)
            counts.append(SplitCells(line.Text, separator).size());
        return counts;
    };
    const auto evenly = [](const QList<qsizetype>& counts) {
        return counts.first() > 1 && counts.count(counts.first()) == counts.size();
    };
    const QList<qsizetype> semicolons = columns(u';');
    if (std::any_of(semicolons.begin(), semicolons.end(), [](qsizetype count) { return count > 1; }))
        return u';';
    if (evenly(columns(u'\t')))
        return u'\t';
    if (evenly(columns(u',')))
        return u',';
    return QChar();
}

QString Lines(const QList<int>& numbers)
{
    QStringList shown;
    for (const int number : numbers)
        shown << QString::number(number);
    return Enumerated(shown);
}

// The names that repeat, with their lines: "Иванов Иван (строки 2 и 5)".
QString RepeatedNames(const QList<NamedLine>& names)
{
    QHash<QString, QList<int>> lines;
    QStringList order;
    for (const NamedLine& name : names) {
        const QString key = name.Name.toCaseFolded();
        if (!lines.contains(key))
            order << key;
        lines[key].append(name.Number);
    }
    QStringList repeated;
    for (const QString& key : order) {
        const QList<int> numbers = lines.value(key);
        if (numbers.size() > 1) {
            const auto first = std::find_if(
                names.begin(), names.end(), [&key](const NamedLine& name) { return name.Name.toCaseFolded() == key; });
            repeated << QStringLiteral("%1 (строки %2)").arg(first->Name, Lines(numbers));
        }
    }
    if (repeated.isEmpty())
        return QString();
    return QStringLiteral("В списке группы %1 %2: у каждой строки свой вариант")
        .arg(repeated.size() == 1 ? QStringLiteral("повторяется") : QStringLiteral("повторяются"),
            repeated.join(QStringLiteral(", ")));
}

} // namespace

ClassList ParseClassList(const QByteArray& bytes)
{
    const ListText decoded = DecodeList(bytes);
    if (!decoded.Problem.isEmpty())
        return Refused(decoded.Problem);
    QString text = decoded.Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');

    QList<Line> lines;
    const QStringList all = text.split(u'\n');
    for (int i = 0; i < all.size(); ++i) {
        if (!all.at(i).trimmed().isEmpty())
            lines.append({ i + 1, all.at(i) });
    }
    if (lines.isEmpty())
        return Refused(QStringLiteral("В списке группы нет ни одной фамилии"));

    QList<NamedLine> names;
    const QChar separator = TableSeparator(lines);
    bool table = !separator.isNull();
    if (table) {
        const TableNames found = NamesOfTable(SplitLines(lines, separator));
        // Commas a person typed between words are no columns: a spreadsheet writes none with spaces.
        const bool typed
            = separator == u',' && !found.Evident && std::any_of(lines.begin(), lines.end(), [](const Line& line) {
                  return line.Text.contains(QLatin1String(", ")) || line.Text.contains(QLatin1String(" ,"));
              });
        if (typed) {
            table = false;
        } else if (!found.Problem.isEmpty()) {
            return Refused(found.Problem);
        } else {
            names = found.Names;
        }
    }
    if (!table) {
        // A cell of two quotes is as blank as a blank line.
        for (const Row& line : SplitLines(lines, QChar())) {
            if (!line.Cells.first().isEmpty())
                names.append({ line.Number, line.Cells.first() });
        }
        if (!names.isEmpty() && IsNameTitle(names.first().Name))
            names.removeFirst();
    }

    // A number before a name is the list's, not the student's: "1. Иванов", "1) Иванов", "№ 1 Иванов".
    static const QRegularExpression numbering(QStringLiteral("^(?:№\\s*)?\\d+(?:[.)]\\s*|\\s+)(?=\\S)"));
    for (NamedLine& name : names)
        name.Name.remove(numbering);

    ClassList list;
    for (const NamedLine& name : names) {
        if (name.Name.size() > MaxNameLength) {
            return Refused(QStringLiteral("Строка %1 списка группы длиннее %2 символов: в ней должна быть одна фамилия")
                               .arg(name.Number)
                               .arg(MaxNameLength));
        }
        list.Names.append(name.Name);
        list.Lines.append(name.Number);
    }
    if (list.Names.isEmpty())
        return Refused(QStringLiteral("В списке группы нет ни одной фамилии"));
    if (list.Names.size() > MaxVariantCount) {
        return Refused(QStringLiteral("В списке группы %1 строк с фамилиями, а вариантов может быть не больше %2")
                           .arg(list.Names.size())
                           .arg(MaxVariantCount));
    }
    list.Warning = RepeatedNames(names);
    return list;
}

QStringList StudentNames(const ClassList& list)
{
    QHash<QString, int> counts;
    for (const QString& name : list.Names)
        ++counts[name.toCaseFolded()];
    QStringList students = list.Names;
    for (qsizetype i = 0; i < students.size(); ++i) {
        if (counts.value(students.at(i).toCaseFolded()) > 1 && i < list.Lines.size())
            students[i] += QStringLiteral(" (строка %1)").arg(list.Lines.at(i));
    }
    return students;
}

ClassList ReadClassList(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return Refused(QStringLiteral("Нет файла со списком группы: %1").arg(shown));
    // A folder, a device or a FIFO is no list, and opening a FIFO would wait for a writer.
    if (!info.isFile())
        return Refused(QStringLiteral("Список группы должен быть текстовым файлом: %1").arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(QStringLiteral("Нет права читать файл со списком группы: %1").arg(shown));
    // Read one byte beyond the limit, so that a file that grew since it was looked at is refused too.
    const QByteArray bytes = file.read(MaxClassListBytes + 1);
    ClassList list;
    if (bytes.size() <= MaxClassListBytes) {
        list = ParseClassList(bytes);
    } else if (const QString kind = BinaryKind(bytes); !kind.isEmpty()) {
        // A large workbook or a photograph of the list is told as what it is.
        list = Refused(NotTextList(kind));
    } else {
        return Refused(QStringLiteral("Файл %1 слишком велик для списка группы (больше %2 КБ)")
                           .arg(shown)
                           .arg(MaxClassListBytes / 1024));
    }
    if (!list.Problem.isEmpty())
        list.Problem += QStringLiteral(" (%1)").arg(shown);
    return list;
}

} // namespace workbook::content
