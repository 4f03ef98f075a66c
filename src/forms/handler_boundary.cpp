// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "forms/handler_boundary.h"

#include "lab/lab_error.h"
#include "lab/program_identity.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace forms {
namespace {

// Runs a window's handler and turns what it throws into a message and a false result. Run catches
// the error, and Report finishes the text through BoxText and hands it to the reporter kept here,
// or to a message box when none is set. The reporter is one function-local static, built on first
// use and shared by all callers.
HandlerBoundary::Reporter& CurrentReporter()
{
    static HandlerBoundary::Reporter reporter;
    return reporter;
}

// The box stands centred over the window whose handler raised the error, not over whichever
// window happens to be active.
void ShowErrorBox(const QString& text, QWidget* owner)
{
    QWidget* window = owner ? owner->window() : nullptr;
    // A handler may have hidden its own window before it threw; the active window then stands in.
    QWidget* over = window && window->isVisible() ? window : QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, HandlerBoundary::ApplicationTitle(), text, QMessageBox::Ok, over);
    box.exec();
}

} // namespace

bool HandlerBoundary::Run(const std::function<void()>& handler, QWidget* owner)
{
    try {
        handler();
        return true;
    } catch (const lab::LabError& error) {
        Report(error.Text(), owner);
    } catch (const std::exception& error) {
        Report(QString::fromLocal8Bit(error.what()), owner);
    } catch (...) {
        Report(QStringLiteral("Unknown error"), owner);
    }
    return false;
}

QString HandlerBoundary::BoxText(const QString& errorText)
{
    // back() needs a non-empty string. "Error 5" gains a stop, since '5' sorts after '.';
    // "Failed!" stays as it is, since '!' sorts before it.
    if (!errorText.isEmpty() && errorText.back() > QLatin1Char('.'))
        return errorText + QLatin1Char('.');
    return errorText;
}

QString HandlerBoundary::ApplicationTitle()
{
    return QString::fromUtf8(lab::ApplicationTitle);
}

void HandlerBoundary::SetReporter(Reporter reporter)
{
    CurrentReporter() = std::move(reporter);
}

void HandlerBoundary::Report(const QString& errorText, QWidget* owner)
{
    const QString text = BoxText(errorText);
    if (CurrentReporter())
        CurrentReporter()(text);
    else
        ShowErrorBox(text, owner);
}

} // namespace forms
