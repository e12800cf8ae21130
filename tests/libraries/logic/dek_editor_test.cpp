// The quota-library editor without its window: commands, search, imports and the close decision.

#include "libraries/logic/dek_editor.h"

#include "core/globals/global_var.h"
#include "core/model/nav_tree.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/ports/progress_port.h"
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
#include <fstream>
#include <sstream>

using cp936::gbk;
using ports::MsgResult;
using testing_support::AddSampleChapter;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Answers each dialog from its own queue and records what the editor offered. A dialog called with
// an empty queue reads as Cancel, so a test queues only the answers it expects to be used.
class ScriptedDialogs : public DekEditorDialogs {
public:
    std::deque<std::optional<std::pair<std::string, std::string>>> sections; // nothing = Cancel
    // The name the editor passes in, recorded before the answer overwrites it. It shows which
    // chapter name the editor proposed.
    std::vector<std::string> proposedSectionNames;
    std::deque<std::optional<DeSearchRequest>> searches;
    std::vector<bool> searchWholeLibraryTicks;
    std::deque<std::optional<TDHNodeParams>> nodes;

    // Both parameters are in-out. The incoming name is recorded first, and both parameters stay
    // untouched when the answer is nullopt, which then returns false.
    bool SetSection(std::string& name, std::string& index) override
    {
        proposedSectionNames.push_back(name);
        auto answer = Take(sections);
        if (answer)
            std::tie(name, index) = *answer;
        return answer.has_value();
    }
    // Records whether the editor opened the search with whole-library scope, then hands back the
    // queued request or nullopt.
    std::optional<DeSearchRequest> SearchDe(bool wholeLibrary) override
    {
        searchWholeLibraryTicks.push_back(wholeLibrary);
        return Take(searches);
    }
    // Copies the queued node parameters only when there is an answer. Otherwise params stays as
    // the editor filled it and false means Cancel.
    bool ShowSetDHNode(TDHNodeParams& params) override
    {
        auto answer = Take(nodes);
        if (answer)
            params = *answer;
        return answer.has_value();
    }

private:
    // An empty queue gives T{}, which for these optionals is nullopt. Unqueued dialogs therefore
    // all behave as cancelled instead of failing the test.
    template <class T> static T Take(std::deque<T>& queue)
    {
        if (queue.empty())
            return T{};
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

// The progress maximum of every load and save: the record count a file's header carries.
class RecordingProgress : public TProgressPort {
public:
    // One entry per SetMaximum call, in call order. Tests read back() to see the maximum of the
    // latest load or save.
    std::vector<int> maxima;
    std::unique_ptr<TProgressDisplay> CreateProgress() override
    {
        // Display has virtual members and no constructor taking the owner. The back pointer is
        // therefore assigned after make_unique.
        struct Display : TProgressDisplay {
            RecordingProgress* owner;
            void SetLabel(std::string_view) override {}
            void SetMaximum(int maximum) override { owner->maxima.push_back(maximum); }
            void Show() override {}
            void StepIt() override {}
        };
        auto display = std::make_unique<Display>();
        display->owner = this;
        return display;
    }
};

// 土石方 (1-1 挖土方, 1-2 填土方, 1-3 运土方); 砌筑 (4-1 砖基础, 4-2 砖墙); 混凝土 (5-1 土方垫层)
void FillSample(TSectionList& library)
{
    AddSampleChapter(library, "土石方", {{"1-1", "挖土方", "立方米"}, {"1-2", "填土方", "立方米"}, {"1-3", "运土方", "立方米"}});
    AddSampleChapter(library, "砌筑", {{"4-1", "砖基础", "立方米"}, {"4-2", "砖墙", "立方米"}});
    AddSampleChapter(library, "混凝土", {{"5-1", "土方垫层", "立方米"}});
}

// Returns the DEBH of every quota in the chapter, in list order. When the chapter has no quota
// list, the loop stops at once and the vector is empty.
std::vector<std::string> Numbers(const TSectionList& library, int chapter)
{
    std::vector<std::string> out;
    const TDEList* list = GetDeList(library.GetObject(chapter));
    for (int k = 0; list && k < list->Count(); ++k)
        out.push_back(list->GetObject(k)->DEBH);
    return out;
}

class DekEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Model classes are registered before any file is read. AppPath points at the temp folder
        // so the library's side files land there. The progress port is installed before Open so
        // every load and save records its maximum.
        RegisterModelClasses();
        ResetGlobals();
        SetAppPath(folder.path);
        InstallProgressPort(&progress);
        // The tree root's caption is this file name without its extension, as the first test
        // checks.
        dek = folder.path + "/土建2002定额库.Dek";
    }
    void TearDown() override
    {
        // The editor is destroyed while the views, prompts and progress port it was built on still
        // exist. Only then is the port uninstalled and the globals reset.
        editor.reset();
        InstallProgressPort(nullptr);
        ResetGlobals();
    }

