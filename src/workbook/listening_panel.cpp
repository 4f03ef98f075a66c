// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/listening_panel.h"

#include "narration/clip_player.h"
#include "workbook/content/workbook_limits.h"
#include "workbook/slider_scale.h"
#include "workbook/typography.h"
#include "workbook/window_controls.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>

using namespace workbook::content;

namespace workbook {

namespace {

// "−30 дБ", "+3 дБ, перегрузка": the level, and whether the sound overloads the coder there.
QString LevelText(int level, bool overloaded)
{
    // Only a level above zero gets a plus here; zero and negative levels take whatever form
    // PrintedNumber gives them.
    const QString number = level > 0 ? QStringLiteral("+%1").arg(level) : PrintedNumber(level);
    return number + (overloaded ? QStringLiteral(" дБ, перегрузка") : QStringLiteral(" дБ"));
}

} // namespace

// The sample is read and its active speech measured once, here, and each later choice of coder or
// level works from these. m_speechActivity reads m_speech, so m_speech has to be declared before
// it in the class. A sample that could not be read gets an empty ActiveSpeech, and the panel is
// still built.
ListeningPanel::ListeningPanel(const QString& speechSample, SavePathAsker askSavePath, QWidget* parent)
    : QGroupBox(QStringLiteral("Прослушать"), parent)
    , m_askSavePath(std::move(askSavePath))
    , m_speech(ReadSound(speechSample))
    , m_speechActivity(
          m_speech.Problem.isEmpty() ? MeasureActiveSpeech(m_speech.Samples, m_speech.Rate) : ActiveSpeech())
    , m_player(new narration::ClipPlayer(this))
{
    Named(this, "ListenBox", QStringLiteral("Прослушать"));
    ALawRadio = Named(new QRadioButton(CoderTitle(Coder::ALaw), this), "ALawRadio", CoderTitle(Coder::ALaw));
    Uniform8Radio
        = Named(new QRadioButton(CoderTitle(Coder::Uniform8), this), "Uniform8Radio", CoderTitle(Coder::Uniform8));
    Uniform12Radio
        = Named(new QRadioButton(CoderTitle(Coder::Uniform12), this), "Uniform12Radio", CoderTitle(Coder::Uniform12));
    CoderGroup = new QButtonGroup(this);
    // Each button's id is its Coder value, which CurrentCoder casts back.
    CoderGroup->addButton(ALawRadio, int(Coder::ALaw));
    CoderGroup->addButton(Uniform8Radio, int(Coder::Uniform8));
    CoderGroup->addButton(Uniform12Radio, int(Coder::Uniform12));
    // The starting coder and level are set before the signals are connected, so ChoiceChanged does
    // not run while the labels it fills are still missing.
    ALawRadio->setChecked(true);
    LevelSlider = Named(new QSlider(Qt::Horizontal, this), "LevelSlider", QStringLiteral("Уровень"));
    // The range comes before the value: a new slider runs from 0 to 99 and would clamp -30 to 0.
    LevelSlider->setRange(MinListenLevelDb, MaxListenLevelDb);
    LevelSlider->setValue(DefaultListenLevelDb);
    LevelSlider->setTickPosition(QSlider::TicksBelow);
    LevelSlider->setTickInterval(10);
    LevelSlider->setToolTip(QStringLiteral("Активный уровень речи (МСЭ-Т P.56) относительно мощности синусоиды, "
                                           "пики которой доходят до порога перегрузки кодера"));
    LevelScale
        = Named(new SliderScale(LevelSlider, &PrintedNumber, this), "LevelScale", QStringLiteral("Шкала уровня, дБ"));
    LevelLabel = Named(new QLabel(this), "LevelLabel", QStringLiteral("Уровень"));
    // Room for the widest value, so that the slider does not move as it changes.
    int widestLevel = 0;
    // Every level from -60 to 3 is tried with the overload note, the longer of the two endings,
    // since the widest number depends on the font.
    for (int level = MinListenLevelDb; level <= MaxListenLevelDb; ++level)
        widestLevel = std::max(widestLevel, LevelLabel->fontMetrics().horizontalAdvance(LevelText(level, true)));
    LevelLabel->setMinimumWidth(widestLevel);
    PlayButton
        = Named(new QPushButton(QStringLiteral("Воспроизвести"), this), "PlayButton", QStringLiteral("Воспроизвести"));
    // Sized for "Воспроизвести", the longer of its two texts, it keeps its size when it changes.
    PlayButton->setMinimumWidth(PlayButton->sizeHint().width());
    SaveSoundButton = Named(
        new QPushButton(QStringLiteral("Сохранить WAV…"), this), "SaveSoundButton", QStringLiteral("Сохранить WAV"));
    SnrLabel = Named(new QLabel(this), "SnrLabel", QStringLiteral("Отношение сигнал/шум квантования"));
    SnrLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SnrLabel->setToolTip(QStringLiteral("Отношение сигнал/шум квантования на звучащей речи, без пауз"));
    // Broken by hand: a label that wraps itself gets too much height in a form.
    ListenNote = Named(new QLabel(QStringLiteral("Средняя фраза образца сказана на 30 дБ тише. При низком уровне\n"
                                                 "грубый кодер передает ее всего несколькими ступенями, и вместо\n"
                                                 "нее слышно жужжание. Уровень — активный уровень речи: 0 дБ —\n"
                                                 "у синусоиды с пиками на пороге перегрузки, как на справочном\n"
                                                 "листе; пики речи доходят до порога уже около −20 дБ."),
                           this),
        "ListenNote", QStringLiteral("Что слышно"));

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
    auto* form = new QFormLayout(this);
    form->addRow(RowLabel(QStringLiteral("&Кодер:"), ALawRadio, this), coderRow);
    form->addRow(RowLabel(QStringLiteral("&Уровень:"), LevelSlider, this), levelGrid);
    form->addRow(QString(), playRow);
    form->addRow(QString(), ListenNote);

    // A switch of coder toggles two buttons, the old one off and the new one on. Taking only the
    // checked one gives a single ChoiceChanged, at a time when the new coder is already set.
    connect(CoderGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ChoiceChanged();
    });
    connect(LevelSlider, &QSlider::valueChanged, this, &ListeningPanel::ChoiceChanged);
    connect(PlayButton, &QPushButton::clicked, this, &ListeningPanel::PlayClick);
    connect(SaveSoundButton, &QPushButton::clicked, this, &ListeningPanel::SaveSoundClick);
    // When the sound ends by itself the button goes back to its first text, as it does after a
    // stop or a failure.
    connect(m_player, &narration::ClipPlayer::PlaybackEnded, this, [this] { ShowPlaying(false); });
    connect(m_player, &narration::ClipPlayer::PlaybackFailed, this, [this] {
        ShowPlaying(false);
        Q_EMIT Told(NotPlayedText());
    });
    // Without a readable sample there is nothing to play or save, so both buttons stay off; the
    // coder and level controls still work.
    PlayButton->setEnabled(m_speech.Problem.isEmpty());
    SaveSoundButton->setEnabled(m_speech.Problem.isEmpty());
    // Fills the level and the ratio for the starting choice. It comes last because it needs the
    // widgets made above.
    ChoiceChanged();
}

