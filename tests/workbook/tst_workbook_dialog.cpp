// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/workbook_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace workbook;
using namespace workbook::pages;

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

// Saves a picture of the widget for a person to look at, when LAB_SCREENSHOT_DIR names a folder.
void KeepPicture(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("LAB_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget->grab().save(folder + u'/' + name);
}

} // namespace

// The teacher's window on the X display: it opens, previews the set and saves it.
class TestWorkbookDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void OpensWithItsControlsNamed()
    {
        WorkbookDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        KeepPicture(&dialog, QStringLiteral("workbook-dialog.png"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ИКМ-30: варианты заданий"));
        QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("CountSpin"))->value(), 25);
        QStringList texts;
        for (auto* button : dialog.findChildren<QPushButton*>())
            texts << button->text();
        QCOMPARE(texts,
            QStringList({ QStringLiteral("Просмотр"), QStringLiteral("Сохранить PDF…"), QStringLiteral("Печать…"),
                QStringLiteral("Закрыть") }));
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)
                || qobject_cast<QSpinBox*>(control)) {
                if (qobject_cast<QLineEdit*>(control) && qobject_cast<QSpinBox*>(control->parent()))
                    continue; // the spin box's own editor
                QVERIFY2(!control->objectName().isEmpty() && !control->accessibleName().isEmpty(),
                    control->metaObject()->className());
            }
        }
        // The seed shown is the one the set is made from.
        auto* seed = dialog.findChild<QSpinBox*>(QStringLiteral("SeedSpin"));
        QCOMPARE(dialog.CurrentSet().Seed, static_cast<std::uint32_t>(seed->value()));
        dialog.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
        QVERIFY(!dialog.isVisible());
    }

    void PreviewShowsEveryPage()
    {
        WorkbookDialog dialog;
        dialog.findChild<QSpinBox*>(QStringLiteral("CountSpin"))->setValue(7);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int pages = 0;
        bool ran = false;
        WhenModalOpens<QPrintPreviewDialog>(
            [&pages](QPrintPreviewDialog* preview) {
                auto* widget = preview->findChild<QPrintPreviewWidget*>();
                QTRY_VERIFY(widget && widget->pageCount() > 0);
                pages = widget->pageCount();
                preview->resize(900, 700);
                QTest::qWait(200);
                KeepPicture(preview, QStringLiteral("workbook-preview.png"));
                preview->reject();
            },
            &ran);
        dialog.findChild<QPushButton*>(QStringLiteral("PreviewButton"))->click();
        QVERIFY(ran);
        // Two cards to a page, one page of answers for seven, the reference page.
        QCOMPARE(pages, 4 + 1 + 1);
    }

    void SavesThePdfAndTheAnswersBesideIt()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        WorkbookDialog dialog;
        dialog.findChild<QLineEdit*>(QStringLiteral("GroupEdit"))->setText(QStringLiteral("ИКС-21"));
        dialog.findChild<QSpinBox*>(QStringLiteral("CountSpin"))->setValue(4);
        dialog.findChild<QSpinBox*>(QStringLiteral("SeedSpin"))->setValue(31337);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The dialog suggests a name made from the seed; the test keeps it and picks the folder.
        bool ran = false;
        WhenModalOpens<QFileDialog>(
            [&scratch](QFileDialog* files) {
                files->setDirectory(scratch.path());
                QMetaObject::invokeMethod(files, "accept");
            },
            &ran);
        dialog.findChild<QPushButton*>(QStringLiteral("SavePdfButton"))->click();
        QVERIFY(ran);
        const QString path = scratch.filePath(QStringLiteral("варианты-31337"));
        QTRY_VERIFY(QFile::exists(path + QStringLiteral(".pdf")));
        QVERIFY(QFile::exists(path + QStringLiteral("-ответы.csv")));

        QProcess text;
        text.start(QStringLiteral(PDFTOTEXT_PROGRAM), { path + QStringLiteral(".pdf"), QStringLiteral("-") });
        QVERIFY(text.waitForFinished(60000));
        const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
        const VariantSet set = MakeVariantSet(4, 31337, QStringLiteral("ИКС-21"));
        QVERIFY(pdf.contains(QStringLiteral("Группа ИКС-21")));
        QVERIFY(pdf.contains(QStringLiteral("Ответы")));
        for (const Variant& variant : set.Variants)
            QVERIFY(pdf.contains(variant.Combination));
    }
};

QTEST_MAIN(TestWorkbookDialog)
#include "tst_workbook_dialog.moc"