    void WriteSample(const std::string& path)
    {
        TSectionList library;
        FillSample(library);
        ASSERT_TRUE(library.SaveToFile(path, 0, false));
    }

    TDekEditor& Open(TSectionList* list = nullptr)
    {
        editor.reset(); // before the next one attaches to the views
        // The views go in the order section tree, navigation tree, quota grid, navigation grid.
        // prompts and dialogs outlive each editor, so queued answers carry over to a reopened
        // editor.
        editor = std::make_unique<TDekEditor>(TDekEditor::Views{tvSection, tvDEDH, sgDeEdit, grdDEDH}, prompts, dialogs);
        // With list null the editor works on its own loaded library. With a caller's list, the
        // edits reach that list only when closing is answered Yes.
        editor->Init(dek, list);
        return *editor;
    }

    // Chapters are the children of the single root node, so a chapter index is the root child's
    // index.
    void SelectChapter(int index) { tvSection.SetSelected(tvSection.Items().GetFirstNode()->GetItem(index)); }
    // Column 0 holds the row number, column 1 the quota number and column 2 its name. Row 1 is the
    // chapter's first quota.
    std::string Cell(int col, int row) const { return sgDeEdit.cell(col, row); }
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> out;
        for (const auto& m : prompts.messages)
            out.push_back(m.text);
        return out;
    }

    testing_support::TempFolder folder{"calcora-dekedit"};
    RecordingProgress progress;
    std::string dek;
    TMyCustomTreeView tvSection, tvDEDH;
    view::GridModel sgDeEdit, grdDEDH;
    testing_support::FakePrompts prompts;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDekEditor> editor;
};

TEST_F(DekEditorTest, OpensOnTheFirstChapterWithEveryQuotaBesideTheNavigationTree)
{
    WriteSample(dek);
    TDekEditor& ed = Open();
    TMyTreeNode* root = tvSection.Items().GetFirstNode();
    EXPECT_EQ(root->Text(), gbk("土建2002定额库"));
    ASSERT_EQ(root->GetCount(), 3);
    EXPECT_EQ(tvSection.GetSelected(), root->GetItem(0));
    // Chapter 0 holds 1-1, 1-2 and 1-3, so row 3 is its last quota.
    EXPECT_EQ(Cell(1, 3), "1-3");
    // The navigation grid lists every quota of the library across chapters. That is 3 + 2 + 1 = 6
    // quotas plus one header row, so 7 rows, with 4-1 on row 4 and the row number 6 on row 6.
    EXPECT_EQ(grdDEDH.rowCount(), 7);
    EXPECT_EQ(grdDEDH.cell(0, 6), "6");
    EXPECT_EQ(grdDEDH.cell(1, 4), "4-1");
    EXPECT_TRUE(ed.commands().gridCommands);

    // The root shows the first chapter read-only; the current quota stays.
    sgDeEdit.setCurrentCell(1, 2);
    tvSection.SetSelected(root);
    EXPECT_FALSE(ed.commands().gridCommands);
    EXPECT_FALSE(ed.commands().chapterCommands);
    EXPECT_EQ(Cell(1, 1), "1-1");
    // The refused edit must leave the library unchanged, as the next check confirms.
    EXPECT_FALSE(sgDeEdit.validateAndSet(1, 1, "X"));
    EXPECT_FALSE(ed.LibraryChanged());
}

