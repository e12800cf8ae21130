// The supplementary-library editor without its window: opening, the node commands, the row searches and
// the close.

#include "libraries/logic/bc_edit_dek.h"

#include "core/globals/global_var.h"
#include "core/model/nav_tree.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "core/view/grid_model.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"
#include "support/fake_prompts.h"
#include "support/file_bytes.h"
#include "support/sample_dek.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

using cp936::gbk;
using ports::MsgResult;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Builds a node of type T with a GBK name and start number, appends it to the list, and returns it
// so the caller can attach child lists.
template <class T> T* Named(tzqlist& list, const char* nameUtf8, const std::string& begin = {})
{
    auto* ob = new T();
    ob->Mc = gbk(nameUtf8);
    ob->BeginDeBh = begin;
    list.AddOb(ob);
    return ob;
}

// 土石方 [1-] (挖运 [1-2] (人工)), 砌筑 [5-]
void FillNavigation(TSecList& nav)
{
    auto* earth = Named<TSecNode>(nav, "土石方", "1-");
    // Each level's child list has to exist before children can be added to it.
    earth->SubList = std::make_unique<TSubList>();
    auto* dig = Named<TSubNode>(*earth->SubList, "挖运", "1-2");
    dig->NodeList = std::make_unique<TNodeList>();
    Named<TNodeOb>(*dig->NodeList, "人工");
    Named<TSecNode>(nav, "砌筑", "5-");
}

void FillLibrary(TSectionList& library)
{
    testing_support::AddSampleChapter(library, "土石方", {{"1-1", "挖土方", "立方米"}, {"1-2", "填土方", "立方米"}});
    // TJ4-1 gives the second chapter a number with a letter prefix, which the row search below
    // looks for.
    testing_support::AddSampleChapter(library, "砌筑", {{"TJ4-1", "砖基础", "立方米"}, {"4-2", "砖墙", "立方米"}});
}

// The tree's texts, one line per node, indented by level.
std::string TreeText(const TMyTreeNode* node, int depth = 0)
{
    // Indents one space per level, so the root has none and a third-level node has three.
    std::string out = std::string(depth, ' ') + node->Text() + "\n";
    for (int i = 0; i < node->GetCount(); ++i)
        out += TreeText(node->GetItem(i), depth + 1);
    return out;
}

// The navigation tree's names in the same form, from the model below the root.
std::string ModelText(const TSecList& nav, const std::string& rootText)
{
    // Uses the same indentation as TreeText, so the two strings are equal exactly when the model
    // and the displayed tree agree in names and order.
    std::string out = rootText + "\n";
    for (int i = 0; i < nav.Count(); ++i) {
        const TSecNode* sec = nav.GetObject(i);
        out += " " + sec->Mc + "\n";
        for (int j = 0; sec->SubList && j < sec->SubList->Count(); ++j) {
            const TSubNode* sub = sec->SubList->GetObject(j);
            out += "  " + sub->Mc + "\n";
            for (int k = 0; sub->NodeList && k < sub->NodeList->Count(); ++k)
                out += "   " + sub->NodeList->GetObject(k)->Mc + "\n";
        }
    }
    return out;
}

class BcEditDekTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModelClasses();
        ResetGlobals();
        SetAppPath(folder.path);
        // Both library files go under 定额库 in the temporary AppPath, and Init is expected to look
        // there.
        fs::create_directories(libFolder);
    }
    void TearDown() override
    {
        // The editor is destroyed before the globals are reset, while they still hold this test's
        // values.
        editor.reset();
        ResetGlobals();
    }

    // The file names can be set so a test can check that spellings differing in case are found.
    void WriteFiles(const std::string& dekName = "补充.Dek", const std::string& idxName = "补充.idx")
    {
        TSecList nav;
        FillNavigation(nav);
        ASSERT_TRUE(nav.SaveToFile(libFolder + idxName, 0, false));
        TSectionList library;
        FillLibrary(library);
        ASSERT_TRUE(library.SaveToFile(libFolder + dekName, 0, false));
    }

    TBcDekEditor& Open(TSectionList* list = nullptr, const std::string& nameUtf8 = "补充")
    {
        editor.reset();
        // The options callback records the parameters it was shown, then answers from the options
        // queue; an empty queue returns false, which the tests use as Cancel.
        editor = std::make_unique<TBcDekEditor>(TBcDekEditor::Views{tree, grid}, prompts, [this](TDHNodeParams& p) {
            optionShown.push_back(p);
            if (options.empty())
                return false;
            p = options.front();
            options.pop_front();
            return true;
        });
        // opened records Init's result, which tests with unusable names check.
        opened = editor->Init(list, gbk(nameUtf8));
        return *editor;
    }

    TMyTreeNode* Root() { return tree.Items().GetFirstNode(); }
    // The node at the path of child indexes below the root.
    TMyTreeNode* At(std::initializer_list<int> path)
    {
        TMyTreeNode* node = Root();
        for (int i : path)
            node = node->GetItem(i);
        return node;
    }
    void Select(TMyTreeNode* node) { tree.SetSelected(node); }
    std::string Tree() { return TreeText(Root()); }

    testing_support::TempFolder folder{"calcora-bcdek"};
    std::string libFolder = folder.path + "/定额库/";
    TMyCustomTreeView tree;
    view::GridModel grid;
    testing_support::FakePrompts prompts;
    std::deque<TDHNodeParams> options;
    std::vector<TDHNodeParams> optionShown;
    std::unique_ptr<TBcDekEditor> editor;
    bool opened = false;
};

