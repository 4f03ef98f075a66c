// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/workbook_dialog.h"

#include "narration/clip_player.h"
#include "workbook/content/answers_csv.h"
#include "workbook/content/class_list.h"
#include "workbook/content/group_name.h"
#include "workbook/content/moodle_export.h"
#include "workbook/pdf_output.h"
#include "workbook/slider_scale.h"
#include "workbook/typography.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

using namespace workbook::content;

namespace workbook {

namespace {

template <typename Control> Control* Named(Control* control, const char* name, const QString& accessibleName)
{
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(accessibleName);
    return control;
}

// "1 студент", "3 студента", "25 студентов".
QString Students(int count)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("%1 студентов").arg(count);
    if (last == 1)
        return QStringLiteral("%1 студент").arg(count);
    if (last >= 2 && last <= 4)
        return QStringLiteral("%1 студента").arg(count);
    return QStringLiteral("%1 студентов").arg(count);
}

// A line of the status that is never broken: Qt's rich text keeps "white-space" only for whole
// paragraphs, and would break a file name at its hyphens.
QString Unbroken(const QString& text)
{
    return QStringLiteral("<p style=\"white-space:pre; margin:0\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// "−30 дБ", "+3 дБ, перегрузка": the level, and whether the sound overloads the coder there.
QString LevelText(int level, bool overloaded)
{
    const QString number = level > 0 ? QStringLiteral("+%1").arg(level) : PrintedNumber(level);
    return number + (overloaded ? QStringLiteral(" дБ, перегрузка") : QStringLiteral(" дБ"));
}

// A seed short enough to note down.
int FreshSeed()
{
    return static_cast<int>(QRandomGenerator::global()->bounded(100000, 1000000));
}

} // namespace

WorkbookDialog::WorkbookDialog(QWidget* parent, const QString& speechSample)
    : QDialog(parent)
    , m_speech(ReadSound(speechSample))
    , m_speechActivity(
          m_speech.Problem.isEmpty() ? MeasureActiveSpeech(m_speech.Samples, m_speech.Rate) : ActiveSpeech())
    , m_player(new narration::ClipPlayer(this))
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
    for (QCheckBox* part : { CardsCheck, KeyCheck, ReferenceCheck })
        part->setChecked(true);
    AnswersCheck = Named(new QCheckBox(QStringLiteral("Сохранять рядом ответы в CSV"), this), "AnswersCheck",
        QStringLiteral("Сохранять рядом ответы в CSV"));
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
    ListenBox = Named(new QGroupBox(QStringLiteral("Прослушать"), this), "ListenBox", QStringLiteral("Прослушать"));
    ALawRadio = Named(new QRadioButton(CoderTitle(Coder::ALaw), ListenBox), "ALawRadio", CoderTitle(Coder::ALaw));
    Uniform8Radio
        = Named(new QRadioButton(CoderTitle(Coder::Uniform8), ListenBox), "Uniform8Radio", CoderTitle(Coder::Uniform8));
    Uniform12Radio = Named(
        new QRadioButton(CoderTitle(Coder::Uniform12), ListenBox), "Uniform12Radio", CoderTitle(Coder::Uniform12));
    CoderGroup = new QButtonGroup(this);
    CoderGroup->addButton(ALawRadio, int(Coder::ALaw));
    CoderGroup->addButton(Uniform8Radio, int(Coder::Uniform8));
    CoderGroup->addButton(Uniform12Radio, int(Coder::Uniform12));
    ALawRadio->setChecked(true);
    LevelSlider = Named(new QSlider(Qt::Horizontal, ListenBox), "LevelSlider", QStringLiteral("Уровень"));
    LevelSlider->setRange(MinListenLevelDb, MaxListenLevelDb);
    LevelSlider->setValue(DefaultListenLevelDb);
    LevelSlider->setTickPosition(QSlider::TicksBelow);
    LevelSlider->setTickInterval(10);
    LevelSlider->setToolTip(QStringLiteral("Активный уровень речи (МСЭ-Т P.56) относительно мощности синусоиды, "
                                           "пики которой доходят до порога перегрузки кодера"));
    LevelScale = Named(
        new SliderScale(LevelSlider, &PrintedNumber, ListenBox), "LevelScale", QStringLiteral("Шкала уровня, дБ"));
    LevelLabel = Named(new QLabel(ListenBox), "LevelLabel", QStringLiteral("Уровень"));
    // Room for the widest value, so that the slider does not move as it changes.
    int widestLevel = 0;
    for (int level = MinListenLevelDb; level <= MaxListenLevelDb; ++level)
        widestLevel = std::max(widestLevel, LevelLabel->fontMetrics().horizontalAdvance(LevelText(level, true)));
    LevelLabel->setMinimumWidth(widestLevel);
    PlayButton = Named(
        new QPushButton(QStringLiteral("Воспроизвести"), ListenBox), "PlayButton", QStringLiteral("Воспроизвести"));
    // Sized for "Воспроизвести", the longer of its two texts, it keeps its size when it changes.
    PlayButton->setMinimumWidth(PlayButton->sizeHint().width());
    SaveSoundButton = Named(new QPushButton(QStringLiteral("Сохранить WAV…"), ListenBox), "SaveSoundButton",
        QStringLiteral("Сохранить WAV"));
    SnrLabel = Named(new QLabel(ListenBox), "SnrLabel", QStringLiteral("Отношение сигнал/шум квантования"));
    SnrLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SnrLabel->setToolTip(QStringLiteral("Отношение сигнал/шум квантования на звучащей речи, без пауз"));
    // Broken by hand, as the note on the seed.
    ListenNote = Named(new QLabel(QStringLiteral("Средняя фраза образца сказана на 30 дБ тише. При низком уровне\n"
                                                 "грубый кодер передает ее всего несколькими ступенями, и вместо\n"
                                                 "нее слышно жужжание. Уровень — активный уровень речи: 0 дБ —\n"
                                                 "у синусоиды с пиками на пороге перегрузки, как на справочном\n"
                                                 "листе; пики речи доходят до порога уже около −20 дБ."),
                           ListenBox),
        "ListenNote", QStringLiteral("Что слышно"));

    CloseButton = Named(new QPushButton(QStringLiteral("Закрыть"), this), "CloseButton", QStringLiteral("Закрыть"));
    StatusLabel = Named(new QLabel(this), "StatusLabel", QStringLiteral("Состояние"));
    StatusLabel->setWordWrap(true);
    StatusLabel->setTextFormat(Qt::RichText);
    // The status line wraps between the paths it shows and never widens the window.
    StatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the folder and two files' names, so that the window does not jump when it shows them.
    StatusLabel->setMinimumHeight(3 * StatusLabel->fontMetrics().lineSpacing());

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ClassListButton);
    listRow->addWidget(ClearClassListButton);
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
    // Rows of more than one control name theirs with a label of their own, for the shortcut.
    const auto rowLabel = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Группа:"), GroupEdit);
    form->addRow(rowLabel(QStringLiteral("&Список группы:"), ClassListButton), listRow);
    form->addRow(QString(), ClassListLabel);
    form->addRow(rowLabel(QStringLiteral("&Число вариантов:"), CountSpin), countRow);
    form->addRow(rowLabel(QStringLiteral("Число &набора:"), SeedSpin), seedRow);
    form->addRow(QString(), SeedNote);
    form->addRow(QStringLiteral("Печатать:"), partsRow);
    form->addRow(QString(), AnswersCheck);
    auto* coderRow = new QHBoxLayout;
    for (QRadioButton* coder : { ALawRadio, Uniform8Radio, Uniform12Radio })
        coderRow->addWidget(coder);
    coderRow->addStretch();
    // The numbers under the slider reach past its ends, so that the slider stands in by as much.
    auto* sliderRow = new QHBoxLayout;
    sliderRow->setContentsMargins(LevelScale->Overhang(), 0, LevelScale->Overhang(), 0);
    sliderRow->addWidget(LevelSlider);
    auto* levelGrid = new QGridLayout;
    levelGrid->setVerticalSpacing(0);
    levelGrid->addLayout(sliderRow, 0, 0);
    levelGrid->addWidget(LevelLabel, 0, 1);
    levelGrid->addWidget(LevelScale, 1, 0);
    levelGrid->setColumnStretch(0, 1);
    auto* playRow = new QHBoxLayout;
    playRow->addWidget(PlayButton);
    playRow->addWidget(SaveSoundButton);
    playRow->addWidget(SnrLabel, 1);
    auto* listenForm = new QFormLayout(ListenBox);
    listenForm->addRow(rowLabel(QStringLiteral("&Кодер:"), ALawRadio), coderRow);
    listenForm->addRow(rowLabel(QStringLiteral("&Уровень:"), LevelSlider), levelGrid);
    listenForm->addRow(QString(), playRow);
    listenForm->addRow(QString(), ListenNote);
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
    for (QCheckBox* part : { CardsCheck, KeyCheck, ReferenceCheck })
        connect(part, &QCheckBox::toggled, this, &WorkbookDialog::PartsChanged);
    connect(PreviewButton, &QPushButton::clicked, this, &WorkbookDialog::PreviewClick);
    connect(SavePdfButton, &QPushButton::clicked, this, &WorkbookDialog::SavePdfClick);
    connect(AnswersButton, &QPushButton::clicked, this, &WorkbookDialog::AnswersClick);
    connect(MoodleButton, &QPushButton::clicked, this, &WorkbookDialog::MoodleClick);
    connect(PrintButton, &QPushButton::clicked, this, &WorkbookDialog::PrintClick);
    connect(CoderGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ListenChoiceChanged();
    });
    connect(LevelSlider, &QSlider::valueChanged, this, &WorkbookDialog::ListenChoiceChanged);
    connect(PlayButton, &QPushButton::clicked, this, &WorkbookDialog::PlayClick);
    connect(SaveSoundButton, &QPushButton::clicked, this, &WorkbookDialog::SaveSoundClick);
    connect(m_player, &narration::ClipPlayer::PlaybackEnded, this, &WorkbookDialog::PlaybackOver);
    connect(m_player, &narration::ClipPlayer::PlaybackFailed, this, &WorkbookDialog::PlaybackFailed);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    ShowClassList();
    PlayButton->setEnabled(m_speech.Problem.isEmpty());
    SaveSoundButton->setEnabled(m_speech.Problem.isEmpty());
    ListenChoiceChanged();
}

