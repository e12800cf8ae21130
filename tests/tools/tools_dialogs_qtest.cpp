// The three project-tool dialogs driven through their controls on a sample project: importing a ticked part
// from a project file, replacing a unit with the expressions corrected, and building a totals part from the
// parts left ticked.
#include "tools/gg_jss_xd_frm.h"
#include "tools/inport_other_frm.h"
#include "tools/total_frm.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "treeview/check_tree_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using cp936::gbk;

namespace {

TPartOb* AddPart(TAppList& project, const char* name, std::initializer_list<const char*> items)
{
    auto* part = new TPartOb;
    part->Mc = gbk(name);
    part->GGList = std::make_unique<TGGList>();
    double result = 1;
    for (const char* item : items) {
        auto* ob = new TGGOb;
        ob->Mc = gbk(item);
        ob->Jss = gbk("2×3");
        ob->JG = result++;
        ob->DW = "100m";
        ob->GGType = ggOrdinary;
        part->GGList->AddOb(ob);
    }
    project.AddOb(part);
    return part;
}

// Runs the steps on the modal dialog once it shows.
template <class Dialog> void WhenShown(std::function<void(Dialog&)> steps)
{
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        steps(*dialog);
    });
}

// A click on a check box's or radio button's own box, which a stretched button's centre may miss.
void ClickButtonBox(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void ClickBox(TCheckTreeView& tree, TMyTreeNode* node)
{
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.StatePictureRect(node).center());
}

} // namespace

class ToolsDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    testing_support::FakePrompts prompts;
    TAppList project;

private slots:
    void init()
    {
        ResetGlobals();
        RegisterModelClasses();
        dir = std::make_unique<QTemporaryDir>();
        SetAppPath(dir->path().toStdString());
        AddPart(project, "土方", {"挖土", "运土"});
        AddPart(project, "砌筑", {"砖墙"});
    }
    void cleanup()
    {
        project.FreeAllOb();
        dir.reset();
        ResetGlobals();
    }

    void importTicksAPartOfTheOpenedFile()
    {
        TAppList other;
        AddPart(other, "外来", {"a", "b"});
        AddPart(other, "其它", {"c"});
        const std::string file = dir->filePath("other.qx").toStdString();
        QVERIFY(other.SaveToFile(file, 0, false));
        prompts.fileAnswers.push_back(file);

        WhenShown<TInportOtherFrm>([](TInportOtherFrm& d) {
            QCOMPARE(d.windowTitle(), QString::fromUtf8("从其它工程导入"));
            QTest::mouseClick(d.btnOpen, Qt::LeftButton);
            QCOMPARE(d.pnlGcMC->text(), QString::fromUtf8("工程文件：other.qx"));
            QCOMPARE(d.tvGc->GetCount(), 1 + 2 + 3);
            ClickBox(*d.tvGc, d.tvGc->GetNodeFromIndex(1));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        QVERIFY(InportFromOther(nullptr, prompts, project, nullptr));
        QCOMPARE(project.Count(), 3);
        QCOMPARE(project.GetObject(2)->Mc, gbk("外来"));
        QCOMPARE(project.GetObject(2)->GGList->Count(), 2);
        QCOMPARE(prompts.fileDialogs.size(), std::size_t{1});
    }

    void wizardReplacesTheUnitAndCorrectsTheExpressions()
    {
        TPartOb* earth = project.GetObject(0);
        WhenShown<TfrmGGJssXD>([](TfrmGGJssXD& w) {
            QVERIFY(!w.btnPrev->isEnabled());
            QCOMPARE(w.btnNext->text(), QString::fromUtf8("下一步"));
            ClickButtonBox(w.rbPartGGlist);
            QCOMPARE(w.lblOO->text(), QString::fromUtf8("当前分部"));
            QTest::mouseClick(w.btnNext, Qt::LeftButton);
            QCOMPARE(w.btnNext->text(), QString::fromUtf8("完成"));
            w.cbModifyGG->setFocus();
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(w.cbModifyGG, Qt::Key_Down);
            QCOMPARE(w.cbModifyGG->currentText(), QString::fromUtf8("单位"));
            ClickButtonBox(w.rbReplace);
            QVERIFY(w.cbSrc->isVisible());
            QVERIFY(!w.edtAddOrDel->isVisible());
            QCOMPARE(w.lblOpr->text(), QString::fromUtf8("在(单位)中   替换"));
            ClickButtonBox(w.cbModifyJss);
            QVERIFY(w.edtModifyJss->isVisible());
            QTest::mouseClick(w.btnNext, Qt::LeftButton);
        });
        QCOMPARE(GGJssXD(nullptr, prompts, &project, earth, earth->GGList->GetObject(0)), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(earth->GGList->GetObject(i)->DW, gbk("米"));
            QCOMPARE(earth->GGList->GetObject(i)->Jss, gbk("(2×3)÷100"));
        }
        QCOMPARE(project.GetObject(1)->GGList->GetObject(0)->DW, std::string("100m"));
        QCOMPARE(GGJssXD(nullptr, prompts, nullptr, nullptr, nullptr), 0);
    }

    void totalsPartFromTheTickedParts()
    {
        prompts.inputAnswers.push_back(gbk("合计"));
        WhenShown<TfrmTotal>([](TfrmTotal& t) {
            QVERIFY(t.Cbhb->isChecked());
            QVERIFY(!t.chkSort->isChecked());
            ClickBox(*t.tvGc, t.tvGc->GetNodeFromIndex(2));
            QTest::mouseClick(t.btnGet, Qt::LeftButton);
        });
        QVERIFY(GetTotalPart(nullptr, prompts, project));
        QCOMPARE(project.Count(), 3);
        const TPartOb* total = project.GetObject(2);
        QCOMPARE(total->Mc, gbk("合计"));
        QCOMPARE(total->GGList->Count(), 2);
        QCOMPARE(total->GGList->GetObject(1)->Jss, std::string("2"));

        WhenShown<TfrmTotal>([](TfrmTotal& t) { QTest::mouseClick(t.btnClose, Qt::LeftButton); });
        QVERIFY(!GetTotalPart(nullptr, prompts, project));
    }
};

QTEST_MAIN(ToolsDialogsTest)
#include "tools_dialogs_qtest.moc"
