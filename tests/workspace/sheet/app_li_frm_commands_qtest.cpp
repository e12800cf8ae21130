// The item and part commands on the real sheet window: its tool strips clicked, its menus triggered, F3 and
// F4 pressed in the expression editor, each reaching the project as the controller's command does.
#include "sheet_window_support.h"

#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "platform/qt_platform_hooks.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "treeview/my_tree_view.h"

#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include <memory>

using cp936::gbk;

namespace {
// Grid row that shows the part's first item; the tests select and click it.
constexpr int FirstItemRow = 2;
}

class AppLiFrmCommandsTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    TGGList* Items(int part = 0) { return project->GetObject(part)->GetGgList(); }
    // Buttons and actions are found by object name, so renaming one in the window breaks these
    // tests.
    QToolButton* Button(const char* name) { return w->findChild<QToolButton*>(name); }
    QAction* Action(const char* name) { return w->findChild<QAction*>(name); }
    void Click(const char* name)
    {
        QToolButton* b = Button(name);
        // A missing button fails the test with its name rather than crashing on a null pointer.
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void ClickExpression(int row) { ClickCell(calccol::Expression, row, w->JssEdt); }

private slots:
    // Each test starts from a new project with two parts, shown on the first part. That part holds
    // two items whose expression 1/3 is already evaluated to one third.
    void init()
    {
        QVERIFY(OpenProgramFolder());
        platform::InstallQtPlatformHooks();
        UseSheetColumnWidths();
        // Results are formatted with two decimals.
        ResFormat = "%0.2f";
        NewProject("测试工程");
        for (const char* partName : {"土石方工程", "砌筑工程"})
            project->AddOb(NewPart(partName));
        for (const char* name : {"挖基槽土方", "回填土"}) {
            auto* item = new TGGOb;
            item->Mc = gbk(name);
            item->Jss = "1/3";
            item->JG = 1.0 / 3.0;
            item->State = gsEvaluated;
            Items()->AddOb(item);
        }
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
    }

    // Closing the window and forgetting the project after each test keeps the next init
    // independent of it.
    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void itemStripAddsAndDeletesItems()
    {
        // The queued input answer is the name the add-item command asks for.
        prompts.inputAnswers = {gbk("运土")};
        Click("btnAddZm");
        QCOMPARE(Items()->Count(), 3);
        QCOMPARE(Items()->GetObject(2)->Mc, gbk("运土"));
        QTRY_VERIFY(w->JssEdt->isVisible());
        C().Grid().clearRowSelection();
        C().Grid().setRowSelected(FirstItemRow, true);
        // Both the grid selection and the edited item point at the first item before the delete,
        // which asks once and removes 挖基槽土方.
        C().Edited().Load(Items()->GetObject(0));
        Click("DDeletespd");
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(Items()->Count(), 2);
        QCOMPARE(Items()->GetObject(0)->Mc, gbk("回填土"));
    }

    void gridMenuCopiesAndThePasteMenuPastes()
    {
        C().Grid().clearRowSelection();
        C().Grid().setRowSelected(FirstItemRow, true);
        // Copies the selected first item. The edited item and its row are then set to the second
        // item, and the paste lands after it, at index 2.
        Action("pmiCopyGG")->trigger();
        C().Edited().Load(Items()->GetObject(1));
        C().Edited().SetRow(Items()->GetObject(1)->BeRow);
        Click("pastggspd");
        QTRY_VERIFY(w->Pmpaste->isVisible());
        // The paste menu opens 20 pixels below the top-left corner of its button.
        const QPoint expected = Button("pastggspd")->mapToGlobal(QPoint(0, 20));
        QCOMPARE(w->Pmpaste->pos(), expected);
        QAction* paste = Action("PmiDejss");
        QCOMPARE(paste->parent(), w->Pmpaste);
        w->Pmpaste->close();
        paste->trigger();
        QCOMPARE(Items()->Count(), 3);
        QCOMPARE(Items()->GetObject(2)->Mc, gbk("挖基槽土方"));
        // The paste creates a new item object rather than a second reference to the copied one.
        QVERIFY(Items()->GetObject(2) != Items()->GetObject(0));
        QVERIFY(prompts.messages.empty());
    }

    void treeStripAndMenuAddAndMoveParts()
    {
        prompts.inputAnswers = {gbk("装饰工程")};
        // Adding a part makes it current and selects its tree node. Node indexes are one above
        // part indexes, so part 2 is node 3.
        Click("btnAddFB");
        QCOMPARE(project->Count(), 3);
        QCOMPARE(C().State().CurPart, project->GetObject(2));
        QCOMPARE(w->MyTv->GetSelected(), w->MyTv->GetNodeFromIndex(3));
        Action("pmiMoveUpFB")->trigger();
        QCOMPARE(project->GetObject(1)->Mc, gbk("装饰工程"));
        QCOMPARE(w->MyTv->NodeText(w->MyTv->GetNodeFromIndex(2)), gbk("装饰工程"));
        QCOMPARE(w->MyTv->GetSelected(), w->MyTv->GetNodeFromIndex(2));
        QTest::qWait(50); // a deferred change of the tree must not change the current part
        QCOMPARE(C().State().CurPart, project->GetObject(1));
        // The menu text keeps its run of inner spaces.
        QCOMPARE(Action("pmiMoveUpFB")->text(), QString::fromUtf8("上    移"));
    }

    void f3InsertsBlanksInTheExpressionEditorAndF4CopiesTheResult()
    {
        // Clicking the expression cell opens the editor on the first item's "1/3", and the cursor
        // goes after the "1".
        ClickExpression(FirstItemRow);
        w->JssEdt->setCursorPosition(1);
        QTest::keyClick(w->JssEdt, Qt::Key_F3);
        const std::string jss = Items()->GetObject(0)->Jss;
        QVERIFY(CharsPerLine > 1);
        std::string expected = "1";
        // F3 pads the first line with blanks up to CharsPerLine characters, so its text is "1"
        // followed by CharsPerLine - 1 spaces.
        expected.append(static_cast<std::size_t>(CharsPerLine - 1), ' ');
        // The rest of the line moved to the item's next line (its operator shown full width, as typed ones are).
        QCOMPARE(QString::fromStdString(jss.substr(0, expected.size())), QString::fromStdString(expected));
        // The moved rest of the expression shows two grid rows below the item's first row.
        QCOMPARE(platform::fromGbk(C().Grid().cell(calccol::Expression, FirstItemRow + 2)), QString::fromUtf8("÷3"));
        QTest::keyClick(w->JssEdt, Qt::Key_F4);
        // F4 puts the item's value, one third, on the clipboard as text with 15 decimals.
        QCOMPARE(QApplication::clipboard()->text(), QString("0.333333333333333"));
    }

    void projectToolEntriesStayOffWithoutTheTools()
    {
        // The project tool entries stay disabled, while copying an item stays enabled.
        QVERIFY(!Button("MCopySpd")->isEnabled());
        QVERIFY(!Action("pmMCopy")->isEnabled());
        QVERIFY(!Action("pmInportOther")->isEnabled());
        QVERIFY(Action("pmiCopyGG")->isEnabled());
    }
};

QTEST_MAIN(AppLiFrmCommandsTest)
#include "app_li_frm_commands_qtest.moc"
