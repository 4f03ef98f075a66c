// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace forms {

// A read-only multi-line text box that keeps its text as a list of lines, so that empty lines
// added to an empty box count like any other line. The reader moves through it with the caret
// keys and selects with the keyboard as in any read-only text box.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Memo)

public:
    // Lines longer than this are shown in pieces of at most this many characters, broken after
    // a space where one is near: laying out one wrapped paragraph costs time that grows with the
    // square of its length, and a single line of a megabyte would hold the window for minutes.
    static constexpr qsizetype DisplayPieceLength = 4096;

    explicit Memo(QWidget* parent);

    const QStringList& Lines() const { return m_lines; }
    // Adds a line at the end and brings it into view, with the caret after it.
    void AddLine(const QString& line);
    void AddLines(const QStringList& lines);
    void ClearLines();
    // Replaces the whole text; the box then shows it from its first line.
    void SetLines(const QStringList& lines);

    // The pieces in which a line is shown.
    static QStringList DisplayPieces(const QString& line);

private:
    QStringList m_lines;
};

} // namespace forms