VariantSet WorkbookDialog::CurrentSet() const
{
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
    m_students = list.Names;
    m_classListName = QFileInfo(path).fileName();
    ShowClassList();
    // An earlier error no longer holds; a name that repeats is worth a look, without a box to answer.
    StatusLabel->setText(list.Warning.toHtmlEscaped());
    StatusLabel->setToolTip(QString());
    return QString();
}

QString WorkbookDialog::SaveTo(const QString& path)
{
    if (const QString problem = GroupProblemShown(); !problem.isEmpty())
        return problem;
    const VariantSet set = CurrentSet();
    QString message = WriteVariantPdf(set, path, CurrentParts());
    QStringList saved { path };
    if (message.isEmpty() && AnswersCheck->isChecked()) {
        const QFileInfo pdf(path);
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
    const QString message = write(CurrentSet(), path);
    if (!message.isEmpty())
        return Failed(message);
    ShowSaved({ path });
    return QString();
}

void WorkbookDialog::ClassListClick()
{
    const QString path
        = QFileDialog::getOpenFileName(this, QStringLiteral("Список группы: по одному студенту в строке"),
            m_folder.isEmpty() ? QDir::homePath() : m_folder, QStringLiteral("Текст (*.txt *.csv);;Все файлы (*)"));
    if (!path.isEmpty())
        LoadClassList(path);
}

void WorkbookDialog::ClearClassListClick()
{
    m_students.clear();
    m_classListName.clear();
    ShowClassList();
}

void WorkbookDialog::NewSeedClick()
{
    const int previous = SeedSpin->value();
    int seed = FreshSeed();
    while (seed == previous)
        seed = FreshSeed();
    SeedSpin->setValue(seed);
}

void WorkbookDialog::PartsChanged()
{
    const bool any = CurrentParts().Any();
    for (QPushButton* button : { PreviewButton, SavePdfButton, PrintButton })
        button->setEnabled(any);
}

void WorkbookDialog::PreviewClick()
{
    if (!GroupProblemShown().isEmpty())
        return;
    const WorkbookDocument document(CurrentSet(), CurrentParts());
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
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!WorkbookDocument(CurrentSet(), CurrentParts()).Paint(printer))
        Failed(QStringLiteral("Не удалось начать печать."));
}

