// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/listening.h"
#include "workbook/content/variant_set.h"
#include "workbook/workbook_document.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace workbook {

class ListeningPanel;

// The teacher's window: choose the group, its class list, the number of variants, the seed and
// the parts to print, then preview, save, print or export the set to Moodle; and, in its section
// "Прослушать" (ListeningPanel), let the class hear the speech sample through a coder. It keeps
// nothing between runs.
class WorkbookDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkbookDialog)

public:
    // speechSample: the sound "Прослушать" plays, the one installed with the program unless told.
    explicit WorkbookDialog(QWidget* parent = nullptr, const QString& speechSample = content::SpeechSamplePath());

    // The set and the parts the fields describe now.
    content::VariantSet CurrentSet() const;
    PrintParts CurrentParts() const;
    // Reads a class list; empty on success, else the message that was shown (the list chosen
    // before stays). On success the status line shows the list's warning, or nothing.
    QString LoadClassList(const QString& path);
    // Writes the PDF (and the CSV of answers beside it, if asked) to path; empty on success, else
    // the message that was shown.
    QString SaveTo(const QString& path);
    // Writes the answers to path, as an Excel workbook when it ends in .xlsx, else as CSV; empty on
    // success, else the message that was shown.
    QString SaveAnswersTo(const QString& path);
    // Writes the Moodle file to path; empty on success, else the message that was shown.
    QString ExportMoodleTo(const QString& path);

    // Closing the window, however it is closed, stops the sound.
    void done(int result) override;

private:
    void ClassListClick();
    void ClearClassListClick();
    void NewSeedClick();
    void PartsChanged();
    void PreviewClick();
    void SavePdfClick();
    void AnswersClick();
    void MoodleClick();
    void PrintClick();

    // What is wrong with the group's name, shown; empty when nothing is.
    QString GroupProblemShown();
    void ShowClassList();
    void ShowSaved(const QStringList& paths);
    // The message in the status line, without a box to answer.
    void Tell(const QString& message);
    // The message in the status line and in a box; returns it.
    QString Failed(const QString& message);
    // prefix-group-seed: the name a file of the set is suggested under.
    QString SetFileName(const QString& prefix) const;
    // Writes the set to path with write, and shows what came of it; empty on success, else the message.
    QString SaveSet(const QString& path, QString (*write)(const content::VariantSet&, const QString&));
    // Asks where to save a file named name, with the extension of one of filters ("PDF (*.pdf)"),
    // the first suggested; empty when the teacher cancels.
    QString AskSavePath(const QString& title, const QString& name, const QStringList& filters);

    QLineEdit* GroupEdit;
    QPushButton* ClassListButton;
    QPushButton* ClearClassListButton;
    QLabel* ClassListLabel;
    QSpinBox* CountSpin;
    QSpinBox* SeedSpin;
    QPushButton* NewSeedButton;
    QLabel* SeedNote;
    QCheckBox* CardsCheck;
    QCheckBox* KeyCheck;
    QCheckBox* ReferenceCheck;
    QCheckBox* AnswersCheck;
    QPushButton* PreviewButton;
    QPushButton* SavePdfButton;
    QPushButton* AnswersButton;
    QPushButton* MoodleButton;
    QPushButton* PrintButton;
    ListeningPanel* ListenBox;
    QPushButton* CloseButton;
    QLabel* StatusLabel;

    QStringList m_students;
    QString m_classListName;
    // Where the last file was saved, so that the next one is suggested there.
    QString m_folder;
};

} // namespace workbook
