// The layout dialog and the calculation-method dialog driven with real mouse and key events.
#include "printing/color_box.h"
#include "printing/page_set_frm.h"
#include "printing/set_jsfs_frm.h"

#include "core/globals/global_var.h"
#include "core/model/app_attob.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "support/fake_prompts.h"
#include "support/temp_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <fstream>

using cp936::gbk;

namespace {

// Clicks the centre of the widget's own rectangle.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

// A check box takes a click on its box (the widget may be wider than its box and text).
void Click(QCheckBox* box)
{
    // The style computes the indicator rectangle from options initialised from this box; a click
    // at the widget centre could fall beyond the box and its text and not toggle it.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// Replaces a spin box's text as a user does: select all, type.
void Retype(QAbstractSpinBox* spin, const char* text)
{
    // Ctrl+A selects the whole text so the typed characters replace it; Tab moves focus away so
    // the spin box commits the value before the next step.
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::fromLatin1(text));
    QTest::keyClick(spin, Qt::Key_Tab);
}

// Moves a closed drop-down list to the entry with text, with the arrow keys.
void ChooseByKeys(QComboBox* list, const QString& text)
{
    // QVERIFY returns from this void helper on failure, so a missing entry stops it before any key
    // is sent.
    const int target = list->findText(text);
    QVERIFY(target >= 0);
    list->setFocus();
    // With no current entry Home selects the first, so the comparisons start from index 0; each
    // arrow key moves one entry and raises the change signals a user's choice does.
    if (list->currentIndex() < 0)
        QTest::keyClick(list, Qt::Key_Home);
    while (list->currentIndex() < target)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > target)
        QTest::keyClick(list, Qt::Key_Up);
}

} // namespace

// init runs before every test slot, giving each test reset globals, a new settings path, cleared
// prompts and a fresh project.
class SettingsFormsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<testing_support::TempFolder> temp;
    std::string path;
    testing_support::FakePrompts prompts;
    std::unique_ptr<TAppAttob> project;
    // Valid only after init has made the project.
    TAppAttob& att() { return *project; }

    // Reads the file as it is at that moment, converting section and key to code page 936; "?"
    // marks a missing key.
    std::string ini(const char* section, const char* key) { return TIniFile(path).ReadString(gbk(section), gbk(key), "?"); }

