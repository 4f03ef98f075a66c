// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "support/sound_fixtures.h"
#include "workbook/application.h"
#include "workbook/content/answers_csv.h"
#include "workbook/listening_panel.h"
#include "workbook/slider_scale.h"
#include "workbook/workbook_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <functional>

using namespace workbook::content;
using namespace workbook;

namespace {

// Runs action on the modal dialog of type T once it is open; schedule before the click that opens it.
template <typename T> void WhenModalOpens(std::function<void(T*)> action, bool* ran)
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, action, ran] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *ran = true;
            action(dialog);
        }
    });
    timer->start();
}

// Answers the file dialog that the click opens with path, or with the folder and the suggested name;
// with the type of file filter, when one is given; notes the dialog's title where asked.
void ChooseFile(QAbstractButton* button, const QString& folder, const QString& fileName = QString(),
    const QString& filter = QString(), QString* title = nullptr)
{
    bool ran = false;
    WhenModalOpens<QFileDialog>(
        [&](QFileDialog* files) {
            if (title)
                *title = files->windowTitle();
            files->setDirectory(folder);
            if (!filter.isEmpty())
                files->selectNameFilter(filter);
            // Typed, as a person would: selectFile waits for the folder's listing.
            if (!fileName.isEmpty())
                files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QDir(folder).filePath(fileName));
            QMetaObject::invokeMethod(files, "accept");
        },
        &ran);
    button->click();
    QVERIFY(ran);
}