TEST_F(DekEditorTest, MissingFileGivesAnEmptyEditorWhoseFirstChapterCreatesTheFile)
{
    // No sample is written, so the library file does not exist yet.
    TDekEditor& ed = Open();
    EXPECT_EQ(tvSection.Items().GetFirstNode()->GetCount(), 0);
    EXPECT_FALSE(ed.commands().searchButton);
    EXPECT_FALSE(ed.commands().searchMenu);
    ed.btnSearchClick(); // nothing to search
    EXPECT_TRUE(dialogs.searchWholeLibraryTicks.empty());

    // The queued answer replaces the editor's proposed chapter name with 土方 and sets the index to
    // 01.
    dialogs.sections.push_back(std::pair{gbk("土方"), std::string("01")});
    ed.pmAddSectionClick();
    EXPECT_EQ(dialogs.proposedSectionNames, std::vector<std::string>{gbk("新章节")});
    ed.btnAddRowClick(); // the chapter has no quota yet: the grid comes on with row 1
    EXPECT_TRUE(sgDeEdit.enabled());
    EXPECT_EQ(Cell(0, 1), "1");
    EXPECT_TRUE(sgDeEdit.validateAndSet(2, 1, gbk("挖土")));

    // Yes to the save question writes the new file.
    prompts.messageAnswers = {MsgResult::Yes};
    ASSERT_TRUE(ed.FormCloseQuery());
    EXPECT_EQ(prompts.messages.back().text, gbk("是否退出并保存所做修改吗？"));
    EXPECT_EQ(prompts.messages.back().buttons, ports::MsgButtons::YesNoCancel);
    EXPECT_EQ(progress.maxima.back(), 10000);
    TSectionList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(dek, false));
    // Reading the saved file back reports the same maximum as the save wrote.
    EXPECT_EQ(progress.maxima.back(), 10000);
    ASSERT_EQ(reloaded.Count(), 1);
    EXPECT_EQ(reloaded.GetObject(0)->SectionBH, "01");
    EXPECT_EQ(reloaded.GetObject(0)->DeList->GetObject(0)->DEMC, gbk("挖土"));
}

TEST_F(DekEditorTest, QuotaCommandsInsertWithoutRenumberingAndPasteOverwritesThreeFields)
{
    WriteSample(dek);
    TDekEditor& ed = Open();
    sgDeEdit.setCurrentCell(1, 2);
    // A blank quota goes in before row 2. The later quotas keep their numbers.
    ed.btnInsertRowClick();
    EXPECT_EQ(Numbers(ed.Library(), 0), (std::vector<std::string>{"1-1", "", "1-2", "1-3"}));
    EXPECT_EQ(Cell(0, 2), "");
    EXPECT_EQ(Cell(0, 3), "2"); // the old numbers until the chapter is shown again

    // List index 3 is 1-3 after the insert. Giving it a DELB shows that the paste does not carry
    // DELB over.
    ed.Library().GetObject(0)->DeList->GetObject(3)->DELB = gbk("土建");
    sgDeEdit.setCurrentCell(1, 4);
    // Row 4 is list index 3, the 1-3 quota, after the blank row went in at row 2.
    ed.btnCopyRowClick();
    EXPECT_TRUE(ed.commands().pasteRow);
    sgDeEdit.setCurrentCell(1, 1);
    ed.btnPasteRowClick();
    const TDEOb* pasted = ed.Library().GetObject(0)->DeList->GetObject(0);
    EXPECT_EQ(pasted->DEBH, "1-3");
    EXPECT_EQ(pasted->DEMC, gbk("运土方"));
    EXPECT_EQ(pasted->DELB, "");
    EXPECT_EQ(Cell(2, 1), gbk("运土方"));

    sgDeEdit.setCurrentCell(1, 2);
    // Row 2 is the blank quota from the insert. Deleting it leaves the pasted 1-3, then 1-2 and
    // 1-3.
    ed.btnDelRowClick();
    EXPECT_EQ(Numbers(ed.Library(), 0), (std::vector<std::string>{"1-3", "1-2", "1-3"}));
    EXPECT_EQ(Cell(1, 2), "1-2");
    // After the delete, the current quota is the one now in row 2, at list index 1.
    EXPECT_EQ(ed.CurrentQuota(), ed.Library().GetObject(0)->DeList->GetObject(1));
}

