// The sheet window with the project tools given: its entries switch on, the expression wizard's result makes
// the sheet re-evaluate, and the tree's "生成汇总分部" builds the totals part and selects it.
#include "workspace/sheet/sheet_window_support.h"

#include "tools/gg_jss_xd_frm.h"
#include "tools/inport_other_frm.h"
#include "tests/tools/total_frm_support.h"

#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/text/cp936.h"
#include "platform/qt_platform_hooks.h"
#include "treeview/check_tree_view.h"
#include "treeview/my_tree_view.h"
#include "workspace/sheet/window/app_li_frm_tools.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using cp936::gbk;

class SheetToolsTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    TGGList* Items() { return project->GetObject(0)->GetGgList(); }

private slots:
    void init()
    {
        QVERIFY(OpenProgramFolder());
        platform::InstallQtPlatformHooks();
        UseSheetColumnWidths();
        NewProject("样例工程");
        TPartOb* earth = NewPart("基础工程");
        project->AddOb(earth);
        project->AddOb(NewPart("主体工程"));
        // Results as the expressions give them, so that only a changed expression changes one.
        const std::pair<const char*, double> items[] = {{"2", 2}, {"4/8", 0.5}};
        for (const auto& [jss, jg] : items) {
            auto* item = new TGGOb;
            item->Mc = gbk("垫层");
            item->Jss = jss;
            item->JG = jg;
            item->State = gsEvaluated;
            earth->GGList->AddOb(item);
        }
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
        GiveProjectTools(*w);
    }
    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void entriesSwitchOn()
    {
        QVERIFY(w->findChild<QToolButton*>("MCopySpd")->isEnabled());
        for (const char* name : {"pmMCopy", "pmInportOther", "pmiGetTotal"})
            QVERIFY2(w->findChild<QAction*>(name)->isEnabled(), name);
    }

    void expressionsChangedByTheWizardAreEvaluatedAgain()
    {
        QTimer::singleShot(0, [] {
            auto* wizard = qobject_cast<TfrmGGJssXD*>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
            wizard->cbModifyGG->setFocus();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(wizard->cbModifyGG, Qt::Key_Down);
            QTest::keyClicks(wizard->edtAddOrDel, "+1");
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
        });
        w->RunExpressionWizard();
        QCOMPARE(Items()->GetObject(0)->Jss, std::string("2+1"));
        QCOMPARE(Items()->GetObject(0)->JG, 3.0);
        QCOMPARE(Items()->GetObject(1)->JG, 1.5);
    }

    // The wizard's text goes into every item chosen: a line break pasted with it enters none of them.
    void aTextPastedIntoTheWizardIsOneLine_data()
    {
        QTest::addColumn<int>("field"); // the entry of "操作内容："
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("jss");
        QTest::newRow("expression: the pieces join") << 2 << "+1\r\n+1\r\n" << QString::fromUtf8("垫层") << "2+1+1";
        QTest::newRow("name: a blank for the break") << 1 << "\r\nz\r\n" << QString::fromUtf8("垫层 z") << "2";
    }

    void aTextPastedIntoTheWizardIsOneLine()
    {
        QFETCH(int, field);
        QFETCH(QString, pasted);
        QFETCH(QString, name);
        QFETCH(QString, jss);
        QTimer::singleShot(0, [field, pasted] {
            auto* wizard = qobject_cast<TfrmGGJssXD*>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
            wizard->cbModifyGG->setFocus();
            for (int i = 0; i <= field; ++i)
                QTest::keyClick(wizard->cbModifyGG, Qt::Key_Down);
            QApplication::clipboard()->setText(pasted);
            wizard->edtAddOrDel->setFocus();
            QTest::keyClick(wizard->edtAddOrDel, Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
        });
        w->RunExpressionWizard();
        TGGOb* item = Items()->GetObject(0);
        QCOMPARE(QString::fromStdString(cp936::toUtf8Lossy(item->Mc)), name);
        QCOMPARE(QString::fromStdString(item->Jss), jss);
    }

    // Replacing the unit with the expressions corrected wraps every changed item's expression, an empty one
    // included, but a summary head keeps its blank expression: it stays a head and totals its details.
    void unitCorrectionLeavesASummaryHeadTotallingItsDetails()
    {
        auto* head = new TGGOb;
        head->Mc = gbk("砖墙");
        head->Part = gbk("一层");
        Items()->InsertOb(0, head);
        auto* empty = new TGGOb;
        empty->Mc = gbk("1-1|平整场地");
        Items()->AddOb(empty);
        for (int i = 0; i < Items()->Count(); ++i)
            Items()->GetObject(i)->DW = "100m";
        Items()->DoRefGGType();
        ShowFirstPart();
        QCOMPARE(head->JG, 2.5);

        QTimer::singleShot(0, [] {
            auto* wizard = qobject_cast<TfrmGGJssXD*>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
            wizard->cbModifyGG->setFocus();
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(wizard->cbModifyGG, Qt::Key_Down);
            QCOMPARE(wizard->cbModifyGG->currentText(), QString::fromUtf8("单位"));
            // On its circle: the button reacts only to a press on its circle or caption.
            QTest::mouseClick(wizard->rbReplace, Qt::LeftButton, {}, QPoint(6, wizard->rbReplace->height() / 2));
            QVERIFY(wizard->rbReplace->isChecked());
            wizard->cbSrc->setEditText("100m");
            wizard->cbNew->setEditText(QString::fromUtf8("米"));
            QTest::mouseClick(wizard->cbModifyJss, Qt::LeftButton, {}, QPoint(6, wizard->cbModifyJss->height() / 2));
            QVERIFY(wizard->cbModifyJss->isChecked());
            QCOMPARE(wizard->cbOOPr->currentText() + wizard->edtModifyJss->text(), QString::fromUtf8("÷100"));
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
        });
        w->RunExpressionWizard();
        QCOMPARE(Items()->GetObject(1)->Jss, gbk("(2)÷100"));
        QCOMPARE(Items()->GetObject(2)->Jss, gbk("(4/8)÷100"));
        QCOMPARE(empty->Jss, gbk("()÷100"));
        QCOMPARE(head->DW, gbk("米"));
        QCOMPARE(head->Jss, std::string());
        QCOMPARE(head->GGType, static_cast<std::int32_t>(ggHead));
        QCOMPARE(head->JG, 0.025);
        QCOMPARE(QString::fromStdString(w->sgCalc->grid().cell(calccol::Quantity, head->BeRow)), QString("0.03"));
    }

    void multiRowCopyInsertsTheTickedItemAfterTheCurrentOne()
    {
        C().Edited().Load(Items()->GetObject(0));
        const TGGOb* original = Items()->GetObject(1);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TInportOtherFrm*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString::fromUtf8("多子目复制"));
            QVERIFY(dialog->gbOption->isHidden());
            // The project's own file as saved: root, two parts, the first part's two items.
            TCheckTreeView& tree = *dialog->tvGc;
            QCOMPARE(tree.GetCount(), 1 + 2 + 2);
            tree.GetNodeFromIndex(1)->Expand(false);
            TMyTreeNode* second = tree.GetNodeFromIndex(3);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.StatePictureRect(second).center());
            QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->findChild<QToolButton*>("MCopySpd"), Qt::LeftButton);
        QCOMPARE(Items()->Count(), 3);
        QCOMPARE(Items()->GetObject(1)->Jss, std::string("4/8"));
        QVERIFY(Items()->GetObject(1) != original);
        QCOMPARE(Items()->GetObject(2), original);
    }

    void totalsPartIsBuiltAndSelected()
    {
        prompts.inputAnswers.push_back(std::nullopt);
        testing_support::BuildTotalsPartAtOnce(*w);
        QCOMPARE(project->Count(), 3);
        QCOMPARE(project->GetObject(2)->Mc, gbk("汇总分部"));
        QCOMPARE(w->MyTv->GetSelected()->Text(), gbk("汇总分部"));
    }
};

QTEST_MAIN(SheetToolsTest)
#include "sheet_tools_qtest.moc"
