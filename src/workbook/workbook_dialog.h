// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/variant_set.h"
#include "workbook/workbook_document.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace workbook::pages {

// The teacher's window: choose the group, its class list, the number of variants, the seed and
// the parts to print, then preview, save, print or export the set to Moodle. It keeps nothing
// between runs.
class WorkbookDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkbookDialog)

public:
    explicit WorkbookDialog(QWidget* parent = nullptr);

    // The set and the parts the fields describe now.
    VariantSet CurrentSet() const;
    PrintParts CurrentParts() const;
    // Reads a class list; empty on success, else the message that was shown (the list chosen
    // before stays).
    QString LoadClassList(const QString& path);
    // Writes the PDF (and the CSV of answers beside it, if asked) to path; empty on success, else
    // the message that was shown.
    QString SaveTo(const QString& path);
    // Writes the Moodle file to path; empty on success, else the message that was shown.
    QString ExportMoodleTo(const QString& path);

private:
    void ClassListClick();
    void ClearClassListClick();
    void NewSeedClick();
    void PartsChanged();
    void PreviewClick();
    void SavePdfClick();
    void MoodleClick();
    void PrintClick();

    // What is wrong with the group's name, shown; empty when nothing is.
    QString GroupProblemShown();
    void ShowClassList();
    void ShowSaved(const QStringList& paths);
    QString Failed(const QString& message);
    // Asks where to save a file named prefix-group-seed.extension; empty when the teacher cancels.
    QString AskSavePath(const QString& title, const QString& prefix, const QString& extension, const QString& filter);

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
    QPushButton* MoodleButton;
    QPushButton* PrintButton;
    QPushButton* CloseButton;
    QLabel* StatusLabel;

    QStringList m_students;
    QString m_classListName;
    // Where the last file was saved, so that the next one is suggested there.
    QString m_folder;
};

} // namespace workbook::pages