TEST_F(DekEditorTest, ChapterCommandsKeepListAndTreeInStepAndTheCurrentQuotaNeverDangles)
{
    WriteSample(dek);
    TDekEditor& ed = Open();
    // Chapter 1 is 砌筑. Its row 2 is 4-2, the quota about to be freed with its chapter.
    SelectChapter(1);
    sgDeEdit.setCurrentCell(1, 2);
    ASSERT_EQ(ed.CurrentQuota()->DEBH, "4-2");
    // OK confirms the deletion warning.
    prompts.messageAnswers = {MsgResult::OK};
    ed.pmDelSectionClick();
    EXPECT_EQ(prompts.messages.back().text, gbk("删除章节时该章节下的定额将会全部删除！\r\r确实要删除“砌筑”吗?"));
    ASSERT_EQ(ed.Library().Count(), 2);
    TMyTreeNode* root = tvSection.Items().GetFirstNode();
    EXPECT_EQ(root->GetItem(1)->Text(), gbk("混凝土"));
    ed.btnCopyRowClick(); // bound to (chapter, row), never to the freed quota
    // The current quota may be null or any other quota. It only must not be the deleted 4-2.
    if (const TDEOb* current = ed.CurrentQuota()) {
        EXPECT_NE(current->DEBH, "4-2");
    }

    SelectChapter(0);
    ed.pmCopySectionClick();
    // Two chapters remain after the deletion, and three pastes of the copied chapter bring the
    // count to five.
    for (int i = 0; i < 3; ++i)
        ed.pmPasteSectionClick();
    ASSERT_EQ(ed.Library().Count(), 5);
    EXPECT_EQ(root->GetCount(), 5);
    // Each paste gets its own quota objects, not ones shared with another pasted chapter.
    EXPECT_NE(ed.Library().GetObject(3)->DeList->GetObject(0), ed.Library().GetObject(4)->DeList->GetObject(0));
    EXPECT_EQ(Numbers(ed.Library(), 4), Numbers(ed.Library(), 0));

    // Inserting while chapter 0 is selected puts the new chapter at index 0 and selects it in the
    // tree.
    dialogs.sections.push_back(std::pair{gbk("新"), std::string("00")});
    ed.pmInsertSectionClick();
    EXPECT_EQ(ed.Library().GetObject(0)->SectionMC, gbk("新"));
    EXPECT_EQ(root->GetItem(0)->Text(), gbk("新"));
    EXPECT_EQ(tvSection.GetSelected(), root->GetItem(0));
    ed.btnInsertRowClick(); // a chapter without a quota list: nothing
    EXPECT_EQ(ed.Library().GetObject(0)->DeList, nullptr);
}

