// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/workbook_dialog.h"

#include "workbook/content/answers_csv.h"
#include "workbook/content/class_list.h"
#include "workbook/content/group_name.h"
#include "workbook/content/moodle_export.h"
#include "workbook/listening_panel.h"
#include "workbook/pdf_output.h"
#include "workbook/window_controls.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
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
#include <algorithm>

using namespace workbook::content;

namespace workbook {

namespace {

// "1 студент", "3 студента", "25 студентов".
QString Students(int count)
{
    // The teens have to be tested before the last digit: 12 ends in 2 but takes "студентов", while
    // 22 has 22 as its last two digits, passes this test and gets "22 студента".
    const int lastTwo = count % 100;
    const int last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("%1 студентов").arg(count);
    if (last == 1)
        return QStringLiteral("%1 студент").arg(count);
    if (last >= 2 && last <= 4)
        return QStringLiteral("%1 студента").arg(count);
    // Numbers that end in 0 or in 5 to 9 come here, 0 itself included.
    return QStringLiteral("%1 студентов").arg(count);
}

// A line of the status that is never broken: Qt's rich text keeps "white-space" only for whole
// paragraphs, and would break a file name at its hyphens.
QString Unbroken(const QString& text)
{
    // Escaping comes first, so that "&" or "<" in a name shows as typed. The "pre" also keeps the
    // leading spaces with which ShowSaved indents file names, and the zero margin sets the
    // paragraphs one under another like plain lines.
    return QStringLiteral("<p style=\"white-space:pre; margin:0\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// A seed short enough to note down.
int FreshSeed()
{
    // The upper bound is exclusive, so the seed runs from 100000 to 999999 and has six digits.
    return static_cast<int>(QRandomGenerator::global()->bounded(100000, 1000000));
}

} // namespace

// Makes the controls, lays them out, and connects them only after their starting values are set,
// so that no slot runs on a half-built window. The controls are children of the dialog, which
// deletes them; the members are plain pointers. No tab order is set, so Tab follows the order in
// which the controls are created here.
WorkbookDialog::WorkbookDialog(QWidget* parent, const QString& speechSample)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ИКМ-30: варианты заданий"));

    GroupEdit = Named(new QLineEdit(this), "GroupEdit", QStringLiteral("Группа"));
    GroupEdit->setMaxLength(MaxGroupLength);
    GroupEdit->setPlaceholderText(QStringLiteral("необязательно, например ИКС-21"));

    ClassListButton = Named(
        new QPushButton(QStringLiteral("Список группы…"), this), "ClassListButton", QStringLiteral("Список группы"));
    ClearClassListButton = Named(
        new QPushButton(QStringLiteral("Без списка"), this), "ClearClassListButton", QStringLiteral("Без списка"));
    ClassListLabel = Named(new QLabel(this), "ClassListLabel", QStringLiteral("Список группы"));

    CountSpin = Named(new QSpinBox(this), "CountSpin", QStringLiteral("Число вариантов"));
    CountSpin->setRange(MinVariantCount, MaxVariantCount);
    CountSpin->setValue(DefaultVariantCount);

    SeedSpin = Named(new QSpinBox(this), "SeedSpin", QStringLiteral("Число набора"));
    // The range has to come before the value: a new spin box holds 0 to 99 and would cut a
    // six-digit seed to 99. QSpinBox works in int, so MaxSeed must fit in one.
    SeedSpin->setRange(static_cast<int>(MinSeed), static_cast<int>(MaxSeed));
    SeedSpin->setValue(FreshSeed());
    NewSeedButton
        = Named(new QPushButton(QStringLiteral("Новый набор"), this), "NewSeedButton", QStringLiteral("Новый набор"));
    // Broken by hand: a label that wraps itself gets too much height in a form.
    SeedNote = Named(new QLabel(QStringLiteral("То же число набора дает тот же набор вариантов: запишите его,\n"
                                               "чтобы напечатать набор снова. С тем же числом набор на вариант\n"
                                               "больше добавит карточку для опоздавшего, не меняя остальных."),
                         this),
        "SeedNote", QStringLiteral("О числе набора"));

    CardsCheck = Named(new QCheckBox(QStringLiteral("Карточки"), this), "CardsCheck", QStringLiteral("Карточки"));
    KeyCheck = Named(new QCheckBox(QStringLiteral("Ответы"), this), "KeyCheck", QStringLiteral("Ответы"));
    ReferenceCheck = Named(
        new QCheckBox(QStringLiteral("Справочный лист"), this), "ReferenceCheck", QStringLiteral("Справочный лист"));
    // Checked before toggled is connected, so PartsChanged does not run; the buttons it controls
    // start enabled, which agrees with three checked parts.
    for (QCheckBox* part : { CardsCheck, KeyCheck, ReferenceCheck })
        part->setChecked(true);
    AnswersCheck = Named(new QCheckBox(QStringLiteral("Сохранять рядом ответы в CSV"), this), "AnswersCheck",
        QStringLiteral("Сохранять рядом ответы в CSV"));
    // Not one of the PrintParts: only SaveTo reads this box, and it has no effect on the preview
    // or the printer.
    AnswersCheck->setChecked(true);

    PreviewButton
        = Named(new QPushButton(QStringLiteral("Просмотр"), this), "PreviewButton", QStringLiteral("Просмотр"));
    SavePdfButton = Named(
        new QPushButton(QStringLiteral("Сохранить PDF…"), this), "SavePdfButton", QStringLiteral("Сохранить PDF"));
    AnswersButton = Named(new QPushButton(QStringLiteral("Сохранить ответы…"), this), "AnswersButton",
        QStringLiteral("Сохранить ответы"));
    AnswersButton->setToolTip(QStringLiteral("Ответы для журнала: книга Excel (.xlsx) или CSV"));
    MoodleButton = Named(
        new QPushButton(QStringLiteral("Экспорт в Moodle…"), this), "MoodleButton", QStringLiteral("Экспорт в Moodle"));
    PrintButton = Named(new QPushButton(QStringLiteral("Печать…"), this), "PrintButton", QStringLiteral("Печать"));
    // The files it saves are suggested where the window's are.
    ListenBox = new ListeningPanel(
        speechSample,
        [this](const QString& title, const QString& name, const QStringList& filters) {
            // Sharing AskSavePath also gives the panel's files a missing extension; the path
            // returned is empty after a cancel.
            return AskSavePath(title, name, filters);
        },
        this);

    CloseButton = Named(new QPushButton(QStringLiteral("Закрыть"), this), "CloseButton", QStringLiteral("Закрыть"));
    StatusLabel = Named(new QLabel(this), "StatusLabel", QStringLiteral("Состояние"));
    StatusLabel->setWordWrap(true);
    // The format is fixed, not detected, so everything put in this label is read as markup. Plain
    // text has to be escaped on its way in, as Tell and Unbroken do.
    StatusLabel->setTextFormat(Qt::RichText);
    // The status line wraps between the paths it shows and never widens the window.
    StatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the folder and two files' names, so that the window does not jump when it shows them.
    StatusLabel->setMinimumHeight(3 * StatusLabel->fontMetrics().lineSpacing());

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ClassListButton);
    listRow->addWidget(ClearClassListButton);
    // The stretch takes the spare width, so the controls before it keep their own size at the
    // left. The rows below do the same.
    listRow->addStretch();
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(CountSpin);
    countRow->addStretch();
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(SeedSpin);
    seedRow->addWidget(NewSeedButton);
    seedRow->addStretch();
    auto* partsRow = new QHBoxLayout;
    partsRow->addWidget(CardsCheck);
    partsRow->addWidget(KeyCheck);
    partsRow->addWidget(ReferenceCheck);
    partsRow->addStretch();
    auto* form = new QFormLayout;
    // Given a single widget, the form makes the label and ties its shortcut to the field. It
    // cannot do that for a row that is a layout, so those rows bring a RowLabel with its buddy.
    form->addRow(QStringLiteral("&Группа:"), GroupEdit);
    form->addRow(RowLabel(QStringLiteral("&Список группы:"), ClassListButton, this), listRow);
    form->addRow(QString(), ClassListLabel);
    form->addRow(RowLabel(QStringLiteral("&Число вариантов:"), CountSpin, this), countRow);
    // Both number rows begin with "Число", so this one puts its shortcut on "н"; two labels with
    // the same letter would compete for the key.
    form->addRow(RowLabel(QStringLiteral("Число &набора:"), SeedSpin, this), seedRow);
    form->addRow(QString(), SeedNote);
    form->addRow(QStringLiteral("Печатать:"), partsRow);
    form->addRow(QString(), AnswersCheck);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PreviewButton);
    buttons->addWidget(SavePdfButton);
    buttons->addWidget(AnswersButton);
    buttons->addWidget(MoodleButton);
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    // A longer message than the room made for it makes the window taller.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addLayout(form);
    layout->addWidget(ListenBox);
    layout->addWidget(StatusLabel);
    layout->addLayout(buttons);