Coder WorkbookDialog::CurrentCoder() const
{
    return Coder(CoderGroup->checkedId());
}

int WorkbookDialog::CurrentLevelDb() const
{
    return LevelSlider->value();
}

QString WorkbookDialog::SaveSoundTo(const QString& path)
{
    if (!m_speech.Problem.isEmpty())
        return Failed(m_speech.Problem);
    const QString message = WriteSound(ChosenSound().Samples, m_speech.Rate, path);
    if (!message.isEmpty())
        return Failed(message);
    ShowSaved({ path });
    return QString();
}

void WorkbookDialog::done(int result)
{
    m_player->Stop();
    ShowPlaying(false);
    QDialog::done(result);
}

void WorkbookDialog::ListenChoiceChanged()
{
    // What sounds is always what the controls show: a new choice stops the sound of the last.
    if (m_playing) {
        m_player->Stop();
        ShowPlaying(false);
    }
    const int level = CurrentLevelDb();
    if (!m_speech.Problem.isEmpty()) {
        LevelLabel->setText(LevelText(level, false));
        // Short, so that a long path does not widen the window; the problem itself in the tip.
        SnrLabel->setText(QStringLiteral("Образец речи недоступен"));
        SnrLabel->setToolTip(m_speech.Problem);
        return;
    }
    // A few seconds of speech are coded in a moment, so the figures follow the slider.
    const CodedSound coded = ChosenSound();
    LevelLabel->setText(LevelText(level, coded.Overloaded));
    SnrLabel->setText(FormatSnr(coded.SnrDb).replace(u'-', MinusSign));
}