TEST_F(DekEditorTest, SearchMessagesAndNextWalkEveryMatchInBothModes)
{
    WriteSample(dek);
    TDekEditor& ed = Open();
    // Queues the request and starts the search. It then records the current quota's number ("?"
    // when there is none) and presses Next while Next stays enabled, for at most presses + 1
    // entries.
    auto visited = [&](DeSearchRequest request, int presses) {
        std::vector<std::string> found;
        dialogs.searches.push_back(request);
        ed.btnSearchClick();
        for (int i = 0; ed.commands().searchNext && i <= presses; ++i) {
            found.push_back(ed.CurrentQuota() ? ed.CurrentQuota()->DEBH : "?");
            ed.pmSearchNextClick();
        }
        return found;
    };

    // One chapter: every match of the chapter, then the chapter's message, and the search is forgotten.
    SelectChapter(0);
    // 土方 occurs in the three names of chapter 0 and in 土方垫层 of chapter 2. The chapter-only walk
    // stops after 1-3.
    EXPECT_EQ(visited({gbk("土方"), DeSearchField::Name, false, false}, 10),
              (std::vector<std::string>{"1-1", "1-2", "1-3"}));
    EXPECT_EQ(MessageTexts().back(), gbk("在当前章节未查找到相关的记录！"));
    EXPECT_EQ(prompts.messages.back().caption, gbk("查找提示"));
    // Once the end message has been shown, Next adds no further message.
    const auto before = prompts.messages.size();
    ed.pmSearchNextClick();
    EXPECT_EQ(prompts.messages.size(), before);

    // The whole library: chapter after chapter.
    tvSection.SetSelected(tvSection.Items().GetFirstNode());
    // With the root selected, the walk continues into chapter 2 and reaches 5-1.
    EXPECT_EQ(visited({gbk("土方"), DeSearchField::Name, false, true}, 10),
              (std::vector<std::string>{"1-1", "1-2", "1-3", "5-1"}));
    EXPECT_EQ(dialogs.searchWholeLibraryTicks.back(), true);
    EXPECT_EQ(MessageTexts().back(), gbk("继续查找时未找到相关的记录，请尝试重新查找。"));

    // No quota is numbered 9-9. Next is off right after the search, so nothing is visited.
    EXPECT_TRUE(visited({"9-9", DeSearchField::Number, true, true}, 1).empty());
    EXPECT_EQ(MessageTexts().back(), gbk("在当前定额库中未查找到相关的记录！"));
    // Chapter 2 is the one shown, where the earlier whole-library walk found 5-1.
    EXPECT_EQ(ed.ShownChapter(), 2);

    // Characters, not bytes: "]" is the trail byte of 癩 and matches nothing.
    SelectChapter(0);
    sgDeEdit.validateAndSet(2, 1, gbk("癩"));
    EXPECT_TRUE(visited({"]", DeSearchField::Name, false, false}, 1).empty());
    // An empty search text visits nothing.
    EXPECT_EQ(visited({"", DeSearchField::Name, false, false}, 1).size(), 0u);
}

TEST_F(DekEditorTest, FormattedTextReplacesTheLibraryAndChaptersGoOutAndComeBackAsFiles)
{
    WriteSample(dek);
    TDekEditor& ed = Open();
    const std::string text = folder.path + "/lib.txt";
    // Each "[index;name]" line opens a chapter, and each following "number;name;unit" line adds a
    // quota to it. Lines end with CR only.
    WriteBytes(text, gbk("[01;土方]\r1-1;挖土;m3\r1-2;填土;m3\r[02;砌筑]\r4-1;砖;m3\r"));
    // OK agrees to replacing every quota, then the file dialog returns the text file.
    prompts.messageAnswers = {MsgResult::OK};
    prompts.fileAnswers = {text};
    ed.N8Click();
    EXPECT_EQ(prompts.messages[0].text, gbk("进行本操作将会替换当前定额库中的所有定额！是否继续？"));
    EXPECT_EQ(prompts.fileDialogs[0].spec.filter, gbk("格式化文本文件(*.txt)|*.txt"));
    ASSERT_EQ(ed.Library().Count(), 2);
    EXPECT_EQ(Numbers(ed.Library(), 0), (std::vector<std::string>{"1-1", "1-2"}));
    EXPECT_EQ(tvSection.Items().GetFirstNode()->GetCount(), 2);
    EXPECT_TRUE(ed.LibraryChanged());
    // Every imported quota is found by its initials, also in a chapter never shown.
    EXPECT_EQ(ed.Library().SearchDemc("z"), (std::vector<std::string>{"4-1 " + gbk("砖") + " m3"}));
    EXPECT_EQ(ed.Library().SearchDemc("wt"), (std::vector<std::string>{"1-1 " + gbk("挖土") + " m3"}));

    const std::string sec = folder.path + "/土方.sec";
    prompts.fileAnswers = {sec};
    // Exports the shown chapter 0. The save dialog proposes the chapter's name as the file name.
    ed.pmExportClick();
    EXPECT_EQ(prompts.fileDialogs.back().spec.fileName, "土方");
    EXPECT_EQ(MessageTexts().back(), gbk("导出成功！"));
    EXPECT_EQ(progress.maxima.back(), 100);

    prompts.fileAnswers = {sec};
    // Imports the exported chapter again as a third chapter with index 03. The section dialog
    // proposes the name stored in the file.
    dialogs.sections.push_back(std::pair{gbk("土方"), std::string("03")});
    ed.pmCheckInClick();
    EXPECT_EQ(dialogs.proposedSectionNames.back(), gbk("土方"));
    EXPECT_EQ(progress.maxima.back(), 100);
    ASSERT_EQ(ed.Library().Count(), 3);
    EXPECT_EQ(Numbers(ed.Library(), 2), Numbers(ed.Library(), 0));

    prompts.fileAnswers = {folder.path + "/missing.sec"};
    dialogs.sections.push_back(std::pair{std::string("x"), std::string("1")});
    // A missing chapter file reports failure and adds no chapter.
    ed.pmCheckInClick();
    EXPECT_EQ(MessageTexts().back(), gbk("导入失败！"));
    EXPECT_EQ(ed.Library().Count(), 3);
}

