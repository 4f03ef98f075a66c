// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include <QString>
#include <stdexcept>

namespace lab {

// An error raised inside a handler; the handler boundary shows its text in the error box.
class LabError : public std::runtime_error
{
public:
    explicit LabError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }

    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

} // namespace lab
