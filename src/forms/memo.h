// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace forms {

// A read-only multi-line text box that keeps its text as a list of lines, so that empty lines
// added to an empty box count like any other line.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Memo)

public:
    explicit Memo(QWidget* parent);

    const QStringList& Lines() const { return m_lines; }
    void AddLine(const QString& line);
    void AddLines(const QStringList& lines);
    void ClearLines();
    // Replaces the whole text; the box then shows it from its first line.
    void SetLines(const QStringList& lines);

private:
    QStringList m_lines;
};

} // namespace forms