Coder ListeningPanel::CurrentCoder() const
{
    // The group is exclusive and has a button checked from the start, so a click cannot leave it
    // without a choice and checkedId gives a valid coder.
    return Coder(CoderGroup->checkedId());
}

int ListeningPanel::CurrentLevelDb() const
{
    return LevelSlider->value();
}

QString ListeningPanel::SaveSoundTo(const QString& path)
{
    // The sample's own problem counts as a failed save and nothing is written. Either way one
    // signal goes out, Failed with the message or Saved with the path, and the returned text is
    // empty only on success.
    QString message = m_speech.Problem;
    if (message.isEmpty())
        message = WriteSound(ChosenSound().Samples, m_speech.Rate, path);
    if (!message.isEmpty()) {
        Q_EMIT Failed(message);
        return message;
    }
    Q_EMIT Saved(path);
    return QString();
}

void ListeningPanel::Stop()
{
    // The button is put back here directly, without waiting for a signal from the player.
    m_player->Stop();
    ShowPlaying(false);
}

void ListeningPanel::ChoiceChanged()
{
    // What sounds is always what the controls show: a new choice stops the sound of the last.
    if (m_playing)
        Stop();
    const int level = CurrentLevelDb();
    // With no sample nothing is coded, so the level is shown without an overload note.
    if (!m_speech.Problem.isEmpty()) {
        LevelLabel->setText(LevelText(level, false));
        // Short, so that a long path does not widen the window; the problem itself in the tip.
        SnrLabel->setText(QStringLiteral("Образец речи недоступен"));
        SnrLabel->setToolTip(m_speech.Problem);
        return;
    }
    // A few seconds of speech are coded in a moment, so the figures follow the slider.
    const CodedSound coded = ChosenSound();
    // The overload note and the ratio come from the same coded sound, so the two labels cannot
    // disagree.
    LevelLabel->setText(LevelText(level, coded.Overloaded));
    SnrLabel->setText(FormatSnr(coded.SnrDb).replace(u'-', MinusSign));
}

void ListeningPanel::PlayClick()
{
    // One button both starts and stops, and m_playing tells which of the two a click means.
    if (m_playing) {
        Stop();
        return;
    }
    // The sound is coded anew from the controls, and its samples are moved to the player, since
    // this copy is not needed afterwards.
    CodedSound coded = ChosenSound();
    m_player->PlaySamples(std::move(coded.Samples), m_speech.Rate, 1, SoundTitle(CurrentCoder(), CurrentLevelDb()));
    ShowPlaying(true);
}

void ListeningPanel::SaveSoundClick()
{
    const QString path = m_askSavePath(QStringLiteral("Сохранить звук"), SoundTitle(CurrentCoder(), CurrentLevelDb()),
        { QStringLiteral("Звук WAV (*.wav)") });
    // An empty path means that no file was chosen, and nothing is saved or reported. The result of
    // SaveSoundTo can be dropped, because its signals carry the outcome.
    if (!path.isEmpty())
        SaveSoundTo(path);
}

void ListeningPanel::ShowPlaying(bool playing)
{
    // The flag and the button's text change together here, so the button offers what a click will
    // do. The accessible name follows the text, or a screen reader would go on reading the old
    // one.
    m_playing = playing;
    const QString text = playing ? QStringLiteral("Остановить") : QStringLiteral("Воспроизвести");
    PlayButton->setText(text);
    PlayButton->setAccessibleName(text);
}

CodedSound ListeningPanel::ChosenSound() const
{
    // Starts from the sample as it was read, not from the last result, so repeated changes of
    // coder or level do not add up.
    return CodeThrough(m_speech.Samples, m_speechActivity, CurrentCoder(), CurrentLevelDb());
}

} // namespace workbook
