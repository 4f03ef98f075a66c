// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/workbook_dialog.h"

#include "workbook/answers_csv.h"
#include "workbook/pdf_output.h"
#include "workbook/workbook_document.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace workbook::pages {

namespace {

template <typename Control> Control* Named(Control* control, const char* name, const QString& accessibleName)
{
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(accessibleName);
    return control;
}

} // namespace

WorkbookDialog::WorkbookDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ИКМ-30: варианты заданий"));

    GroupEdit = Named(new QLineEdit(this), "GroupEdit", QStringLiteral("Группа"));
    GroupEdit->setMaxLength(MaxGroupLength);
    GroupEdit->setPlaceholderText(QStringLiteral("необязательно"));

    CountSpin = Named(new QSpinBox(this), "CountSpin", QStringLiteral("Число вариантов"));
    CountSpin->setRange(MinVariantCount, MaxVariantCount);
    CountSpin->setValue(25);

    // A fresh seed each run, short enough to note down and make the same set again.
    SeedSpin = Named(new QSpinBox(this), "SeedSpin", QStringLiteral("Число набора"));
    SeedSpin->setRange(0, static_cast<int>(MaxSeed));
    SeedSpin->setValue(static_cast<int>(QRandomGenerator::global()->bounded(100000, 1000000)));
    SeedSpin->setToolTip(QStringLiteral("То же число набора дает тот же набор вариантов"));

    AnswersCheck = Named(new QCheckBox(QStringLiteral("Сохранять рядом ответы в CSV"), this), "AnswersCheck",
        QStringLiteral("Сохранять рядом ответы в CSV"));
    AnswersCheck->setChecked(true);

    PreviewButton
        = Named(new QPushButton(QStringLiteral("Просмотр"), this), "PreviewButton", QStringLiteral("Просмотр"));
    SavePdfButton = Named(
        new QPushButton(QStringLiteral("Сохранить PDF…"), this), "SavePdfButton", QStringLiteral("Сохранить PDF"));
    PrintButton = Named(new QPushButton(QStringLiteral("Печать…"), this), "PrintButton", QStringLiteral("Печать"));
    CloseButton = Named(new QPushButton(QStringLiteral("Закрыть"), this), "CloseButton", QStringLiteral("Закрыть"));
    StatusLabel = Named(new QLabel(this), "StatusLabel", QStringLiteral("Состояние"));
    StatusLabel->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Группа:"), GroupEdit);
    form->addRow(QStringLiteral("&Число вариантов:"), CountSpin);
    form->addRow(QStringLiteral("Число &набора:"), SeedSpin);
    form->addRow(QString(), AnswersCheck);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PreviewButton);
    buttons->addWidget(SavePdfButton);
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(StatusLabel);
    layout->addLayout(buttons);

    connect(PreviewButton, &QPushButton::clicked, this, &WorkbookDialog::PreviewClick);
    connect(SavePdfButton, &QPushButton::clicked, this, &WorkbookDialog::SavePdfClick);
    connect(PrintButton, &QPushButton::clicked, this, &WorkbookDialog::PrintClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

VariantSet WorkbookDialog::CurrentSet() const
{
    return MakeVariantSet(
        CountSpin->value(), static_cast<std::uint32_t>(SeedSpin->value()), GroupEdit->text().trimmed());
}

QString WorkbookDialog::SaveTo(const QString& path)
{
    const VariantSet set = CurrentSet();
    QString message = WriteVariantPdf(set, path);
    QString saved = QDir::toNativeSeparators(path);
    if (message.isEmpty() && AnswersCheck->isChecked()) {
        const QFileInfo pdf(path);
        const QString csv = pdf.dir().filePath(pdf.completeBaseName() + QStringLiteral("-ответы.csv"));
        message = WriteAnswersCsv(set, csv);
        saved += QStringLiteral(", ") + QDir::toNativeSeparators(csv);
    }
    if (!message.isEmpty()) {
        StatusLabel->setText(message);
        QMessageBox::warning(this, windowTitle(), message);
        return message;
    }
    StatusLabel->setText(QStringLiteral("Сохранено: ") + saved);
    return QString();
}

void WorkbookDialog::PreviewClick()
{
    const WorkbookDocument document(CurrentSet());
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PreviewDialog"));
    preview.setWindowTitle(QStringLiteral("Просмотр набора вариантов"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
        [&document](QPrinter* target) { document.Paint(*target); });
    preview.exec();
}

void WorkbookDialog::SavePdfClick()
{
    const QString suggested = QDir::home().filePath(QStringLiteral("варианты-%1.pdf").arg(SeedSpin->value()));
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить набор вариантов"), suggested, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    SaveTo(path);
}

void WorkbookDialog::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!WorkbookDocument(CurrentSet()).Paint(printer))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Не удалось начать печать."));
}

} // namespace workbook::pages
