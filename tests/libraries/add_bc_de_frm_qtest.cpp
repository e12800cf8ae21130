// The supplementary-quota dialog under real mouse and key events, opened through AddBcDe.
#include "core/globals/global_var.h"
#include "core/model/gg_ob.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "libraries/add_bc_de_frm.h"
#include "support/fake_prompts.h"
#include "support/sample_dek.h"
#include "support/temp_folder.h"
#include "support/typed_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using cp936::gbk;

namespace {

// Must be called before the blocking AddBcDe. The zero timer fires inside the dialog's own event
// loop, and QTRY_VERIFY polls until that dialog is the active modal widget.
void whenModal(std::function<void(TfrmAddBcDek*)> act)
{
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(qobject_cast<TfrmAddBcDek*>(QApplication::activeModalWidget()) != nullptr);
        act(qobject_cast<TfrmAddBcDek*>(QApplication::activeModalWidget()));
    });
}

// Clears the editor with Ctrl+A and Backspace, then types the text character by character.
void retype(QWidget* edit, const QString& text)
{
    // Focus comes first so the key clicks reach the editor. Ctrl+A selects everything, so a single
    // Backspace empties it.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (QChar ch : text)
        testing_support::TypeCharacter(edit, ch);
}

} // namespace

class AddBcDeFormTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        RegisterModelClasses();
        ResetGlobals();
        // SetAppPath uses the same folder on every test function, because QTEST_MAIN builds one
        // test object.
        SetAppPath(folder.path);
    }
    void cleanup() { ResetGlobals(); }

    void filesTwiceIntoTheAutomaticChapterAndAsksOverAnExistingNumber()
    {
        TSectionList library;
        testing_support::AddSampleChapter(library, "补充土建", {{"B-1", "隔墙板", "平方米"}});
        TGGOb item;
        // The item's unit DW becomes the dialog's proposed unit, as the first check below shows.
        item.DW = gbk("米");
        testing_support::FakePrompts prompts;

        bool checked = false;
        whenModal([&](TfrmAddBcDek* form) {
            QCOMPARE(form->windowTitle(), QString::fromUtf8("补充定额输入"));
            // The dialog shows the number and name passed to AddBcDe.
            QCOMPARE(form->edtDeBH->text(), QString("B-7"));
            QCOMPARE(form->edtDeMc->text(), QString::fromUtf8("踢脚线"));
            QCOMPARE(form->cbDW->currentText(), QString::fromUtf8("米"));
            QCOMPARE(form->cbDW->count(), 11);
            QCOMPARE(form->cbSecName->currentText(), QString::fromUtf8("自动补充章节"));
            QCOMPARE(form->cbSecName->itemText(0), QString::fromUtf8("补充土建"));
            QCOMPARE(form->cbSX->count(), 3);
            QCOMPARE(form->cbSX->currentText(), QString());
            retype(form->cbDW->lineEdit(), QString::fromUtf8("延长米"));
            form->cbSX->setFocus();
            // Two Down presses move from the empty entry to the entry checked next.
            QTest::keyClick(form->cbSX, Qt::Key_Down);
            QTest::keyClick(form->cbSX, Qt::Key_Down);
            QCOMPARE(form->cbSX->currentText(), QString::fromUtf8("碎石"));
            // With the chapter name emptied, the quota goes into a new automatic chapter numbered
            // 999. This takes the library from 1 chapter to 2.
            retype(form->cbSecName->lineEdit(), QString());
            // Set before the click, because the click closes the dialog and ends this lambda's
            // useful work.
            checked = true;
            QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        });
        QVERIFY(AddBcDe("B-7", gbk("踢脚线"), &library, &item, prompts));
        QVERIFY(checked);
        QCOMPARE(library.Count(), 2);
        const TSectionOb* chapter = library.GetObject(1);
        QCOMPARE(chapter->SectionMC, gbk("自动补充章节"));
        QCOMPARE(chapter->SectionBH, std::string("999"));
        const TDEOb* quota = chapter->DeList->GetObject(0);
        // One comparison checks the unit, Sx and DELB by joining them.
        QCOMPARE(quota->DW + quota->Sx + quota->DELB, gbk("延长米碎石补充定额"));
        // The item's name becomes the number and the name joined by "|".
        QCOMPARE(item.Mc, gbk("B-7|踢脚线"));

        // A second quota with the chapter as proposed goes into the same chapter.
        whenModal([](TfrmAddBcDek* form) {
            retype(form->edtDeBH, "B-8");
            // Return in the number field accepts the dialog like OK. B-8 lands in the same
            // automatic chapter, which then holds 2 quotas.
            QTest::keyClick(form->edtDeBH, Qt::Key_Return);
        });
        QVERIFY(AddBcDe("B-7", gbk("踢脚线"), &library, &item, prompts));
        QCOMPARE(library.Count(), 2);
        QCOMPARE(library.GetObject(1)->DeList->Count(), 2);

        // The same number again asks; Cancel leaves the library and still closes with OK.
        prompts.messageAnswers = {ports::MsgResult::Cancel};
        whenModal([](TfrmAddBcDek* form) {
            retype(form->edtDeMc, QString());
            QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        });
        // B-1 exists, so the question is asked. Cancel keeps 隔墙板, yet AddBcDe still returns true,
        // and the emptied name leaves item.Mc as just "B-1".
        QVERIFY(AddBcDe("B-1", gbk("改名"), &library, &item, prompts));
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        QCOMPARE(prompts.messages[0].text, gbk("该定额项已存在，你确定要覆盖吗？"));
        QCOMPARE(library.GetObject(0)->DeList->GetObject(0)->DEMC, gbk("隔墙板"));
        QCOMPARE(item.Mc, std::string("B-1"));

        // "取消" changes nothing.
        whenModal([](TfrmAddBcDek* form) { QTest::mouseClick(form->BitBtn2, Qt::LeftButton); });
        // Cancelling the dialog returns false and leaves both the item and the library unchanged.
        QVERIFY(!AddBcDe("B-9", gbk("x"), &library, &item, prompts));
        QCOMPARE(item.Mc, std::string("B-1"));
        QCOMPARE(library.GetObject(1)->DeList->Count(), 2);
    }

private:
    testing_support::TempFolder folder{"calcora-addbcdeform"};
};

QTEST_MAIN(AddBcDeFormTest)
#include "add_bc_de_frm_qtest.moc"