    connect(ClassListButton, &QPushButton::clicked, this, &WorkbookDialog::ClassListClick);
    connect(ClearClassListButton, &QPushButton::clicked, this, &WorkbookDialog::ClearClassListClick);
    connect(NewSeedButton, &QPushButton::clicked, this, &WorkbookDialog::NewSeedClick);
    // One slot serves the three boxes: it reads them all again through CurrentParts, so the state
    // that toggled carries is not needed.
    for (QCheckBox* part : { CardsCheck, KeyCheck, ReferenceCheck })
        connect(part, &QCheckBox::toggled, this, &WorkbookDialog::PartsChanged);
    connect(PreviewButton, &QPushButton::clicked, this, &WorkbookDialog::PreviewClick);
    connect(SavePdfButton, &QPushButton::clicked, this, &WorkbookDialog::SavePdfClick);
    connect(AnswersButton, &QPushButton::clicked, this, &WorkbookDialog::AnswersClick);
    connect(MoodleButton, &QPushButton::clicked, this, &WorkbookDialog::MoodleClick);
    connect(PrintButton, &QPushButton::clicked, this, &WorkbookDialog::PrintClick);
    // ShowSaved takes a list, hence the lambda. Going through it also makes the folder of the
    // panel's file the next one suggested.
    connect(ListenBox, &ListeningPanel::Saved, this, [this](const QString& path) { ShowSaved({ path }); });
    connect(ListenBox, &ListeningPanel::Failed, this, &WorkbookDialog::Failed);
    connect(ListenBox, &ListeningPanel::Told, this, &WorkbookDialog::Tell);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to the label, the clear button and the spin box made above.
    // With no students yet it shows the text for a missing list and disables the clear button.
    ShowClassList();
}

