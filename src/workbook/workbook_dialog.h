// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/variant_set.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace workbook::pages {

// The teacher's window: choose the group, the number of variants and the seed, then preview,
// save or print the set. It keeps nothing between runs.
class WorkbookDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkbookDialog)

public:
    explicit WorkbookDialog(QWidget* parent = nullptr);

    // The set the fields describe now.
    VariantSet CurrentSet() const;
    // Writes the PDF (and the CSV of answers beside it, if asked) to path; empty on success, else
    // the message that was shown.
    QString SaveTo(const QString& path);

private:
    void PreviewClick();
    void SavePdfClick();
    void PrintClick();

    QLineEdit* GroupEdit;
    QSpinBox* CountSpin;
    QSpinBox* SeedSpin;
    QCheckBox* AnswersCheck;
    QPushButton* PreviewButton;
    QPushButton* SavePdfButton;
    QPushButton* PrintButton;
    QPushButton* CloseButton;
    QLabel* StatusLabel;
};

} // namespace workbook::pages