// Saves a picture of the widget for a person to look at, when LAB_SCREENSHOT_DIR names a folder.
void KeepPicture(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("LAB_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget->grab().save(folder + u'/' + name);
}

QString PdfText(const QString& path)
{
    QProcess text;
    text.start(QStringLiteral(PDFTOTEXT_PROGRAM), { path, QStringLiteral("-") });
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The lines a label's rich text takes at the label's width, each as plain text.
QStringList LabelLines(const QLabel* label)
{
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    document.setTextWidth(label->contentsRect().width());
    document.size(); // lays the document out
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return lines;
}

} // namespace

// The teacher's window on the X display: it opens, reads a class list, previews, saves and
// exports the set, and plays the speech sample through a coder on the PulseAudio server that
// ./test.sh starts (without PULSE_SERVER that test is skipped: nothing may be heard from a test).
class TestWorkbookDialog : public QObject
{
    Q_OBJECT

private:
    template <typename T> static T* Child(const QWidget& dialog, const char* name)
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }

    // The section "Прослушать", where its controls live.
    static ListeningPanel& Listening(const QWidget& dialog) { return *Child<ListeningPanel>(dialog, "ListenBox"); }

    // The figure "Прослушать" shows for the shipped sample, as the window prints it.
    static QString SnrShown(Coder coder, int levelDb)
    {
        const Sound speech = ReadSound(QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        return FormatSnr(CodeThrough(speech.Samples, speech.Rate, coder, levelDb).SnrDb).replace(u'-', QChar(0x2212));
    }

    bool m_audio = false;

private Q_SLOTS:
    void initTestCase()
    {
        PrepareApplication();
        m_audio = !qEnvironmentVariableIsEmpty("PULSE_SERVER");
        if (!m_audio)
            qputenv("PULSE_SERVER", "unix:/nonexistent/ikm30-no-audio-server/native");
    }

    // Qt's own file dialog, as "Сохранить PDF…" opens it, reads Russian like the rest.
    void SaveDialogIsRussian()
    {
        WorkbookDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList texts;
        bool ran = false;
        WhenModalOpens<QFileDialog>(
            [&](QFileDialog* files) {
                for (auto label : { QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                         QFileDialog::Accept, QFileDialog::Reject })
                    texts << files->labelText(label).remove(QLatin1Char('&'));
                files->reject();
            },
            &ran);
        Child<QPushButton>(dialog, "SavePdfButton")->click();
        QVERIFY(ran);
        QCOMPARE(texts.size(), 5);
        const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
        for (const QString& text : texts)
            QVERIFY2(text.contains(cyrillic) && !text.contains(latin), qPrintable(text));
    }

    void OpensWithItsControlsNamed()
    {
        WorkbookDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        KeepPicture(&dialog, QStringLiteral("workbook-dialog.png"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ИКМ-30: варианты заданий"));
        QCOMPARE(Child<QSpinBox>(dialog, "CountSpin")->value(), 25);
        QStringList texts;
        for (auto* button : dialog.findChildren<QPushButton*>())
            texts << button->text();
        QCOMPARE(texts,
            QStringList({ QStringLiteral("Список группы…"), QStringLiteral("Без списка"), QStringLiteral("Новый набор"),
                QStringLiteral("Просмотр"), QStringLiteral("Сохранить PDF…"), QStringLiteral("Сохранить ответы…"),
                QStringLiteral("Экспорт в Moodle…"), QStringLiteral("Печать…"), QStringLiteral("Воспроизвести"),
                QStringLiteral("Сохранить WAV…"), QStringLiteral("Закрыть") }));
        for (const char* part : { "CardsCheck", "KeyCheck", "ReferenceCheck" })
            QVERIFY(Child<QCheckBox>(dialog, part)->isChecked());
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)
                || qobject_cast<QSpinBox*>(control)) {
                if (qobject_cast<QLineEdit*>(control) && qobject_cast<QSpinBox*>(control->parent()))
                    continue; // the spin box's own editor
                QVERIFY2(!control->objectName().isEmpty() && !control->accessibleName().isEmpty(),
                    control->metaObject()->className());
            }
        }
        // The seed is explained beside it, not only in a tip.
        auto* note = Child<QLabel>(dialog, "SeedNote");
        QVERIFY(note->isVisible()
            && note->text().contains(QStringLiteral("То же число набора дает тот же набор вариантов")));
        QVERIFY(Child<QLabel>(dialog, "ClassListLabel")->text().contains(QStringLiteral("строки для ФИО")));
        // The seed shown is the one the set is made from; a new set gets another.
        auto* seed = Child<QSpinBox>(dialog, "SeedSpin");
        QCOMPARE(dialog.CurrentSet().Seed, static_cast<std::uint32_t>(seed->value()));
        const int before = seed->value();
        Child<QPushButton>(dialog, "NewSeedButton")->click();
        QVERIFY(seed->value() != before);
        QCOMPARE(dialog.CurrentSet().Seed, static_cast<std::uint32_t>(seed->value()));
        Child<QPushButton>(dialog, "CloseButton")->click();
        QVERIFY(!dialog.isVisible());
    }

    // "Прослушать": the three coders, the level from -60 to +3 dB with its value and whether the
    // speech overloads the coder there, and the ОСШ of the sample at what they show, following
    // every change.
    void ListeningSectionShowsTheChoice()
    {
        WorkbookDialog dialog(nullptr, QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        KeepPicture(&dialog, QStringLiteral("workbook-dialog-listen.png"));
        ListeningPanel& listening = Listening(dialog);
        QCOMPARE(listening.title(), QStringLiteral("Прослушать"));
        QStringList coders;
        for (const char* name : { "ALawRadio", "Uniform8Radio", "Uniform12Radio" })
            coders << Child<QRadioButton>(listening, name)->text();
        QCOMPARE(coders,
            QStringList({ QStringLiteral("A-закон, 8 разрядов"), QStringLiteral("равномерный, 8 разрядов"),
                QStringLiteral("равномерный, 12 разрядов") }));
        auto* slider = Child<QSlider>(listening, "LevelSlider");
        auto* level = Child<QLabel>(listening, "LevelLabel");
        auto* snr = Child<QLabel>(listening, "SnrLabel");
        QCOMPARE(slider->minimum(), -60);
        QCOMPARE(slider->maximum(), 3);
        QCOMPARE(listening.CurrentCoder(), Coder::ALaw);
        QCOMPARE(listening.CurrentLevelDb(), DefaultListenLevelDb);
        QCOMPARE(level->text(), QStringLiteral("−30 дБ"));
        QCOMPARE(snr->text(), SnrShown(Coder::ALaw, -30));

        QTest::mouseClick(Child<QRadioButton>(listening, "Uniform8Radio"), Qt::LeftButton);
        QCOMPARE(listening.CurrentCoder(), Coder::Uniform8);
        QCOMPARE(snr->text(), SnrShown(Coder::Uniform8, -30));
        slider->setValue(3);
        QCOMPARE(level->text(), QStringLiteral("+3 дБ, перегрузка"));
        QCOMPARE(snr->text(), SnrShown(Coder::Uniform8, 3));
        Child<QRadioButton>(listening, "Uniform12Radio")->setChecked(true);
        slider->setValue(0);
        // Speech's peaks stand some 20 dB above its level: at 0 dB they are cut off.
        QCOMPARE(level->text(), QStringLiteral("0 дБ, перегрузка"));
        QCOMPARE(snr->text(), SnrShown(Coder::Uniform12, 0));
        slider->setValue(-25);
        QCOMPARE(level->text(), QStringLiteral("−25 дБ"));
        QCOMPARE(snr->text(), SnrShown(Coder::Uniform12, -25));
    }

    // Numbers under the level's ticks, every 10 dB: each stands where the slider goes when it is
    // clicked there, and none runs into another or past the window's edge, however narrow.
    void LevelScaleNumbersTheTicks()
    {
        WorkbookDialog dialog(nullptr, QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        dialog.show();
        dialog.resize(dialog.minimumSizeHint());
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* slider = Child<QSlider>(Listening(dialog), "LevelSlider");
        auto* scale = Child<SliderScale>(Listening(dialog), "LevelScale");
        QVERIFY(scale->isVisible());
        const QRect sliderRect(slider->mapTo(&dialog, QPoint(0, 0)), slider->size());
        const QRect scaleRect(scale->mapTo(&dialog, QPoint(0, 0)), scale->size());
        QVERIFY2(scaleRect.top() >= sliderRect.bottom() && scaleRect.top() <= sliderRect.bottom() + 4,
            qPrintable(QStringLiteral("%1 under %2").arg(scaleRect.top()).arg(sliderRect.bottom())));

        const QList<SliderScale::Mark> marks = scale->Marks();
        QStringList texts;
        for (const SliderScale::Mark& mark : marks)
            texts << mark.Text;
        QCOMPARE(texts, QStringList({ "−60", "−50", "−40", "−30", "−20", "−10", "0" }));
        const auto jumpButton = Qt::MouseButton(slider->style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons));
        QVERIFY(jumpButton != Qt::NoButton);
        for (qsizetype i = 0; i < marks.size(); ++i) {
            const QRect rect = marks.at(i).Rect;
            QVERIFY2(scale->rect().contains(rect), qPrintable(marks.at(i).Text));
            QVERIFY(rect.width() >= scale->fontMetrics().horizontalAdvance(marks.at(i).Text));
            if (i > 0)
                QVERIFY2(rect.left() - marks.at(i - 1).Rect.right() > 4, qPrintable(marks.at(i).Text));
            slider->setValue(MaxListenLevelDb);
            const QPoint under = slider->mapFrom(&dialog, scale->mapTo(&dialog, QPoint(rect.center().x(), 0)));
            QTest::mouseClick(slider, jumpButton, Qt::NoModifier, QPoint(under.x(), slider->height() / 2));
            QCOMPARE(slider->value(), marks.at(i).Value);
        }
        KeepPicture(&dialog, QStringLiteral("workbook-dialog-narrow.png"));
    }

    // "Сохранить WAV…" writes what "Воспроизвести" plays, as a 16-bit WAV at the sample's rate,
    // under the coder's and the level's name.
    void SavesTheChosenSound()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        WorkbookDialog dialog(nullptr, QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        ListeningPanel& listening = Listening(dialog);
        Child<QRadioButton>(listening, "Uniform8Radio")->setChecked(true);
        Child<QSlider>(listening, "LevelSlider")->setValue(-40);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString title;
        ChooseFile(Child<QPushButton>(listening, "SaveSoundButton"), scratch.path(), QString(), QString(), &title);
        QCOMPARE(title, QStringLiteral("Сохранить звук"));
        const QString path = scratch.filePath(QStringLiteral("равномерный, 8 разрядов, -40 дБ.wav"));
        QTRY_VERIFY(QFile::exists(path));
        QVERIFY(Child<QLabel>(dialog, "StatusLabel")->text().contains(QFileInfo(path).fileName().toHtmlEscaped()));

        const Sound speech = ReadSound(QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        const CodedSound expected = CodeThrough(speech.Samples, speech.Rate, Coder::Uniform8, -40);
        const Sound written = ReadSound(path);
        QVERIFY2(written.Problem.isEmpty(), qPrintable(written.Problem));
        QCOMPARE(written.Rate, speech.Rate);
        QCOMPARE(written.Samples.size(), expected.Samples.size());
        for (std::size_t i = 0; i < expected.Samples.size(); ++i) {
            const float clipped = std::clamp(expected.Samples[i], -1.0f, 1.0f);
            QVERIFY2(std::abs(written.Samples[i] - clipped) <= 1.0f / 32768, qPrintable(QString::number(i)));
        }
    }

    // Without its sample the section says what is missing and plays nothing.
    void ListeningWithoutTheSample()
    {
        WorkbookDialog dialog(nullptr, QStringLiteral("/nonexistent/speech.wav"));
        const ListeningPanel& listening = Listening(dialog);
        QVERIFY(!Child<QPushButton>(listening, "PlayButton")->isEnabled());
        QVERIFY(!Child<QPushButton>(listening, "SaveSoundButton")->isEnabled());
        auto* snr = Child<QLabel>(listening, "SnrLabel");
        QCOMPARE(snr->text(), QStringLiteral("Образец речи недоступен"));
        QCOMPARE(snr->toolTip(), QStringLiteral("Нет звукового файла: /nonexistent/speech.wav"));
    }

    // The sound starts at a click and the window goes on; it stops at the second click, at a new
    // choice and when the window is closed.
    void PlayAndStop()
    {
        if (!m_audio)
            QSKIP("PULSE_SERVER is not set: run ./test.sh, which starts a private PulseAudio server for this test");
        WorkbookDialog dialog(nullptr, QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* play = Child<QPushButton>(Listening(dialog), "PlayButton");
        const auto streams = [] { return testing::OwnSinkInputs().size(); };
        const auto playing = [&] {
            play->click();
            QCOMPARE(play->text(), QStringLiteral("Остановить"));
            QTRY_COMPARE_WITH_TIMEOUT(streams(), 1, 5000);
        };

        playing();
        KeepPicture(&dialog, QStringLiteral("workbook-dialog-playing.png"));
        play->click();
        QCOMPARE(play->text(), QStringLiteral("Воспроизвести"));
        QCOMPARE(streams(), 0);

        playing();
        Child<QSlider>(Listening(dialog), "LevelSlider")->setValue(-10);
        QCOMPARE(play->text(), QStringLiteral("Воспроизвести"));
        QCOMPARE(streams(), 0);

        playing();
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(streams(), 0);
        QCOMPARE(play->text(), QStringLiteral("Воспроизвести"));
    }

    // Without a sound server, the sound fails on its own: the button comes back and the status line
    // tells why, without a box to answer.
    void SoundFailureIsTold()
    {
        const QByteArray server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/ikm30-no-audio-server/native");
        const auto restoring = qScopeGuard([server] { qputenv("PULSE_SERVER", server); });
        WorkbookDialog dialog(nullptr, QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* play = Child<QPushButton>(Listening(dialog), "PlayButton");
        play->click();
        QTRY_COMPARE(play->text(), QStringLiteral("Воспроизвести"));
        QCOMPARE(Child<QLabel>(dialog, "StatusLabel")->text(), NotPlayedText());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The preview shows the parts checked; with none, nothing can be printed.
    void PreviewShowsTheChosenParts_data()
    {
        QTest::addColumn<bool>("cards");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("reference");
        QTest::addColumn<int>("pages");
        // Two cards to a page, one page of answers for seven, the reference page.
        QTest::newRow("all") << true << true << true << 4 + 1 + 1;
        QTest::newRow("the key") << false << true << false << 1;
        QTest::newRow("cards and reference") << true << false << true << 4 + 1;
    }
    void PreviewShowsTheChosenParts()
    {
        QFETCH(bool, cards);
        QFETCH(bool, key);
        QFETCH(bool, reference);
        QFETCH(int, pages);
        WorkbookDialog dialog;
        Child<QSpinBox>(dialog, "CountSpin")->setValue(7);
        Child<QCheckBox>(dialog, "CardsCheck")->setChecked(cards);
        Child<QCheckBox>(dialog, "KeyCheck")->setChecked(key);
        Child<QCheckBox>(dialog, "ReferenceCheck")->setChecked(reference);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int shown = 0;
        bool ran = false;
        WhenModalOpens<QPrintPreviewDialog>(
            [&shown](QPrintPreviewDialog* preview) {
                auto* widget = preview->findChild<QPrintPreviewWidget*>();
                QTRY_VERIFY(widget && widget->pageCount() > 0);
                shown = widget->pageCount();
                preview->resize(900, 700);
                QTest::qWait(200);
                KeepPicture(preview, QStringLiteral("workbook-preview.png"));
                preview->reject();
            },
            &ran);
        Child<QPushButton>(dialog, "PreviewButton")->click();
        QVERIFY(ran);
        QCOMPARE(shown, pages);
    }

    void NoPartNoPrinting()
    {
        WorkbookDialog dialog;
        for (const char* part : { "CardsCheck", "KeyCheck", "ReferenceCheck" })
            Child<QCheckBox>(dialog, part)->setChecked(false);
        for (const char* button : { "PreviewButton", "SavePdfButton", "PrintButton" })
            QVERIFY2(!Child<QPushButton>(dialog, button)->isEnabled(), button);
        QVERIFY(Child<QPushButton>(dialog, "MoodleButton")->isEnabled());
        Child<QCheckBox>(dialog, "KeyCheck")->setChecked(true);
        for (const char* button : { "PreviewButton", "SavePdfButton", "PrintButton" })
            QVERIFY2(Child<QPushButton>(dialog, button)->isEnabled(), button);
    }

    // The chooser reads a list and tells how many names it read; the count follows the list; a
    // file that is no list is refused with a message and the list before stays.
    void ClassList()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QFile file(scratch.filePath(QStringLiteral("группа.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("\xEF\xBB\xBFИванов Иван\nПетрова Анна\n\nСидоров Петр\n").toUtf8());
        file.close();
        QFile empty(scratch.filePath(QStringLiteral("пустой.txt")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();

        WorkbookDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ChooseFile(Child<QPushButton>(dialog, "ClassListButton"), scratch.path(), QStringLiteral("группа.txt"));
        QTRY_VERIFY(Child<QLabel>(dialog, "ClassListLabel")->text().contains(QStringLiteral("3 студента")));
        auto* count = Child<QSpinBox>(dialog, "CountSpin");
        QCOMPARE(count->value(), 3);
        QVERIFY(!count->isEnabled());
        KeepPicture(&dialog, QStringLiteral("workbook-dialog-list.png"));
        const VariantSet set = dialog.CurrentSet();
        QCOMPARE(set.Variants.size(), 3);
        QCOMPARE(set.Variants[1].Student, QStringLiteral("Петрова Анна"));

        bool answered = false;
        WhenModalOpens<QMessageBox>([](QMessageBox* box) { box->accept(); }, &answered);
        QVERIFY(dialog.LoadClassList(empty.fileName()).contains(QStringLiteral("нет ни одной фамилии")));
        QVERIFY(answered);
        QVERIFY(Child<QLabel>(dialog, "ClassListLabel")->text().contains(QStringLiteral("3 студента")));

        Child<QPushButton>(dialog, "ClearClassListButton")->click();
        QVERIFY(count->isEnabled());
        QVERIFY(!HasStudents(dialog.CurrentSet()));
    }

    // A list that loads clears an earlier error from the status line, or tells of a repeated name.
    void StatusLineFollowsTheList()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const auto listFile = [&scratch](const char* name, const QString& text) {
            QFile file(scratch.filePath(QString::fromUtf8(name)));
            return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 ? file.fileName() : QString();
        };
        const QString repeated = listFile("повтор.txt", QStringLiteral("Иванов Иван\nПетрова Анна\nИванов Иван\n"));
        const QString clean = listFile("группа.txt", QStringLiteral("Иванов Иван\nПетрова Анна\n"));
        const QString workbook = listFile("группа.xlsx", QStringLiteral("PK\x03\x04[Content_Types].xml"));
        QVERIFY(!repeated.isEmpty() && !clean.isEmpty() && !workbook.isEmpty());

        WorkbookDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* status = Child<QLabel>(dialog, "StatusLabel");
        bool answered = false;
        WhenModalOpens<QMessageBox>([](QMessageBox* box) { box->accept(); }, &answered);
        QVERIFY(dialog.LoadClassList(workbook).startsWith(QStringLiteral("Это не текстовый список, а книга Excel")));
        QVERIFY(answered);
        QVERIFY(status->text().contains(QStringLiteral("Сохраните список как текст (.txt) или CSV")));

        QCOMPARE(dialog.LoadClassList(repeated), QString());
        QCOMPARE(dialog.CurrentSet().Variants.size(), 3);
        QCOMPARE(status->text(),
            QStringLiteral("В списке группы повторяется Иванов Иван (строки 1 и 3): у каждой строки свой вариант"));
        QVERIFY(!QApplication::activeModalWidget());
        KeepPicture(&dialog, QStringLiteral("workbook-dialog-repeated.png"));

        QCOMPARE(dialog.LoadClassList(clean), QString());
        QCOMPARE(status->text(), QString());
    }

    // The suggested names carry the group and the seed; the CSV goes beside the PDF; the Moodle
    // file is written through its own button.
    void SavesThePdfTheAnswersAndTheMoodleFile()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        WorkbookDialog dialog;
        Child<QLineEdit>(dialog, "GroupEdit")->setText(QStringLiteral("Группа ИКС-21"));
        Child<QSpinBox>(dialog, "CountSpin")->setValue(4);
        Child<QSpinBox>(dialog, "SeedSpin")->setValue(31337);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ChooseFile(Child<QPushButton>(dialog, "SavePdfButton"), scratch.path());
        const QString path = scratch.filePath(QStringLiteral("варианты-ИКС-21-31337"));
        QTRY_VERIFY(QFile::exists(path + QStringLiteral(".pdf")));
        QVERIFY(QFile::exists(path + QStringLiteral("-ответы.csv")));
        const QString pdf = PdfText(path + QStringLiteral(".pdf"));
        const VariantSet set = MakeVariantSet(4, 31337, QStringLiteral("ИКС-21"));
        QVERIFY(pdf.contains(QStringLiteral("Группа ИКС-21, набор 31337")));
        QVERIFY(pdf.contains(QStringLiteral("Ответы")));
        for (const Variant& variant : set.Variants)
            QVERIFY(pdf.contains(variant.Combination));
        QVERIFY(
            Child<QLabel>(dialog, "StatusLabel")->text().contains(QStringLiteral("варианты-ИКС-21-31337-ответы.csv")));
        auto* status = Child<QLabel>(dialog, "StatusLabel");
        QTRY_VERIFY(status->height() >= status->heightForWidth(status->width()));
        KeepPicture(&dialog, QStringLiteral("workbook-dialog-saved.png"));

        // The next file is suggested in the folder of the last.
        ChooseFile(Child<QPushButton>(dialog, "MoodleButton"), scratch.path());
        QFile moodle(scratch.filePath(QStringLiteral("moodle-ИКС-21-31337.xml")));
        QTRY_VERIFY(moodle.exists());
        QVERIFY(moodle.open(QIODevice::ReadOnly));
        QCOMPARE(moodle.readAll().count("<question type=\"cloze\">"), 4);
    }

    // "Сохранить ответы…" offers a workbook first and CSV; the name's extension, or the type
    // chosen for a name without one, decides which is written.
    void SavesTheAnswers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("workbook");
        QTest::newRow("the suggested name")
            << QString() << QString() << QStringLiteral("ответы-ИКС-21-31337.xlsx") << true;
        QTest::newRow("the suggested name as CSV")
            << QString() << QStringLiteral("CSV (*.csv)") << QStringLiteral("ответы-ИКС-21-31337.csv") << false;
        QTest::newRow("a name with .csv")
            << QStringLiteral("журнал.csv") << QString() << QStringLiteral("журнал.csv") << false;
        QTest::newRow("a name without an extension, CSV chosen")
            << QStringLiteral("журнал") << QStringLiteral("CSV (*.csv)") << QStringLiteral("журнал.csv") << false;
        QTest::newRow("a name without an extension")
            << QStringLiteral("журнал") << QString() << QStringLiteral("журнал.xlsx") << true;
    }
    void SavesTheAnswers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, saved);
        QFETCH(bool, workbook);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        WorkbookDialog dialog;
        Child<QLineEdit>(dialog, "GroupEdit")->setText(QStringLiteral("ИКС-21"));
        Child<QSpinBox>(dialog, "CountSpin")->setValue(4);
        Child<QSpinBox>(dialog, "SeedSpin")->setValue(31337);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ChooseFile(Child<QPushButton>(dialog, "AnswersButton"), scratch.path(), typed, filter);
        QFile file(scratch.filePath(saved));
        QTRY_VERIFY(file.exists());
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files), QStringList { saved });
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (workbook)
            QVERIFY(bytes.startsWith("PK\x03\x04"));
        else
            QCOMPARE(bytes, AnswersCsv(dialog.CurrentSet()));
        QVERIFY(Child<QLabel>(dialog, "StatusLabel")->text().contains(saved));
    }

    // The status line breaks between the names it shows, never inside one, however narrow.
    void StatusLineKeepsNamesWhole()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        WorkbookDialog dialog;
        Child<QLineEdit>(dialog, "GroupEdit")->setText(QStringLiteral("ИКС-21-подгруппа-2-весенний-семестр"));
        Child<QSpinBox>(dialog, "CountSpin")->setValue(2);
        dialog.show();
        dialog.resize(dialog.minimumSizeHint().width(), dialog.height());
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString path = scratch.filePath(QStringLiteral("варианты-ИКС-21-подгруппа-2-весенний-семестр.pdf"));
        QCOMPARE(dialog.SaveTo(path), QString());
        auto* status = Child<QLabel>(dialog, "StatusLabel");
        QTRY_VERIFY(status->isVisible());
        const QStringList lines = LabelLines(status);
        QVERIFY2(lines.size() > 1, qPrintable(lines.join(u'|')));
        for (const QString& name : { QStringLiteral("варианты-ИКС-21-подгруппа-2-весенний-семестр.pdf"),
                 QStringLiteral("варианты-ИКС-21-подгруппа-2-весенний-семестр-ответы.csv") }) {
            QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(name); }),
                qPrintable(lines.join(u'|')));
        }
        QVERIFY(status->toolTip().contains(QDir::toNativeSeparators(path)));
        // Every line can be seen.
        QTRY_VERIFY(status->height() >= status->heightForWidth(status->width()));
    }

    // A failed write, of the set or of the sound, or a group that Moodle's category would lose a
    // part of, is told in Russian in the status line and in a message box, and nothing is written.
    void FailedSaveIsTold_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("told");
        QTest::newRow("the set's PDF into no such folder")
            << QString() << QStringLiteral("pdf") << QStringLiteral("нет/варианты.pdf")
            << QStringLiteral(": нет такой папки.");
        QTest::newRow("the sound's WAV into no such folder")
            << QString() << QStringLiteral("wav") << QStringLiteral("нет/звук.wav")
            << QStringLiteral(": нет такой папки.");
        QTest::newRow("a group Moodle would cut")
            << QStringLiteral("ИКС-21 <веч>") << QStringLiteral("moodle") << QStringLiteral("moodle.xml")
            << QStringLiteral("знак < или >: Moodle удаляет такие знаки вместе с текстом рядом");
    }
    void FailedSaveIsTold()
    {
        QFETCH(QString, group);
        QFETCH(QString, what);
        QFETCH(QString, fileName);
        QFETCH(QString, told);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        WorkbookDialog dialog(nullptr, QStringLiteral(WORKBOOK_SPEECH_SAMPLE));
        Child<QLineEdit>(dialog, "GroupEdit")->setText(group);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString boxText;
        bool answered = false;
        WhenModalOpens<QMessageBox>(
            [&boxText](QMessageBox* box) {
                boxText = box->text();
                box->accept();
            },
            &answered);
        const QString path = scratch.filePath(fileName);
        const QString message = what == QLatin1String("moodle") ? dialog.ExportMoodleTo(path)
            : what == QLatin1String("wav")                      ? Listening(dialog).SaveSoundTo(path)
                                                                : dialog.SaveTo(path);
        QVERIFY(answered);
        QVERIFY2(message.endsWith(told), qPrintable(message));
        QCOMPARE(boxText, message);
        QCOMPARE(Child<QLabel>(dialog, "StatusLabel")->text(), message.toHtmlEscaped());
        QVERIFY(QDir(scratch.path()).isEmpty());
    }
};

QTEST_MAIN(TestWorkbookDialog)
#include "tst_workbook_dialog.moc"