VariantSet WorkbookDialog::CurrentSet() const
{
    // The set is not stored: each action makes it again from the fields, and the seed brings back
    // the same variants. While a class list is loaded, CountSpin is locked to its length, so the
    // count agrees with m_students.
    return MakeVariantSet(CountSpin->value(), static_cast<std::uint32_t>(SeedSpin->value()),
        NormalizedGroup(GroupEdit->text()), m_students);
}

PrintParts WorkbookDialog::CurrentParts() const
{
    return { CardsCheck->isChecked(), KeyCheck->isChecked(), ReferenceCheck->isChecked() };
}

QString WorkbookDialog::LoadClassList(const QString& path)
{
    const ClassList list = ReadClassList(path);
    if (!list.Problem.isEmpty())
        return Failed(list.Problem);
    // Reached only when the file was read without a problem, so a failed load leaves the names and
    // the file name as they were. The two must change together, since ShowClassList shows them in
    // one sentence.
    m_students = StudentNames(list);
    m_classListName = QFileInfo(path).fileName();
    ShowClassList();
    // An earlier error no longer holds; a name that repeats is worth a look, without a box to answer.
    Tell(list.Warning);
    return QString();
}

QString WorkbookDialog::SaveTo(const QString& path)
{
    // GroupProblemShown has already shown the message, so it is returned as it is; passing it to
    // Failed would open a second box.
    if (const QString problem = GroupProblemShown(); !problem.isEmpty())
        return problem;
    // Made once and handed to both writers, so the PDF and the answers beside it describe the same
    // variants.
    const VariantSet set = CurrentSet();
    QString message = WriteVariantPdf(set, path, CurrentParts());
    QStringList saved { path };
    if (message.isEmpty() && AnswersCheck->isChecked()) {
        const QFileInfo pdf(path);
        // completeBaseName drops only the last suffix: "набор.v2.pdf" gives "набор.v2-ответы.csv",
        // where baseName would have kept just "набор". The file lands in the PDF's own folder,
        // which ShowSaved relies on.
        const QString csv = pdf.dir().filePath(pdf.completeBaseName() + QStringLiteral("-ответы.csv"));
        message = WriteAnswers(set, csv);
        saved << csv;
    }
    if (!message.isEmpty())
        return Failed(message);
    ShowSaved(saved);
    return QString();
}

QString WorkbookDialog::SaveAnswersTo(const QString& path)
{
    // The path is passed on unchanged because its ending decides between a workbook and CSV.
    return SaveSet(path, WriteAnswers);
}

QString WorkbookDialog::ExportMoodleTo(const QString& path)
{
    return SaveSet(path, WriteMoodleXml);
}

QString WorkbookDialog::SaveSet(const QString& path, QString (*write)(const VariantSet&, const QString&))
{
    if (const QString problem = GroupProblemShown(); !problem.isEmpty())
        return problem;
    // A writer must return an empty string on success and a message for the teacher otherwise. It
    // is a plain function pointer, so a lambda that captures something does not fit here.
    const QString message = write(CurrentSet(), path);
    if (!message.isEmpty())
        return Failed(message);
    ShowSaved({ path });
    return QString();
}

