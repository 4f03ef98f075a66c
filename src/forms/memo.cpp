// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/memo.h"

#include <QTextCursor>

namespace forms {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

void Memo::AddLine(const QString& line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!m_lines.isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    m_lines << line;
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
    setPlainText(lines.join(QLatin1Char('\n')));
    moveCursor(QTextCursor::Start);
}

} // namespace forms