private slots:
    void init()
    {
        ResetGlobals();
        temp = std::make_unique<testing_support::TempFolder>("calcora-forms");
        path = temp->path + "/settings.ini";
        // Drops answers and records left by the previous test.
        prompts = {};
        project = std::make_unique<TAppAttob>();
    }

    void layoutShowsTheSettingsInForceAndOkSavesThemAsTheDefaultScheme()
    {
        // With only [desz] in the file, no scheme is selected (index -1) though A4 is listed, and
        // the dialog shows the globals in force.
        std::ofstream(path, std::ios::binary) << gbk("[desz]\r\ntip=1\r\n");
        // 416 shows as 11.0, the centimetres SchemeStoreTest pairs with it.
        CalcColWidth = 416;
        TypeColWidth = 140;
        ResFormat = "%3.1f";
        QdBkClr = 0x123456;
        TfrmPageSet dialog(nullptr, prompts, path, &att(), 96);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.cboSolution->currentIndex(), -1);
        QCOMPARE(dialog.cboSolution->itemText(0), QStringLiteral("A4"));
        QCOMPARE(dialog.spinCalcCol->text(), QStringLiteral("11.0"));
        // ResFormat "%3.1f" shows as spinMax 3 and spinMin 1.
        QCOMPARE(dialog.spinMax->value(), 3);
        QCOMPARE(dialog.spinMin->value(), 1);
        QCOMPARE(dialog.eQdClr->currentText(), QStringLiteral("$00123456")); // a colour the box lacks is kept

        Retype(dialog.spinAutoSaveTime, "12");
        // spinMin holds the decimals, so ResFormat is saved as "%3.4f".
        Retype(dialog.spinMin, "4");
        // chbSave starts ticked, so OK writes the shown values as 默认方案, keeps [desz] and applies
        // them to the globals and the project.
        Click(dialog.btnOK);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(ini("打印方案", "默认方案"), gbk("默认方案"));
        QCOMPARE(ini("打印方案", "方案名称"), "," + gbk("默认方案"));
        QCOMPARE(ini("默认方案", "CalcCol"), std::string("11"));
        QCOMPARE(ini("默认方案", "ResFormat"), std::string("%3.4f"));
        QCOMPARE(ini("默认方案", "QdBkClr"), std::string("$00123456"));
        QCOMPARE(ini("desz", "tip"), std::string("1"));
        QCOMPARE(AutoSaveTime, 12);
        QCOMPARE(att().JSK, 11.0);
    }

    void colourBoxesNameEveryColourInChineseAndTheDialogOpensCentred()
    {
        // [系统] holds a system colour name, clNone and clMoneyGreen, which must load under their
        // Chinese names.
        std::ofstream(path, std::ios::binary) << gbk("[打印方案]\r\n方案名称=A4,系统\r\n[系统]\r\nMemoBKClr=clBtnFace\r\n"
                                                     "QdBkClr=clNone\r\nDefClr=clMoneyGreen\r\n");
        QWidget owner;
        // The owner is shown and exposed first so that the dialog can be centred on its frame.
        owner.setGeometry(50, 40, 1100, 760);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        TfrmPageSet dialog(&owner, prompts, path, &att(), 96);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Centred means the two frame centres lie less than 40 pixels apart in Manhattan distance.
        const QPoint offCentre = dialog.frameGeometry().center() - owner.frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() < 40, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        ChooseByKeys(dialog.cboSolution, QStringLiteral("系统"));
        QCOMPARE(dialog.eMemoBKClr->currentText(), QStringLiteral("按钮表面"));
        QCOMPARE(dialog.eMemoBKClr->Selected(), TColor(0xFF00000F));
        QCOMPARE(dialog.eQdClr->currentText(), QStringLiteral("无"));
        QCOMPARE(dialog.eDefClr->currentText(), QStringLiteral("美元绿"));
        // eQdClr offers a custom entry, and eDefClr has no 无 entry.
        QVERIFY(dialog.eQdClr->findText(QStringLiteral("自定义…")) >= 0);
        QCOMPARE(dialog.eDefClr->findText(QStringLiteral("无")), -1);
        // Every name in Chinese, and every box as wide as its longest name.
        for (TColorBox* box : {dialog.eDefClr, dialog.eErrorClr, dialog.eRightClr, dialog.eMemoBKClr,
                               dialog.eCalcBKClr, dialog.eFoundClr, dialog.eQdClr}) {
            int longest = 0;
            for (int i = 0; i < box->count(); ++i) {
                const QString text = box->itemText(i);
                // Entries starting with "$" are colours from the settings that no box names, shown
                // as hex text.
                if (!text.startsWith(u'$')) // a colour of the settings that no box names
                    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
                longest = std::max(longest, box->fontMetrics().horizontalAdvance(text));
            }
            QVERIFY2(box->width() >= longest + box->iconSize().width(),
                     qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(longest)));
        }
    }

    void choosingASchemeLoadsItAndOkWithoutSaveChangesNothing()
    {
        // 横向 has CalcCol, DefClr and an unreadable ResFormat, which loads as width 0 and decimals
        // 2.
        std::ofstream(path, std::ios::binary)
            << gbk("[打印方案]\r\n方案名称=A4,横向\r\n[横向]\r\nCalcCol=20\r\nDefClr=clBlue\r\nResFormat=abc\r\n");
        TfrmPageSet dialog(nullptr, prompts, path, &att(), 96);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ChooseByKeys(dialog.cboSolution, QStringLiteral("横向"));
        QCOMPARE(dialog.spinCalcCol->value(), 20.0);
        QCOMPARE(dialog.eDefClr->Selected(), TColor(0xFF0000));
        QCOMPARE(dialog.spinMax->value(), 0);
        QCOMPARE(dialog.spinMin->value(), 2);
        // A4 has no section, so the dialog's own defaults replace the values of 横向.
        ChooseByKeys(dialog.cboSolution, QStringLiteral("A4")); // no section: the dialog's defaults
        QCOMPARE(dialog.spinTypeCol->value(), 3.7);
        QCOMPARE(dialog.spinPartCol->value(), 3.0);
        QCOMPARE(dialog.eMemoBKClr->Selected(), TColor(0xF0FBFF));

        // Unticked, OK writes no default scheme and leaves CalcColWidth as it was.
        Click(dialog.chbSave);
        QVERIFY(!dialog.chbSave->isChecked());
        const int before = CalcColWidth;
        Click(dialog.btnOK);
        QCOMPARE(ini("打印方案", "默认方案"), std::string("?"));
        QCOMPARE(CalcColWidth, before);
    }

    void saveAsTakesANewNameAtOnceAndKeepsItAfterCancel()
    {
        TfrmPageSet dialog(nullptr, prompts, path, &att(), 96);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Retype(dialog.spinCalcCol, "12.5");
        // "a4" clashes with the listed "A4" and draws a warning, leaving one entry; "B5" is then
        // saved and selected at once.
        prompts.inputAnswers = {std::string("a4"), std::string("B5")};
        Click(dialog.btnSave);
        QCOMPARE(prompts.messages.size(), size_t(1));
        QCOMPARE(prompts.messages[0].text, gbk("方案已存在！"));
        QCOMPARE(dialog.cboSolution->count(), 1);
        Click(dialog.btnSave);
        QCOMPARE(dialog.cboSolution->currentText(), QStringLiteral("B5"));
        // Escape rejects the dialog, but the scheme saved by btnSave stays in the file as the
        // default, and CalcColWidth 472 matches 12.5.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(ini("打印方案", "默认方案"), std::string("B5"));
        QCOMPARE(ini("B5", "CalcCol"), std::string("12.5"));
        QCOMPARE(CalcColWidth, 472);
    }

    void calcMethodWithTheDoubleQuotePairConfirmed()
    {
        // The bracket pairs stay as a new TAppAttob has them; ticking cbNeeSetJsFH fills empty
        // ones in the project itself.
        att().MemB = "[";
        att().MemE = "]";
        TSetJsfsFrm dialog(nullptr, prompts, path, &att());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With no settings file the dialog starts on rbKlxm with ChkShow ticked and the symbol
        // panel hidden until cbNeeSetJsFH is ticked.
        QVERIFY(dialog.rbKlxm->isChecked());
        QVERIFY(dialog.ChkShow->isChecked());
        QVERIFY(!dialog.pnlJsFH->isVisible());
        Click(dialog.cbNeeSetJsFH);
        QVERIFY(dialog.pnlJsFH->isVisible());
        QCOMPARE(dialog.cbMem->currentText(), QStringLiteral("[]"));
        QCOMPARE(dialog.cbKua1->currentText(), QStringLiteral("{}"));
        QCOMPARE(dialog.cbKua2->currentText(), QStringLiteral("**")); // filled in, it stays in the project
        QCOMPARE(att().Kua2B, std::string("*"));

        ChooseByKeys(dialog.cbMem, QStringLiteral("\"\""));
        Click(dialog.rbZtde);
        prompts.messageAnswers = {ports::MsgResult::OK};
        // The changed comment pair raises one question, and the queued OK stores the double quote;
        // IsZtde is set and written, and tip is written as 0 for the ticked ChkShow.
        Click(dialog.btnOK);
        QVERIFY(dialog.DelimitersChanged());
        QCOMPARE(prompts.messages.size(), size_t(1));
        QCOMPARE(att().MemB, std::string("\""));
        QCOMPARE(att().MemE, std::string("\""));
        QVERIFY(IsZtde);
        QCOMPARE(ini("desz", "isztde"), std::string("1"));
        QCOMPARE(ini("desz", "tip"), std::string("0"));
    }

    void calcMethodCancelWritesNothing()
    {
        // isztde=1 and tip=1 load as rbZtde checked and ChkShow clear.
        std::ofstream(path, std::ios::binary) << "[desz]\r\nisztde=1\r\ntip=1\r\n";
        TSetJsfsFrm dialog(nullptr, prompts, path, &att());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.rbZtde->isChecked());
        QVERIFY(!dialog.ChkShow->isChecked());
        Click(dialog.rbKlxm);
        Click(dialog.cbNeeSetJsFH);
        // Ticking cbNeeSetJsFH filled the project's empty pairs, and Escape does not undo that;
        // the file and DelimitersChanged are what stay untouched.
        QCOMPARE(att().MemB, std::string("[")); // empty pairs got their defaults
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.DelimitersChanged());
        QCOMPARE(ini("desz", "isztde"), std::string("1"));
        QCOMPARE(att().Kua1B, std::string("{"));
    }
};

QTEST_MAIN(SettingsFormsTest)
#include "settings_forms_qtest.moc"