void WorkbookDialog::ClassListClick()
{
    // The question opens in the folder of the last saved file. Choosing a list does not change
    // m_folder; only ShowSaved does.
    const QString path
        = QFileDialog::getOpenFileName(this, QStringLiteral("Список группы: по одному студенту в строке"),
            m_folder.isEmpty() ? QDir::homePath() : m_folder, QStringLiteral("Текст (*.txt *.csv);;Все файлы (*)"));
    // An empty path means a cancel. The returned message can be dropped, as LoadClassList has
    // shown it already.
    if (!path.isEmpty())
        LoadClassList(path);
}

void WorkbookDialog::ClearClassListClick()
{
    // The count stays at the length of the list just removed: after a list of 25, CountSpin still
    // says 25 and can be edited again.
    m_students.clear();
    m_classListName.clear();
    ShowClassList();
}

void WorkbookDialog::NewSeedClick()
{
    const int previous = SeedSpin->value();
    int seed = FreshSeed();
    // A draw may hit the present seed, and then the button would seem to do nothing, so it draws
    // until the number differs.
    while (seed == previous)
        seed = FreshSeed();
    SeedSpin->setValue(seed);
}

void WorkbookDialog::PartsChanged()
{
    // The answers and Moodle buttons are left out because their files are written from the set
    // alone, whatever parts are checked.
    const bool any = CurrentParts().Any();
    for (QPushButton* button : { PreviewButton, SavePdfButton, PrintButton })
        button->setEnabled(any);
}

void WorkbookDialog::PreviewClick()
{
    if (!GroupProblemShown().isEmpty())
        return;
    // The preview may ask for its pages many times, for example after a change of page setup; this
    // one document answers each request with the same set.
    const WorkbookDocument document(CurrentSet(), CurrentParts());
    // Declared before the preview, which keeps a pointer to it and therefore has to be destroyed
    // first.
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PreviewDialog"));
    preview.setWindowTitle(QStringLiteral("Просмотр набора вариантов"));
    // Capturing the local document by reference works because exec returns only when the preview
    // is closed, and paintRequested comes before that.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
        [&document](QPrinter* target) { document.Paint(*target); });
    preview.exec();
}

void WorkbookDialog::SavePdfClick()
{
    const QString path = AskSavePath(QStringLiteral("Сохранить набор вариантов"),
        SetFileName(QStringLiteral("варианты")), { QStringLiteral("PDF (*.pdf)") });
    if (!path.isEmpty())
        SaveTo(path);
}

void WorkbookDialog::AnswersClick()
{
    // A workbook first: a spreadsheet opens it with the combinations' leading zeros, in columns.
    const QString path = AskSavePath(QStringLiteral("Сохранить ответы"), SetFileName(QStringLiteral("ответы")),
        { QStringLiteral("Книга Excel (*.xlsx)"), QStringLiteral("CSV (*.csv)") });
    if (!path.isEmpty())
        SaveAnswersTo(path);
}

void WorkbookDialog::MoodleClick()
{
    const QString path = AskSavePath(QStringLiteral("Экспорт в Moodle"), SetFileName(QStringLiteral("moodle")),
        { QStringLiteral("Moodle XML (*.xml)") });
    if (!path.isEmpty())
        ExportMoodleTo(path);
}

void WorkbookDialog::PrintClick()
{
    if (!GroupProblemShown().isEmpty())
        return;
    // Paint takes its scale from the device's resolution, so the finer one sharpens the print
    // without changing any size in millimetres.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // PrintButton is disabled while no part is chosen, so false here means that the painter could
    // not begin or end on the printer.
    if (!WorkbookDocument(CurrentSet(), CurrentParts()).Paint(printer))
        Failed(QStringLiteral("Не удалось начать печать."));
}

void WorkbookDialog::done(int result)
{
    // The close button, Esc and the title bar all lead through QDialog::reject to done, so this
    // one override covers them. Closing hides the dialog but need not destroy the panel, so the
    // sound has to be stopped explicitly.
    ListenBox->Stop();
    QDialog::done(result);
}

QString WorkbookDialog::GroupProblemShown()
{
    // Checks the normalized name, the same form that CurrentSet and SetFileName use, not the raw
    // text of the field.
    const QString problem = GroupProblem(NormalizedGroup(GroupEdit->text()));
    return problem.isEmpty() ? QString() : Failed(problem);
}

