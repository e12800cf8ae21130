/*
 * Drives the Qt dialogs behind platform::QtPrompts as a user would, and checks the recording
 * FakePrompts used by other tests. Each test arms whenModal with a handler before calling a
 * prompt, because the prompt blocks until its dialog closes. The handler then reads the open
 * dialog's widgets and closes it with a click, accept or reject. Texts go in as GBK-encoded
 * std::string through cp936::gbk and are compared on screen as Unicode QString. Other tests cover
 * QtNameFilters turning "description|patterns" filter texts into Qt name filters, and Qt's own
 * dialog texts in Chinese.
 */
#include "platform/qt_prompts.h"
#include "platform/translations.h"

#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "support/typed_keys.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using cp936::gbk;
using ports::MsgButtons;
using ports::MsgIcon;
using ports::MsgResult;

namespace {

// Runs once the next modal dialog is up.
void whenModal(std::function<void(QWidget*)> act)
{
    // A zero-delay timer runs only once the event loop spins again, which happens inside the modal
    // dialog's own loop; QTRY_VERIFY keeps polling until that dialog is up.
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        act(QApplication::activeModalWidget());
    });
}

} // namespace

class PromptsTest : public QObject {
    Q_OBJECT
private slots:
    void theMessageBoxShowsTextsCaptionIconAndButtonsExactly()
    {
        platform::QtPrompts prompts;
        QString title, text, defaultText;
        QStringList buttons;
        QMessageBox::Icon icon{};
        // Armed before messageBox, which does not return until the box is closed.
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            defaultText = box->defaultButton()->text();
            // The button is found by object name, so this relies on QtPrompts naming each button
            // after its text.
            box->findChild<QPushButton*>(QStringLiteral("否(&N)"))->click();
        });
        const MsgResult r = prompts.messageBox(gbk("工程已存在！你要覆盖它吗？"), gbk("禾岚提问"), MsgIcon::Question,
                                               MsgButtons::YesNoCancel, MsgResult::No);
        QCOMPARE(r, MsgResult::No);
        QCOMPARE(title, QStringLiteral("禾岚提问"));
        QCOMPARE(text, QStringLiteral("工程已存在！你要覆盖它吗？"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttons.size(), 3);
        QVERIFY(buttons.contains(QStringLiteral("是(&Y)")) && buttons.contains(QStringLiteral("取消")));
        // The default button is the one for the MsgResult::No passed as the last argument.
        QCOMPARE(defaultText, QStringLiteral("否(&N)"));
    }

    void aNarrowBoxShowsItsWholeCaption()
    {
        platform::QtPrompts prompts;
        int width = 0, needed = 0;
        whenModal([&](QWidget* w) {
            width = w->width();
            // Read while the box is open, so the width compared below is the one actually shown.
            needed = platform::CaptionWidthNeeded(*w);
            w->findChild<QPushButton*>(QStringLiteral("确定"))->click();
        });
        prompts.messageBox(gbk("完成"), gbk("禾岚算量软件提示信息"), MsgIcon::Information, MsgButtons::OK,
                           MsgResult::None);
        QVERIFY(needed > 0);
        // The box must be at least as wide as its caption needs, so the caption is not cut off.
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    void qtsOwnDialogsSpeakChinese()
    {
        // InstallQtTranslations returns false when the translation files are not installed, and
        // the test is skipped rather than failed.
        if (!platform::InstallQtTranslations(*QCoreApplication::instance()))
            QSKIP("Qt's Chinese translations are not installed");
        platform::QtPrompts prompts;
        QString lookIn, cancel;
        whenModal([&](QWidget* w) {
            // These object names belong to Qt's widget-based file dialog, so the test needs
            // openFile to show that dialog and not a native one.
            lookIn = w->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
            const auto* buttons = w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
            qobject_cast<QDialog*>(w)->reject();
        });
        ports::FileDialogSpec spec;
        spec.filter = gbk("工程量文件(*.vmk)|*.vmk");
        // A rejected dialog yields an empty result.
        QVERIFY(!prompts.openFile(spec));
        QCOMPARE(cancel, QStringLiteral("取消"));
        // Any English left in the "look in" label means Qt's translation was not applied.
        QVERIFY2(!lookIn.contains(QStringLiteral("Look")), qPrintable(lookIn));
        // Texts Qt's translation lacks come from the program's own.
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
                 QStringLiteral("文件夹"));
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Unknown"), QStringLiteral("未知"));
    }

    void fileSizesShowInTheDesktopsUnits()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("a.vmk")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 5000 bytes, which is 5000 / 1024 ≈ 4.88, shown with one decimal as "4.9".
        file.write(QByteArray(5000, 'x'));
        file.close();
        QString size;
        whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
            // The folder is read in the background: the file shows a moment later.
            for (int wait = 0; view && wait < 100 && view->model()->rowCount(view->rootIndex()) < 1; ++wait)
                QTest::qWait(50);
            if (view && view->model()->rowCount(view->rootIndex()) == 1)
                size = view->model()->index(0, 1, view->rootIndex()).data().toString();
            dialog->reject();
        });
        platform::QtPrompts prompts;
        ports::FileDialogSpec spec;
        spec.filter = cp936::gbk("工程量文件(*.vmk)|*.vmk");
        spec.initialDir = folder.path().toStdString();
        QVERIFY(!prompts.openFile(spec));
        // The size must read as "4.9" with a unit other than "KiB".
        QVERIFY2(size.startsWith(QStringLiteral("4.9")) && !size.contains(QStringLiteral("KiB")), qPrintable(size));
    }

    void inputBoxAndInputQuery()
    {
        platform::QtPrompts prompts;
        std::string value = gbk("旧名");
        whenModal([](QWidget* w) {
            // The dialog opens with the given caption, prompt and the current value already filled
            // in.
            auto* d = qobject_cast<QInputDialog*>(w);
            QCOMPARE(d->windowTitle(), QStringLiteral("重命名"));
            QCOMPARE(d->labelText(), QStringLiteral("请输入新的工程名称："));
            QCOMPARE(d->textValue(), QStringLiteral("旧名"));
            d->setTextValue(QStringLiteral("新名"));
            static_cast<QDialog*>(d)->accept();
        });
        // On accept inputQuery returns true and writes the entered text back into value.
        QVERIFY(prompts.inputQuery(gbk("重命名"), gbk("请输入新的工程名称："), value));
        QCOMPARE(value, gbk("新名"));

        whenModal([](QWidget* w) {
            qobject_cast<QInputDialog*>(w)->setTextValue(QStringLiteral("丢弃"));
            qobject_cast<QInputDialog*>(w)->reject();
        });
        QVERIFY(!prompts.inputQuery(gbk("重命名"), gbk("名称"), value));
        QCOMPARE(value, gbk("新名")); // Cancel leaves it

        whenModal([](QWidget* w) { qobject_cast<QInputDialog*>(w)->reject(); });
        // A cancelled inputBox returns the default it was given.
        QCOMPARE(prompts.inputBox(gbk("重命名"), gbk("名称"), gbk("默认")), gbk("默认"));
        whenModal([](QWidget* w) {
            qobject_cast<QInputDialog*>(w)->setTextValue(QStringLiteral("答案"));
            qobject_cast<QInputDialog*>(w)->accept();
        });
        // An accepted inputBox returns the text that was entered.
        QCOMPARE(prompts.inputBox(gbk("重命名"), gbk("名称"), gbk("默认")), gbk("答案"));
    }

    // The answer is what the box shows: a pasted text's line breaks and tabs as the blanks the box shows.
    void theInputBoxAnswersWhatItShows()
    {
        platform::QtPrompts prompts;
        QString shown;
        whenModal([&](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>();
            QVERIFY(edit);
            // Ctrl+A selects the prefilled text, so the paste replaces it instead of adding to it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            testing_support::PasteByKey(edit, QStringLiteral("ab\ncd\r\nef\tgh"));
            shown = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        std::string value = gbk("分部1");
        QVERIFY(prompts.inputQuery(gbk("新建分部"), gbk("输入分部名称："), value));
        // Each of "\n", "\r\n" and "\t" became a single blank: "ab\ncd\r\nef\tgh" shows as "ab cd
        // ef gh", so "\r\n" gives one blank, not two.
        QCOMPARE(shown, QStringLiteral("ab cd ef gh"));
        // The answer is ASCII, which reads the same in GBK, so it is compared as plain bytes.
        QCOMPARE(value, std::string("ab cd ef gh"));
    }

    void filterTextsBecomeQtFilters()
    {
        // A description and its patterns become "description (patterns)".
        QCOMPARE(platform::QtNameFilters(gbk("筹录工程文件|*.qx")), QStringLiteral("筹录工程文件 (*.qx)"));
        // Several pairs are joined by ";;", and the ";" between patterns becomes a blank.
        QCOMPARE(platform::QtNameFilters(gbk("Excel文件|*.xls;*.xlsx|所有文件|*.*")),
                 QStringLiteral("Excel文件 (*.xls *.xlsx);;所有文件 (*.*)"));
        // a "|" trail byte is no separator
        QCOMPARE(platform::QtNameFilters(gbk("亅|*.a")), QStringLiteral("亅 (*.a)"));
        // An empty filter text gives an empty QString.
        QCOMPARE(platform::QtNameFilters(""), QString());
        // a description that ends in its own patterns shows them once
        QCOMPARE(platform::QtNameFilters(gbk("工程量文件(*.vmk)|*.vmk")), QStringLiteral("工程量文件(*.vmk)"));
        // The first description ends in its own patterns and is kept as it is; the second ends in
        // "(*.xls)" but its pattern is *.xlt, so the pattern is appended.
        QCOMPARE(platform::QtNameFilters(gbk("表格(*.xls *.xlsx)|*.xls;*.xlsx|旧表格(*.xls)|*.xlt")),
                 QStringLiteral("表格(*.xls *.xlsx);;旧表格(*.xls) (*.xlt)"));
    }

    void theSaveDialogAddsTheDefaultExtension()
    {
        QTemporaryDir dir;
        platform::QtPrompts prompts;
        QStringList filters;
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            filters = d->nameFilters();
            // The name is typed without an extension; saveFile must add defaultExt to it.
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("数量"));
            static_cast<QDialog*>(d)->accept();
        });
        ports::FileDialogSpec spec;
        spec.filter = gbk("汇岚算价工程量导入文件|*.gck");
        spec.defaultExt = "gck";
        spec.initialDir = dir.path().toStdString();
        const auto chosen = prompts.saveFile(spec);
        QVERIFY(chosen);
        // The chosen path is the dialog's folder plus the typed name plus ".gck".
        QCOMPARE(QString::fromStdString(*chosen), dir.filePath(QStringLiteral("数量.gck")));
        QCOMPARE(filters, QStringList{QStringLiteral("汇岚算价工程量导入文件 (*.gck)")});

        whenModal([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
        // The same spec, rejected in the open dialog, gives no file.
        QVERIFY(!prompts.openFile(spec));
    }

    void theFakeRecordsTextsVerbatimAndAnswersInTurn()
    {
        testing_support::FakePrompts fake;
        fake.messageAnswers = {MsgResult::No};
        // The first inputBox finds nullopt and answers with its own proposal "甲"; the second
        // answers "乙".
        fake.inputAnswers = {std::nullopt, gbk("乙")};
        ports::Prompts& port = fake;
        QCOMPARE(port.question(gbk("要导出的目录下存在同名文件，是否覆盖此文件？"), gbk("禾岚提问")), MsgResult::No);
        // No message answer is left for this call, and it answers OK.
        QCOMPARE(port.messageBox(gbk("导出成功!"), gbk("导出提示"), MsgIcon::Warning, MsgButtons::OK), MsgResult::OK);
        QCOMPARE(port.inputBox(gbk("重命名"), gbk("请输入新的工程名称："), gbk("甲")), gbk("甲"));
        QCOMPARE(port.inputBox(gbk("重命名"), gbk("请输入新的工程名称："), gbk("甲")), gbk("乙"));
        QCOMPARE(fake.messages.size(), std::size_t(2));
        QCOMPARE(fake.messages[0].text, gbk("要导出的目录下存在同名文件，是否覆盖此文件？"));
        QCOMPARE(fake.messages[0].caption, gbk("禾岚提问"));
        // question is recorded as a Question box with Yes and No buttons.
        QVERIFY(fake.messages[0].icon == MsgIcon::Question && fake.messages[0].buttons == MsgButtons::YesNo);
        QCOMPARE(fake.messages[1].caption, gbk("导出提示"));
        QCOMPARE(fake.inputs[1].proposal, gbk("甲"));
    }
};

// QTEST_MAIN builds the QApplication the dialogs need; the .moc include is required because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PromptsTest)
#include "prompts_qtest.moc"
