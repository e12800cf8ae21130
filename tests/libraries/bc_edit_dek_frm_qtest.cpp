// The supplementary-library editor's window under real mouse and key events.
#include "core/globals/global_var.h"
#include "core/model/nav_tree.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "libraries/bc_de_option_frm.h"
#include "libraries/bc_edit_dek_frm.h"
#include "platform/string_grid.h"
#include "support/fake_prompts.h"
#include "support/file_bytes.h"
#include "support/sample_dek.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>

using cp936::gbk;

namespace {

// Runs once the next modal dialog is up.
void whenModal(std::function<void(QWidget*)> act)
{
    // Same as the zero-timer helper elsewhere, but for any modal widget, which the lambda casts
    // itself.
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        act(QApplication::activeModalWidget());
    });
}

void clickNode(TMyTreeView* tree, TMyTreeNode* node)
{
    // Clicks the centre of the node's row in viewport coordinates, which is where the tree takes
    // its mouse events.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->ItemOf(node)).center());
}

// 用户补充定额库: chapters 补充土建 (B-1, B-2) and 补充装饰 (ZS-1); navigation 土建 [B-] and 装饰 [ZS-].
void WriteFiles(const std::string& folder)
{
    TSectionList library;
    testing_support::AddSampleChapter(library, "补充土建", {{"B-1", "隔墙板", "平方米"}, {"B-2", "保温板", "平方米"}});
    testing_support::AddSampleChapter(library, "补充装饰", {{"ZS-1", "硅藻泥", "平方米"}});
    library.SaveToFile(folder + "用户补充定额库.Dek", 0, false);
    TSecList nav;
    for (const auto& [name, begin] : {std::pair{"土建", "B-"}, std::pair{"装饰", "ZS-"}}) {
        auto* node = new TSecNode();
        node->Mc = gbk(name);
        node->BeginDeBh = begin;
        nav.AddOb(node);
    }
    nav.SaveToFile(folder + "用户补充定额库.idx", 0, false);
}

// The program folder at root with the library files; their folder.
std::string WriteProgramFolder(const std::string& root)
{
    // Init below is given only the library name, so it finds these files through AppPath.
    SetAppPath(root);
    const std::string libFolder = root + "/定额库/";
    std::filesystem::create_directories(libFolder);
    WriteFiles(libFolder);
    return libFolder;
}

} // namespace

class BcEditDekFormTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        RegisterModelClasses();
        ResetGlobals();
    }
    void cleanup() { ResetGlobals(); }

    void nodeCommandsSearchAndExitThroughTheControls()
    {
        testing_support::TempFolder folder("calcora-bcdekform");
        const std::string libFolder = WriteProgramFolder(folder.path);
        // Kept to prove at the end that the library file was never rewritten.
        const std::string dekBefore = testing_support::ReadBytes(libFolder + "用户补充定额库.Dek");

        testing_support::FakePrompts prompts;
        TfrmBcEditDek form(prompts);
        QVERIFY(form.Init(nullptr, gbk("用户补充定额库")));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(610, 370));
        QCOMPARE(form.windowTitle(), QString::fromUtf8("用户补充定额库编辑"));
        const view::GridModel& grid = form.sgBcDe->grid();
        TMyTreeNode* root = form.TvBcDe->Items().GetFirstNode();
        // The root's two children come from the two navigation nodes, 土建 and 装饰.
        QCOMPARE(root->GetCount(), 2);

        // A click on 装饰 moves the grid to the first ZS- row.
        clickNode(form.TvBcDe, root->GetItem(1));
        // Column 1 holds quota numbers. The node's BeginDeBh prefix ZS- leads to ZS-1.
        QCOMPARE(grid.cell(1, grid.row()), std::string("ZS-1"));

        // The root and "新增" add a chapter node.
        clickNode(form.TvBcDe, root);
        // The root is selected first, and the queued answer names the new node.
        prompts.inputAnswers = {gbk("补充安装")};
        QTest::mouseClick(form.btnNewNode, Qt::LeftButton);
        QCOMPARE(root->GetCount(), 3);
        QCOMPARE(root->GetItem(2)->Text(), gbk("补充安装"));

        // Its properties through the tree's menu and the property dialog, typed in.
        TMyTreeNode* added = root->GetItem(2);
        clickNode(form.TvBcDe, added);
        const QPoint at = form.TvBcDe->visualItemRect(form.TvBcDe->ItemOf(added)).center();
        // The context-menu event is built and sent straight to the viewport, with its global
        // position mapped from the node's centre.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, form.TvBcDe->viewport()->mapToGlobal(at));
        QApplication::sendEvent(form.TvBcDe->viewport(), &menuEvent);
        QMenu* menu = form.TvBcDe->PopupMenu();
        QTRY_VERIFY(menu->isVisible());
        bool dialogSeen = false;
        // Set up before the menu click, because the property dialog is modal and blocks that click
        // until it closes.
        whenModal([&](QWidget* w) {
            auto* option = qobject_cast<TFrmBcDeOption*>(w);
            QVERIFY(option);
            dialogSeen = true;
            QCOMPARE(option->windowTitle(), QString::fromUtf8("属性设置"));
            QCOMPARE(option->EdtMc->text(), QString::fromUtf8("补充安装"));
            option->EdtBeginBh->setFocus();
            QTest::keyClicks(option->EdtBeginBh, "AZ-");
            QTest::mouseClick(option->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form.PmiSetOption).center());
        QTRY_VERIFY(dialogSeen);
        // Data points to the node's TSecNode, which now has the typed prefix.
        QCOMPARE(static_cast<TSecNode*>(added->Data)->BeginDeBh, std::string("AZ-"));

        // Ctrl+F asks for a number and selects its row whole.
        prompts.inputAnswers = {std::string("b-2")};
        // The menu and dialog took activation, so the form is made active again for the Ctrl+F
        // shortcut.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(prompts.inputs.back().caption, gbk("定额查询条件"));
        QCOMPARE(grid.cell(1, grid.row()), std::string("B-2"));

        // "删除" asks; OK removes the node.
        clickNode(form.TvBcDe, root->GetItem(0));
        // OK answers the delete question, removing 土建 and leaving 2 nodes.
        prompts.messageAnswers = {ports::MsgResult::OK};
        QTest::mouseClick(form.BtnDelNode, Qt::LeftButton);
        QCOMPARE(root->GetCount(), 2);

        // "退出" saves the navigation tree and leaves the library file alone.
        QCOMPARE(form.btnExit->toolTip(), QString::fromUtf8("退出定额库维护"));
        QTest::mouseClick(form.btnExit, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        TSecList saved;
        // The saved navigation file has 装饰 and the new node at index 1 with its prefix. The
        // library file keeps its old bytes.
        QVERIFY(saved.LoadFromFile(libFolder + "用户补充定额库.idx", false));
        QCOMPARE(saved.Count(), 2);
        QCOMPARE(saved.GetObject(1)->Mc, gbk("补充安装"));
        QCOMPARE(saved.GetObject(1)->BeginDeBh, std::string("AZ-"));
        QCOMPARE(testing_support::ReadBytes(libFolder + "用户补充定额库.Dek"), dekBefore);
    }

    // Typing into a quota cell shows on screen however the edit ends (but Escape), and nothing reaches the library.
    void typedTextStaysOnScreenOnly()
    {
        enum class End { Return, Tab, Down, OtherRow, Tree, CloseWindow, Escape };
        const struct {
            const char* name;
            End end;
            bool shown;
        } cases[] = {
            {"Return", End::Return, true},        {"Tab", End::Tab, true},
            {"Down", End::Down, true},            {"click on another row", End::OtherRow, true},
            {"click on the tree", End::Tree, true}, {"closing the window", End::CloseWindow, true},
            {"Escape", End::Escape, false},
        };
        // Each case gets a fresh folder, files and form, so an earlier ending cannot affect a
        // later one.
        for (const auto& c : cases) {
            testing_support::TempFolder folder("calcora-bcdekform");
            const std::string libFolder = WriteProgramFolder(folder.path);
            const std::string dekBefore = testing_support::ReadBytes(libFolder + "用户补充定额库.Dek");
            testing_support::FakePrompts prompts;
            TfrmBcEditDek form(prompts);
            QVERIFY(form.Init(nullptr, gbk("用户补充定额库")));
            form.show();
            // Makes the form active so that QApplication::focusWidget is inside it.
            QApplication::setActiveWindow(&form);
            QVERIFY(QTest::qWaitForWindowActive(&form));
            platform::TStringGrid& grid = *form.sgBcDe;
            // Cell (2, 1) holds the first quota's name, 隔墙板.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(2, 1).center());
            // Key events go to whichever widget has focus. The first character starts the cell
            // editor and the rest are typed into it.
            for (const QChar ch : QStringLiteral("轻质隔墙板"))
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(ch.unicode()), QString(ch),
                                    Qt::NoModifier);
            // An open editor is a QLineEdit inside the grid viewport.
            QVERIFY2(grid.viewport()->findChild<QLineEdit*>(), c.name);
            QWidget* focus = QApplication::focusWidget();
            switch (c.end) {
            case End::Return: QTest::keyClick(focus, Qt::Key_Return); break;
            case End::Tab: QTest::keyClick(focus, Qt::Key_Tab); break;
            case End::Down: QTest::keyClick(focus, Qt::Key_Down); break;
            case End::OtherRow:
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(2, 3).center());
                break;
            case End::Tree:
                // Clicks a point near the lower edge of the tree's viewport.
                QTest::mouseClick(form.TvBcDe->viewport(), Qt::LeftButton, {},
                                  QPoint(10, form.TvBcDe->viewport()->height() - 5));
                break;
            case End::CloseWindow: form.close(); break;
            case End::Escape: QTest::keyClick(focus, Qt::Key_Escape); break;
            }
            // Lets any queued handling of the ended edit run before the cell is read.
            QCoreApplication::processEvents();
            QVERIFY2(grid.grid().cell(2, 1) == (c.shown ? gbk("轻质隔墙板") : gbk("隔墙板")), c.name);
            // Closes again, which is harmless in the CloseWindow case, then checks that the
            // library file is unchanged.
            form.close();
            QVERIFY2(!form.isVisible(), c.name);
            QVERIFY2(testing_support::ReadBytes(libFolder + "用户补充定额库.Dek") == dekBefore, c.name);
        }
    }

    void escapeOnADamagedNavigationFileLeavesItByteIdentical()
    {
        testing_support::TempFolder folder("calcora-bcdekform");
        const std::string libFolder = WriteProgramFolder(folder.path);
        std::string idx = testing_support::ReadBytes(libFolder + "用户补充定额库.idx");
        // Cuts the last 3 bytes of the navigation file. Init still succeeds but shows one message.
        idx.resize(idx.size() - 3);
        testing_support::WriteBytes(libFolder + "用户补充定额库.idx", idx);

        testing_support::FakePrompts prompts;
        TfrmBcEditDek form(prompts);
        QVERIFY(form.Init(nullptr, gbk("用户补充定额库")));
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Escape closes the form without rewriting the damaged file, so its bytes stay exactly as
        // written.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(testing_support::ReadBytes(libFolder + "用户补充定额库.idx"), idx);
    }
};

QTEST_MAIN(BcEditDekFormTest)
#include "bc_edit_dek_frm_qtest.moc"