TEST_F(DekEditorTest, MergedQuotasAreFoundByTheirInitials)
{
    WriteSample(dek);
    const std::string other = folder.path + "/other.FDek";
    {
        TSectionList library;
        AddSampleChapter(library, "装饰", {{"9-1", "墙面抹灰", "m2"}});
        ASSERT_TRUE(library.SaveToFile(other, 0, false));
    }
    TDekEditor& ed = Open();
    prompts.fileAnswers = {other};
    // Merging the other library's single chapter brings the count from 3 to 4.
    ed.pmiMegDekClick();
    ASSERT_EQ(ed.Library().Count(), 4);
    EXPECT_EQ(ed.Library().SearchDemc("qmmh"), (std::vector<std::string>{"9-1 " + gbk("墙面抹灰") + " m2"}));
    // The library's own quotas, read from its file without initials, have them as well.
    EXPECT_EQ(ed.Library().SearchDemc("tfdc"), (std::vector<std::string>{"5-1 " + gbk("土方垫层") + " " + gbk("立方米")}));
}

TEST_F(DekEditorTest, CallersListGetsTheEditsOnlyOnYes)
{
    WriteSample(dek);
    const std::string before = ReadBytes(dek);
    TSectionList callers;
    FillSample(callers);
    // Held to check that answering No leaves the caller's chapter objects themselves in place, not
    // only their text.
    TZqOb* firstChapter = callers.GetObject(0);

    TDekEditor& ed = Open(&callers);
    sgDeEdit.validateAndSet(2, 1, gbk("改过"));
    // No closes without saving. The file bytes, the caller's list and the commit flag all stay as
    // they were.
    prompts.messageAnswers = {MsgResult::No};
    ASSERT_TRUE(ed.FormCloseQuery());
    EXPECT_EQ(ReadBytes(dek), before);
    EXPECT_EQ(callers.GetObject(0), firstChapter);
    EXPECT_EQ(callers.GetObject(0)->DeList->GetObject(0)->DEMC, gbk("挖土方"));
    EXPECT_FALSE(ed.CommittedToCaller());

    // The same caller's list is opened in a fresh editor. Cancel keeps the window open, and the
    // later Yes both commits to the list and writes the file.
    TDekEditor& again = Open(&callers);
    prompts.messageAnswers = {MsgResult::Cancel};
    sgDeEdit.validateAndSet(2, 1, gbk("改过"));
    EXPECT_FALSE(again.FormCloseQuery());
    prompts.messageAnswers = {MsgResult::Yes};
    ASSERT_TRUE(again.FormCloseQuery());
    EXPECT_TRUE(again.CommittedToCaller());
    EXPECT_EQ(callers.GetObject(0)->DeList->GetObject(0)->DEMC, gbk("改过"));
    TSectionList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(dek, false));
    EXPECT_EQ(progress.maxima.back(), 10000);
    EXPECT_EQ(reloaded.GetObject(0)->DeList->GetObject(0)->DEMC, gbk("改过"));
    // Chapters the user did not touch match between the saved file and the caller's list.
    EXPECT_EQ(Numbers(reloaded, 1), Numbers(callers, 1));
}

