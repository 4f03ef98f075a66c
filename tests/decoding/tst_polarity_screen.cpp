// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/polarity_screen.h"
#include "forms/label.h"
#include "forms/picture_control.h"
#include "narration/clip_player.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <memory>

class TestPolarityScreen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testing::ClipDirectory> m_clips;
    std::unique_ptr<WindowSet> m_windows;
    TPolar* Polar() const { return m_windows->Polar.get(); }

    void Open()
    {
        testing::WhenOpen open(Polar(), [this] { Polar()->close(); });
        Polar()->ShowModal();
        QVERIFY(open.Ran());
    }

private Q_SLOTS:
    void init()
    {
        m_clips = std::make_unique<testing::ClipDirectory>();
        m_windows = std::make_unique<WindowSet>();
    }
    void cleanup()
    {
        m_windows.reset();
        m_clips.reset();
    }

    void BuiltWithTheEmptyCombination()
    {
        QCOMPARE(Polar()->Label7->Caption(), QStringLiteral("Ваша комбинация: "));
        QVERIFY(Polar()->Label1->Caption().isEmpty());
        QVERIFY(!Polar()->Image1->IsDecoded());
        QCOMPARE(Polar()->Label4->Caption(), QStringLiteral("если первый символ \"0\", то полярность ОТРИЦАТЕЛЬНАЯ,"));
        QCOMPARE(Polar()->Label5->Caption(), QStringLiteral("если первый символ \"1\", то полярность ПОЛОЖИТЕЛЬНАЯ."));
        for (forms::Label* label : Polar()->findChildren<forms::Label*>()) {
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
        }
    }

    void OpeningStatesTheSignOfTheCurrentCombination_data()
    {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QString>("sign");
        QTest::newRow("negative") << "01110000" << "\"0\", то полярность ОТРИЦАТЕЛЬНАЯ.";
        QTest::newRow("positive") << "10000000" << "\"1\", то полярность ПОЛОЖИТЕЛЬНАЯ.";
    }
    void OpeningStatesTheSignOfTheCurrentCombination()
    {
        QFETCH(QString, combination);
        QFETCH(QString, sign);
        m_windows->State.CodeCombination = QStringLiteral("11111111");
        Open();
        m_windows->State.CodeCombination = combination; // a new entry between openings
        Open();
        QCOMPARE(Polar()->Label7->Caption(), "Ваша комбинация: " + combination);
        QCOMPARE(Polar()->Label1->Caption(), sign);
        QCOMPARE(Polar()->MediaPlayer1->FileName(), QStringLiteral("13.WAV"));
        QVERIFY(Polar()->MediaPlayer1->HasLoadedClip());
        QCOMPARE(m_windows->Form1->MediaPlayer1->FileName(), QString()); // its own player, not the main one
    }

    void MissingClipLeavesBothTextsSet()
    {
        testing::ErrorRecorder errors;
        m_clips->Remove(QStringLiteral("13.WAV"));
        m_windows->State.CodeCombination = QStringLiteral("01110000");
        Open();
        QCOMPARE(errors.Texts().size(), 1);
        QCOMPARE(Polar()->Label7->Caption(), QStringLiteral("Ваша комбинация: 01110000"));
        QCOMPARE(Polar()->Label1->Caption(), QStringLiteral("\"0\", то полярность ОТРИЦАТЕЛЬНАЯ."));
        QVERIFY(!Polar()->MediaPlayer1->HasLoadedClip());
    }
};

LAB_TEST_MAIN(TestPolarityScreen)
#include "tst_polarity_screen.moc"
