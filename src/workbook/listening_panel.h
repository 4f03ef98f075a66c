// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

#include "workbook/content/listening.h"
#include "workbook/content/sound_file.h"

#include <QGroupBox>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace narration {
class ClipPlayer;
}

namespace workbook {

class SliderScale;

// The window's section "Прослушать": the speech sample through a coder at a level, with the ОСШ of
// the choice, played and saved as WAV. It reads the sample once and plays through a clip player of
// its own; what the window shows of it (a file saved, a failure) it signals.
class ListeningPanel : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListeningPanel)

public:
    // Asks where to save a file named name, of one of the types filters ("Звук WAV (*.wav)"); empty
    // when the teacher cancels.
    using SavePathAsker = std::function<QString(const QString& title, const QString& name, const QStringList& filters)>;

    // speechSample: the sound to play; askSavePath: how "Сохранить WAV…" asks where to save it.
    ListeningPanel(const QString& speechSample, SavePathAsker askSavePath, QWidget* parent);

    // The coder and the level chosen.
    content::Coder CurrentCoder() const;
    int CurrentLevelDb() const;
    // Writes the sound of the coder and level chosen as a 16-bit WAV to path; empty on success,
    // else the message, which Failed has shown.
    QString SaveSoundTo(const QString& path);
    // Stops the sound, if it plays.
    void Stop();

Q_SIGNALS:
    // The sound was written to path.
    void Saved(const QString& path);
    // What a click came to, to be shown with a box to answer.
    void Failed(const QString& message);
    // The sound failed on its own, not at a click: to be told without a box.
    void Told(const QString& message);

private:
    void ChoiceChanged();
    void PlayClick();
    void SaveSoundClick();
    // The button and the flag follow whether the sound plays.
    void ShowPlaying(bool playing);
    // The speech through the coder at the level chosen.
    content::CodedSound ChosenSound() const;

    QRadioButton* ALawRadio;
    QRadioButton* Uniform8Radio;
    QRadioButton* Uniform12Radio;
    QButtonGroup* CoderGroup;
    QSlider* LevelSlider;
    SliderScale* LevelScale;
    QLabel* LevelLabel;
    QPushButton* PlayButton;
    QPushButton* SaveSoundButton;
    QLabel* SnrLabel;
    QLabel* ListenNote;

    SavePathAsker m_askSavePath;
    // The speech, read once; its problem is shown instead when it cannot be read.
    content::Sound m_speech;
    // Where it is spoken and how loud, measured once: every level and coder chosen codes it anew.
    content::ActiveSpeech m_speechActivity;
    narration::ClipPlayer* m_player;
    bool m_playing = false;
};

} // namespace workbook