TEST_F(DekEditorTest, DamagedLibraryIsReportedAndOverwrittenOnlyWithASecondConsent)
{
    WriteSample(dek);
    std::string bytes = ReadBytes(dek);
    // Cutting the file in half leaves a library that loads only partly.
    bytes.resize(bytes.size() / 2);
    WriteBytes(dek, bytes);

    TDekEditor& ed = Open();
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_NE(prompts.messages[0].text.find(gbk("没有完整读出")), std::string::npos);
    EXPECT_NE(prompts.messages[0].text.find(gbk("土建2002定额库.Dek")), std::string::npos);

    dialogs.sections.push_back(std::pair{gbk("新"), std::string("9")});
    ed.pmAddSectionClick();
    // Yes answers the save question. Cancel then refuses the overwrite warning, so the truncated
    // bytes remain and the library still counts as changed.
    prompts.messageAnswers = {MsgResult::Yes, MsgResult::Cancel};
    EXPECT_FALSE(ed.FormCloseQuery());
    EXPECT_EQ(prompts.messages.back().caption, gbk("警告"));
    EXPECT_EQ(ReadBytes(dek), bytes);
    EXPECT_TRUE(ed.LibraryChanged());

    // OK to the warning overwrites the file. The added chapter is then the last one read back.
    prompts.messageAnswers = {MsgResult::Yes, MsgResult::OK};
    EXPECT_TRUE(ed.FormCloseQuery());
    TSectionList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(dek, false));
    EXPECT_EQ(reloaded.GetObject(reloaded.Count() - 1)->SectionMC, gbk("新"));
}

TEST_F(DekEditorTest, AnEmptyOrRandomFileOpenedAsALibraryIsToldWhatItIs)
{
    // One case per reason: an empty file and 4096 random bytes. Each has its own reason text
    // inside the same message frame.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(), "文件是空的（0 字节），没有任何数据。"},
        {testing_support::RandomBytes(4096), "文件头不完整或无法识别：它不是本程序保存的文件，或已被截断。"},
    };
    for (const auto& [bytes, reason] : cases) {
        WriteBytes(dek, bytes);
        prompts.messages.clear();
        // Each pass builds a fresh editor on the rewritten file. The messages were cleared before,
        // so [0] is this load's report.
        Open();
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_EQ(prompts.messages[0].text,
                  gbk("文件“") + cp936::fromUtf8Lossy(dek) + gbk("”没有完整读出：") + gbk(reason) +
                      gbk("\r\r窗口中只有已读出的内容；保存时会先征得您的同意才覆盖该文件。"));
    }
}

TEST_F(DekEditorTest, AChapterFileOpenedAsALibraryIsReportedShownWithoutChaptersAndNotWrittenOver)
{
    TSectionList library;
    FillSample(library);
    ASSERT_TRUE(library.GetObject(0)->DeList->SaveToFile(dek, 0, false)); // quotas where chapters belong
    const std::string bytes = ReadBytes(dek);

    TDekEditor& ed = Open();
    ASSERT_FALSE(prompts.messages.empty());
    // Chapter 0 has three quotas. Each one is an object that is not a chapter, so the report
    // counts 3 skipped objects.
    const int quotas = library.GetObject(0)->DeList->Count();
    EXPECT_NE(prompts.messages[0].text.find(gbk("文件中有") + std::to_string(quotas) + gbk("个对象不是章节或定额，已略去")),
              std::string::npos);
    EXPECT_EQ(tvSection.Items().GetFirstNode()->GetCount(), 0);
    dialogs.sections.push_back(std::pair{gbk("新"), std::string("9")});
    ed.pmAddSectionClick();
    // The second consent is refused, so the file keeps the quota-list bytes it had.
    prompts.messageAnswers = {MsgResult::Yes, MsgResult::Cancel};
    EXPECT_FALSE(ed.FormCloseQuery());
    EXPECT_EQ(ReadBytes(dek), bytes);
}

