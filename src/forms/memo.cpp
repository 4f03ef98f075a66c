// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/memo.h"

#include <QTextCursor>

namespace forms {

// A read-only text box that holds its text twice: m_lines keeps the lines as given, and the
// document shows them cut up by DisplayPieces. Adding, replacing and clearing lines change both
// together. A long line fills several document blocks, so block numbers need not match indexes in
// m_lines.
Memo::Memo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
}

QStringList Memo::DisplayPieces(const QString& line)
{
    if (line.size() <= DisplayPieceLength)
        return { line };
    QStringList pieces;
    qsizetype start = 0;
    while (line.size() - start > DisplayPieceLength) {
        // Break after the last space of the piece, unless that leaves less than half of it.
        qsizetype end = start + DisplayPieceLength;
        // With start 0, a last space at 3000 ends the piece at 3001, space included; one at 1000
        // lies below 2048, so the cut falls at 4096.
        const qsizetype space = line.lastIndexOf(QLatin1Char(' '), end - 1);
        if (space >= start + DisplayPieceLength / 2)
            end = space + 1;
        pieces << line.mid(start, end - start);
        start = end;
    }
    pieces << line.mid(start);
    return pieces;
}

void Memo::AddLine(const QString& line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const QStringList pieces = DisplayPieces(line);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // An empty document already has one block, which takes the first piece. m_lines is asked,
        // not the document, because an empty first line leaves the document looking empty.
        if (i > 0 || !m_lines.isEmpty())
            cursor.insertBlock();
        cursor.insertText(pieces[i]);
    }
    m_lines << line;
    setTextCursor(cursor);
    ensureCursorVisible();
}

void Memo::AddLines(const QStringList& lines)
{
    for (const QString& line : lines)
        AddLine(line);
}

void Memo::ClearLines()
{
    m_lines.clear();
    clear();
}

void Memo::SetLines(const QStringList& lines)
{
    m_lines = lines;
    QStringList shown;
    shown.reserve(lines.size());
    for (const QString& line : lines)
        shown << DisplayPieces(line);
    setPlainText(shown.join(QLatin1Char('\n')));
    moveCursor(QTextCursor::Start);
}

} // namespace forms