void WorkbookDialog::ShowClassList()
{
    const bool listed = !m_students.isEmpty();
    // Cut in the middle to 200 pixels, so that the start of a long name and its extension both
    // stay visible.
    const QString file = QFontMetrics(ClassListLabel->font()).elidedText(m_classListName, Qt::ElideMiddle, 200);
    // Both places are filled in one pass, so a "%1" or "%2" inside a file name stays plain text.
    ClassListLabel->setText(listed ? QStringLiteral("В списке %1, файл %2.").arg(Students(m_students.size()), file)
                                   : QStringLiteral("Список не выбран: на карточках строки для ФИО и даты."));
    ClearClassListButton->setEnabled(listed);
    CountSpin->setEnabled(!listed);
    // One variant for each student. setValue works on a disabled spin box too, so the order of
    // these calls does not matter.
    if (listed)
        CountSpin->setValue(m_students.size());
}

void WorkbookDialog::ShowSaved(const QStringList& paths)
{
    // The list must not be empty. The first path's folder stands for all of them, since SaveTo
    // puts its second file beside the first.
    m_folder = QFileInfo(paths.first()).absolutePath();
    // The folder on a line of its own, shortened in the middle to fit it; then each file's name
    // whole on its own line; the full paths in the tip.
    const QString saved = QStringLiteral("Сохранено в папке ");
    const QFontMetrics metrics(StatusLabel->font());
    // The width left for the folder beside the fixed words, in pixels: a label of 600 with 140 of
    // words leaves 460. A label of 200 would leave 60, which is raised to 100 so that some of the
    // path can still be read.
    const int room = std::max(StatusLabel->contentsRect().width() - metrics.horizontalAdvance(saved + u':'), 100);
    QString text = Unbroken(
        saved + metrics.elidedText(QDir::toNativeSeparators(m_folder), Qt::ElideMiddle, room) + QStringLiteral(":"));
    QStringList shown;
    for (const QString& path : paths) {
        text += Unbroken(QStringLiteral("  ") + QFileInfo(path).fileName());
        shown << QDir::toNativeSeparators(path);
    }
    StatusLabel->setText(text);
    StatusLabel->setToolTip(shown.join(u'\n'));
}

void WorkbookDialog::Tell(const QString& message)
{
    // Not passed through Unbroken, so a long message may wrap. An empty one clears the line, as
    // after a class list without a warning.
    StatusLabel->setText(message.toHtmlEscaped());
    // Otherwise the paths of an earlier save would still pop up over a new message.
    StatusLabel->setToolTip(QString());
}

QString WorkbookDialog::Failed(const QString& message)
{
    // Shown in the status line first, because the box blocks until it is answered; the line keeps
    // the text afterwards.
    Tell(message);
    QMessageBox::warning(this, windowTitle(), message);
    return message;
}

QString WorkbookDialog::SetFileName(const QString& prefix) const
{
    // The group and the seed in the name tell one set's files from another's.
    return prefix + u'-'
        + FileNamePart(NormalizedGroup(GroupEdit->text()), static_cast<std::uint32_t>(SeedSpin->value()));
}

// The extension is cut out of the filter's text: "Книга Excel (*.xlsx)" gives "xlsx)" after "*.",
// then loses the bracket and gains the dot. So each filter must hold a single pattern and end with
// ")", and filters must not be empty.
QString WorkbookDialog::AskSavePath(const QString& title, const QString& name, const QStringList& filters)
{
    // ".pdf" of "PDF (*.pdf)".
    const auto extension
        = [](const QString& filter) { return u'.' + filter.section(QLatin1String("*."), 1).chopped(1); };
    // Suggested in the folder of the last file saved.
    const QString suggested
        = QDir(m_folder.isEmpty() ? QDir::homePath() : m_folder).filePath(name + extension(filters.first()));
    // Preselects the first type on the way in; on return it holds the type the teacher picked,
    // which the completion below uses.
    QString chosen = filters.first();
    QString path = QFileDialog::getSaveFileName(this, title, suggested, filters.join(QLatin1String(";;")), &chosen);
    // A name typed without an extension of its own gets the chosen type's.
    if (!path.isEmpty() && std::none_of(filters.begin(), filters.end(), [&](const QString& filter) {
            // Any offered extension counts, in either case, not just the chosen type's: "a.XLSX"
            // stays as it is with CSV selected, while "a.v2" becomes "a.v2.csv".
            return path.endsWith(extension(filter), Qt::CaseInsensitive);
        }))
        path += extension(chosen);
    return path;
}

} // namespace workbook