TEST_F(DekEditorTest, FailedSaveNamesThePathAndKeepsTheWindowOpen)
{
    WriteSample(dek);
    TDekEditor& ed = Open();
    sgDeEdit.validateAndSet(2, 1, gbk("改过"));
    // Removing the owner's write permission makes the save on close fail.
    std::filesystem::permissions(dek, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    prompts.messageAnswers = {MsgResult::Yes};
    // The failed save keeps the window open, names the file in its message and keeps the change
    // pending.
    EXPECT_FALSE(ed.FormCloseQuery());
    EXPECT_NE(prompts.messages.back().text.find(gbk("土建2002定额库.Dek")), std::string::npos);
    EXPECT_TRUE(ed.LibraryChanged());
    // With write permission back, the same close succeeds.
    std::filesystem::permissions(dek, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    prompts.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(ed.FormCloseQuery());
}

TEST_F(DekEditorTest, NavigationNodesOnThreeLevelsAndTheRangeLookup)
{
    WriteSample(dek);
    TDekEditor& ed = Open();
    // Answers for the four node dialogs, in the order the clicks below consume them.
    dialogs.nodes = {TDHNodeParams{gbk("土方"), "1-", "1-3"}, TDHNodeParams{gbk("砌"), "4-", ""},
                     TDHNodeParams{gbk("墙"), "4-2", ""}, TDHNodeParams{gbk("旁"), "5", ""}};
    ed.mmiAddChild_DEDHClick(); // nothing selected: a first-level node
    tvDEDH.SetSelected(tvDEDH.Items().GetFirstNode());
    // With the first-level node selected, the child becomes a second-level node.
    ed.mmiAddChild_DEDHClick();
    tvDEDH.SetSelected(tvDEDH.Items().GetFirstNode()->GetItem(0));
    ed.mmiAddChild_DEDHClick();
    TMyTreeNode* third = tvDEDH.Items().GetFirstNode()->GetItem(0)->GetItem(0);
    tvDEDH.SetSelected(third);
    // Grid rows 1 to 6 hold 1-1, 1-2, 1-3, 4-1, 4-2 and 5-1. Selecting the node that starts at 4-2
    // therefore moves the grid to row 5.
    EXPECT_EQ(grdDEDH.row(), 5); // 4-2
    ed.mmiAddChild_DEDHClick(); // nothing below the third level
    // The fourth answer is still queued, so the dialog was not shown.
    EXPECT_EQ(dialogs.nodes.size(), 1u);
    // The sibling consumes the queued 旁 answer and sits beside the third-level node.
    ed.mmiAdd_DEDHClick(); // a sibling
    EXPECT_EQ(third->GetParent()->GetCount(), 2);

    TSecNode* top = ed.Navigation().GetObject(0);
    ASSERT_NE(top, nullptr);
    // The navigation model mirrors the tree: the second-level node holds the two third-level
    // nodes.
    EXPECT_EQ(top->GetSubList()->GetObject(0)->GetNodeList()->Count(), 2);
    EXPECT_TRUE(ed.NavigationChanged());

    tvDEDH.SetSelected(tvDEDH.Items().GetFirstNode()->GetItem(0));
    // Deleting the second-level node also removes the two third-level nodes under it.
    ed.mmiDelete_DEDHClick();
    EXPECT_EQ(top->GetSubList()->Count(), 0);

    prompts.messageAnswers = {MsgResult::Yes};
    ASSERT_TRUE(ed.FormCloseQuery());
    TSecList reloaded;
    // The navigation tree is saved beside the library, with the same stem and the .idx extension.
    ASSERT_TRUE(reloaded.LoadFromFile(folder.path + "/土建2002定额库.idx", false));
    EXPECT_EQ(reloaded.GetObject(0)->Mc, gbk("土方"));
    EXPECT_EQ(reloaded.GetObject(0)->BeginDeBh, "1-");
}

} // namespace

TEST_F(DekEditorTest, NavigationFileIsFoundWhateverTheCaseOfItsExtension)
{
    WriteSample(dek);
    {
        TSecList nav;
        auto* node = new TSecNode;
        node->Mc = gbk("土方");
        nav.AddOb(node);
        // The navigation file exists only with an upper-case extension.
        ASSERT_TRUE(nav.SaveToFile(folder.path + "/土建2002定额库.IDX", 0, false));
    }
    TDekEditor& ed = Open();
    ASSERT_EQ(ed.Navigation().Count(), 1);
    EXPECT_EQ(ed.Navigation().GetObject(0)->Mc, gbk("土方"));
    prompts.messageAnswers = {MsgResult::Yes};
    ASSERT_TRUE(ed.FormCloseQuery());
    // Saving writes back to the .IDX file that was found. On a case-sensitive file system a
    // lower-case copy could otherwise appear beside it.
    EXPECT_FALSE(std::filesystem::exists(folder.path + "/土建2002定额库.idx")) << "no second spelling beside it";
}