void WorkbookDialog::PlayClick()
{
    if (m_playing) {
        m_player->Stop();
        ShowPlaying(false);
        return;
    }
    CodedSound coded = ChosenSound();
    m_player->PlaySamples(std::move(coded.Samples), m_speech.Rate, 1, SoundTitle(CurrentCoder(), CurrentLevelDb()));
    ShowPlaying(true);
}

void WorkbookDialog::SaveSoundClick()
{
    const QString path = AskSavePath(QStringLiteral("Сохранить звук"), SoundTitle(CurrentCoder(), CurrentLevelDb()),
        { QStringLiteral("Звук WAV (*.wav)") });
    if (!path.isEmpty())
        SaveSoundTo(path);
}

void WorkbookDialog::PlaybackOver()
{
    ShowPlaying(false);
}

void WorkbookDialog::PlaybackFailed()
{
    ShowPlaying(false);
    // Told in the status line alone: the sound failed on its own, not at a click.
    StatusLabel->setText(NotPlayedText().toHtmlEscaped());
    StatusLabel->setToolTip(QString());
}

void WorkbookDialog::ShowPlaying(bool playing)
{
    m_playing = playing;
    const QString text = playing ? QStringLiteral("Остановить") : QStringLiteral("Воспроизвести");
    PlayButton->setText(text);
    PlayButton->setAccessibleName(text);
}

QString WorkbookDialog::GroupProblemShown()
{
    const QString problem = GroupProblem(NormalizedGroup(GroupEdit->text()));
    return problem.isEmpty() ? QString() : Failed(problem);
}

void WorkbookDialog::ShowClassList()
{
    const bool listed = !m_students.isEmpty();
    const QString file = QFontMetrics(ClassListLabel->font()).elidedText(m_classListName, Qt::ElideMiddle, 200);
    ClassListLabel->setText(listed ? QStringLiteral("В списке %1, файл %2.").arg(Students(m_students.size()), file)
                                   : QStringLiteral("Список не выбран: на карточках строки для ФИО и даты."));
    ClearClassListButton->setEnabled(listed);
    CountSpin->setEnabled(!listed);
    if (listed)
        CountSpin->setValue(m_students.size());
}

void WorkbookDialog::ShowSaved(const QStringList& paths)
{
    m_folder = QFileInfo(paths.first()).absolutePath();
    // The folder on a line of its own, shortened in the middle to fit it; then each file's name
    // whole on its own line; the full paths in the tip.
    const QString saved = QStringLiteral("Сохранено в папке ");
    const QFontMetrics metrics(StatusLabel->font());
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

QString WorkbookDialog::Failed(const QString& message)
{
    StatusLabel->setText(message.toHtmlEscaped());
    StatusLabel->setToolTip(QString());
    QMessageBox::warning(this, windowTitle(), message);
    return message;
}

CodedSound WorkbookDialog::ChosenSound() const
{
    return CodeThrough(m_speech.Samples, m_speechActivity, CurrentCoder(), CurrentLevelDb());
}

QString WorkbookDialog::SetFileName(const QString& prefix) const
{
    // The group and the seed in the name tell one set's files from another's.
    return prefix + u'-'
        + FileNamePart(NormalizedGroup(GroupEdit->text()), static_cast<std::uint32_t>(SeedSpin->value()));
}

QString WorkbookDialog::AskSavePath(const QString& title, const QString& name, const QStringList& filters)
{
    // ".pdf" of "PDF (*.pdf)".
    const auto extension
        = [](const QString& filter) { return u'.' + filter.section(QLatin1String("*."), 1).chopped(1); };
    // Suggested in the folder of the last file saved.
    const QString suggested
        = QDir(m_folder.isEmpty() ? QDir::homePath() : m_folder).filePath(name + extension(filters.first()));
    QString chosen = filters.first();
    QString path = QFileDialog::getSaveFileName(this, title, suggested, filters.join(QLatin1String(";;")), &chosen);
    // A name typed without an extension of its own gets the chosen type's.
    if (!path.isEmpty() && std::none_of(filters.begin(), filters.end(), [&](const QString& filter) {
            return path.endsWith(extension(filter), Qt::CaseInsensitive);
        }))
        path += extension(chosen);
    return path;
}

} // namespace workbook