TEST_F(BcEditDekTest, OpeningWithoutFilesCreatesBothEmptyAndShowsTheRootOnly)
{
    TBcDekEditor& ed = Open();
    ASSERT_TRUE(opened);
    // Without files, the tree shows only the root with no data, and both files are created empty
    // under the 补充 name with .idx and .Dek extensions.
    EXPECT_EQ(Tree(), gbk("补充") + "\n");
    EXPECT_EQ(Root()->Data, nullptr);
    EXPECT_EQ(ed.NavigationPath(), libFolder + "补充.idx");
    EXPECT_EQ(ed.LibraryPath(), libFolder + "补充.Dek");
    TSecList nav;
    TSectionList library;
    EXPECT_TRUE(nav.LoadFromFile(ed.NavigationPath(), false));
    EXPECT_TRUE(library.LoadFromFile(ed.LibraryPath(), false));
    EXPECT_EQ(nav.Count() + library.Count(), 0);
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(BcEditDekTest, ShowsFourLevelsAndEveryQuotaFromFilesFoundWithoutCase)
{
    WriteFiles("补充.dek", "补充.IDX");
    TBcDekEditor& ed = Open();
    EXPECT_EQ(Tree(), gbk("补充\n 土石方\n  挖运\n   人工\n 砌筑\n"));
    EXPECT_EQ(At({0, 0, 0})->Data, ed.Navigation().GetObject(0)->SubList->GetObject(0)->NodeList->GetObject(0));
    EXPECT_EQ(ed.LibraryPath(), libFolder + "补充.dek");
    EXPECT_EQ(ed.NavigationPath(), libFolder + "补充.IDX");
    // The files found with a different case are the ones used, and no copy with the default
    // spelling is made.
    EXPECT_FALSE(fs::exists(libFolder + "补充.Dek")) << "no second spelling is created";
    EXPECT_FALSE(fs::exists(libFolder + "补充.idx"));
    EXPECT_EQ(grid.cell(0, 0), gbk("序号"));
    EXPECT_EQ(grid.cell(1, 1), "1-1");
    EXPECT_EQ(grid.cell(2, 1), gbk("挖土方"));
}

TEST_F(BcEditDekTest, WithACallersListTheGridStaysEmptyUntilReloadAndTheListIsLeftAlone)
{
    WriteFiles();
    TSectionList callers;
    testing_support::AddSampleChapter(callers, "别的", {{"9-9", "别的", ""}});
    TBcDekEditor& ed = Open(&callers);
    // With a caller's list the editor owns no library, and the grid stays empty until the reload
    // button reads the library file; the caller's single quota 9-9 is left untouched.
    EXPECT_EQ(ed.OwnLibrary(), nullptr);
    EXPECT_EQ(grid.cell(1, 1), "");
    ed.BtnreshedDEClick();
    EXPECT_EQ(grid.cell(1, 1), "1-1");
    ASSERT_EQ(callers.Count(), 1);
    EXPECT_EQ(callers.GetObject(0)->DeList->GetObject(0)->DEBH, "9-9");
}

TEST_F(BcEditDekTest, AddAndInsertPutTheNewNodeAtTheLevelOfTheSelection)
{
    WriteFiles();
    TBcDekEditor& ed = Open();
    struct Case {
        std::initializer_list<int> selected;
        bool insert;
        const char* name;
        const char* tree; // after the command
    } cases[] = {
        {{}, false, "章", "补充\n 土石方\n  挖运\n   人工\n 砌筑\n 章\n"},
        {{1}, false, "节", "补充\n 土石方\n  挖运\n   人工\n 砌筑\n  节\n 章\n"},
        {{1, 0}, false, "目", "补充\n 土石方\n  挖运\n   人工\n 砌筑\n  节\n   目\n 章\n"},
        {{0, 0, 0}, false, "兄", "补充\n 土石方\n  挖运\n   人工\n   兄\n 砌筑\n  节\n   目\n 章\n"},
        {{0, 0, 1}, true, "前", "补充\n 土石方\n  挖运\n   人工\n   前\n   兄\n 砌筑\n  节\n   目\n 章\n"},
        {{0}, true, "首", "补充\n 首\n 土石方\n  挖运\n   人工\n   前\n   兄\n 砌筑\n  节\n   目\n 章\n"},
        {{1, 0}, true, "次", "补充\n 首\n 土石方\n  次\n  挖运\n   人工\n   前\n   兄\n 砌筑\n  节\n   目\n 章\n"},
    };
    for (const Case& c : cases) {
        Select(At(c.selected));
        prompts.inputAnswers = {gbk(c.name)};
        c.insert ? ed.pmInsertNodeClick() : ed.pmAddNodeClick();
        EXPECT_EQ(Tree(), gbk(c.tree)) << c.name;
        EXPECT_EQ(ModelText(ed.Navigation(), gbk("补充")), Tree()) << c.name;
    }
    EXPECT_EQ(prompts.inputs[0].caption, gbk("新增节点"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("请输入节点名称:"));
    // The fifth command, index 4, is the first insert, and it gets its own caption.
    EXPECT_EQ(prompts.inputs[4].caption, gbk("插入节点"));
    // After the inserts, {2,0} is 节 under 砌筑, which opened to show 目; 目 is a third-level object
    // whose number range starts empty.
    EXPECT_TRUE(At({2, 0})->Expanded()) << "the selected node opens to show the new one";
    const auto* added = dynamic_cast<TNodeOb*>(At({2, 0, 0})->Data);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->BeginDeBh + added->EndDebh, "");
}

TEST_F(BcEditDekTest, EmptyAnswerCancelAndInsertOnTheRootChangeNothing)
{
    WriteFiles();
    TBcDekEditor& ed = Open();
    const std::string before = Tree();
    Select(Root());
    // One add gets an empty answer and the other is cancelled; neither adds a node, and insert,
    // delete, rename and properties on the root do nothing and show nothing.
    prompts.inputAnswers = {std::string(), std::nullopt};
    ed.pmAddNodeClick();
    ed.pmAddNodeClick();
    ed.pmInsertNodeClick();
    ed.pmDelNodeClick();
    ed.pmRenNodeClick();
    ed.PmiSetOptionClick();
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(prompts.inputs.size(), 2u) << "the root asks only for an added node";
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(optionShown.empty());
}

TEST_F(BcEditDekTest, DeleteAsksAndRemovesTheNodeWithEverythingBelowIt)
{
    WriteFiles();
    TBcDekEditor& ed = Open();
    Select(At({0}));
    prompts.messageAnswers = {MsgResult::Cancel, MsgResult::OK};
    // Cancel keeps the chapter; the second call gets OK and removes 土石方 together with its section
    // and node.
    ed.pmDelNodeClick();
    EXPECT_EQ(ed.Navigation().Count(), 2);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("删除节点时该章节下的节点将会全部删除！\r\r确实要删除“土石方”吗?"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("警告"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Question);
    EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::OKCancel);
    ed.pmDelNodeClick();
    EXPECT_EQ(Tree(), gbk("补充\n 砌筑\n"));
    EXPECT_EQ(ModelText(ed.Navigation(), gbk("补充")), Tree());
}

TEST_F(BcEditDekTest, RenameAndPropertiesChangeNodeAndObjectTogether)
{
    WriteFiles();
    TBcDekEditor& ed = Open();
    TMyTreeNode* sub = At({0, 0});
    auto* ob = static_cast<TSubNode*>(sub->Data);
    Select(sub);
    prompts.inputAnswers = {std::nullopt, gbk("挖运"), gbk("挖填")};
    // Cancel and an unchanged name both leave the name alone; a new name changes the tree text and
    // the object's Mc together.
    ed.pmRenNodeClick(); // Cancel
    ed.pmRenNodeClick(); // the same text
    EXPECT_EQ(ob->Mc, gbk("挖运"));
    ed.pmRenNodeClick();
    EXPECT_EQ(sub->Text(), gbk("挖填"));
    EXPECT_EQ(ob->Mc, gbk("挖填"));
    EXPECT_EQ(prompts.inputs[0].caption, gbk("重命名节点"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("输入节点新名称:"));
    EXPECT_EQ(prompts.inputs[0].proposal, gbk("挖运"));

    ed.PmiSetOptionClick(); // Cancel
    EXPECT_EQ(ob->BeginDeBh, "1-2");
    options = {{gbk("运土"), "1-3", "1-9"}};
    ed.PmiSetOptionClick();
    ASSERT_EQ(optionShown.size(), 2u);
    // The second dialog opens with the current name 挖填 and start 1-2; its answer sets the name and
    // both ends of the range.
    EXPECT_EQ(optionShown[1].Mc + optionShown[1].BeginDeBh, gbk("挖填") + "1-2");
    EXPECT_EQ(sub->Text(), gbk("运土"));
    EXPECT_EQ(ob->Mc + ob->BeginDeBh + ob->EndDebh, gbk("运土") + "1-31-9");
}

TEST_F(BcEditDekTest, NodeSelectionAndSearchFindTheFirstRowByNumberPrefix)
{
    WriteFiles();
    TBcDekEditor& ed = Open();
    std::vector<int> topRows, selectedRows;
    ed.OnNodeRowFound = [&](int row) { topRows.push_back(row); };
    ed.OnSearchRowFound = [&](int row) { selectedRows.push_back(row); };
    const int tj = FindRowByNumberPrefix(grid, "TJ4");
    ASSERT_GT(tj, 2);

    // Selecting a node moves the grid to the first row whose number starts with the node's start
    // number; 1-2 is row 2, and 5- matches no row, so nothing moves and the callback fires only
    // once.
    Select(At({0, 0})); // 1-2
    EXPECT_EQ(grid.row(), 2);
    Select(At({1})); // 5-: no row begins so, nothing moves
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(topRows, std::vector<int>{2});

    // "tj" finds the TJ4 row despite the different case and selects the whole row; "7-" matches
    // nothing and an empty answer searches nothing, so the row stays put.
    prompts.inputAnswers = {std::string("tj"), std::string("7-"), std::string()};
    ed.S1Click();
    EXPECT_EQ(grid.row(), tj);
    EXPECT_EQ(grid.selection().top, tj);
    EXPECT_EQ(grid.selection().right, grid.colCount() - 1);
    ed.S1Click();
    ed.S1Click();
    EXPECT_EQ(grid.row(), tj);
    EXPECT_EQ(selectedRows, std::vector<int>{tj});
    EXPECT_EQ(prompts.inputs[0].caption, gbk("定额查询条件"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("查询条件:"));
}

TEST_F(BcEditDekTest, CloseSavesTheNavigationTree)
{
    WriteFiles();
    TBcDekEditor& ed = Open();
    Select(Root());
    prompts.inputAnswers = {gbk("新章")};
    ed.pmAddNodeClick();
    const std::string dekBefore = ReadBytes(libFolder + "补充.Dek");
    // Closing writes the navigation file to match the tree, including the added chapter, and
    // leaves the library file's bytes as they were.
    EXPECT_TRUE(ed.FormClose());
    TSecList saved;
    ASSERT_TRUE(saved.LoadFromFile(libFolder + "补充.idx", false));
    EXPECT_EQ(ModelText(saved, gbk("补充")), Tree());
    EXPECT_EQ(ReadBytes(libFolder + "补充.Dek"), dekBefore);
}

TEST_F(BcEditDekTest, DamagedFilesAreReportedAndLeftByteIdenticalAtClose)
{
    WriteFiles();
    for (const char* name : {"补充.idx", "补充.Dek"}) {
        std::string bytes = ReadBytes(libFolder + name);
        // Cutting each file in half makes both loads fail, and each failure is reported with its
        // own file name.
        bytes.resize(bytes.size() / 2);
        WriteBytes(libFolder + name, bytes);
    }
    const std::string idx = ReadBytes(libFolder + "补充.idx");
    const std::string dek = ReadBytes(libFolder + "补充.Dek");
    TBcDekEditor& ed = Open();
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_NE(prompts.messages[0].text.find(gbk("补充.idx")), std::string::npos);
    EXPECT_NE(prompts.messages[1].text.find(gbk("补充.Dek")), std::string::npos);
    Select(Root());
    prompts.inputAnswers = {gbk("新章")};
    ed.pmAddNodeClick();
    ed.BtnreshedDEClick();
    // After edits and a reload, close returns false and writes neither damaged file.
    EXPECT_FALSE(ed.FormClose());
    EXPECT_EQ(ReadBytes(libFolder + "补充.idx"), idx);
    EXPECT_EQ(ReadBytes(libFolder + "补充.Dek"), dek);
}

TEST_F(BcEditDekTest, ANameThatCannotNameAFileIsRefusedBeforeAnyFileIsTouched)
{
    // Each name is refused with one error before any file is made: path separators, a drive colon,
    // "..", a tab, blanks and an empty name.
    for (const char* name : {"..\\x", "../x", "a/b", "a:b", "  ", "", "..", "a\tb"}) {
        prompts.messages.clear();
        Open(nullptr, name);
        EXPECT_FALSE(opened) << name;
        ASSERT_EQ(prompts.messages.size(), 1u) << name;
        EXPECT_EQ(prompts.messages[0].caption, gbk("错误"));
    }
    EXPECT_TRUE(fs::is_empty(libFolder));
    EXPECT_FALSE(fs::exists(folder.path + "/x.idx"));
}

} // namespace
