// The sheet's quota pane and libraries: the project's library group, the current library with its chapter
// tree, the keyword search with its comma terms, quotas inserted as items, and the supplementary library
// read, created, filed into and written back only when it loaded whole.
#include "typing_support.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/model/nav_tree.h"
#include "core/text/cp936.h"
#include "support/file_bytes.h"
#include "support/sample_dek.h"

#include <gtest/gtest.h>

using cp936::gbk;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

using Lines = std::vector<std::string>;

// Converts each UTF-8 literal with gbk, giving lines in the encoding the pane's results and filter
// work in.
Lines Gbk(std::initializer_list<const char*> utf8)
{
    Lines v;
    for (const char* s : utf8)
        v.push_back(gbk(s));
    return v;
}

TEST(FilterResultLines, KeepsLinesHoldingEveryTermByWholeCharacters)
{
    const Lines lines = Gbk({"1-1 砖墙 m3", "1-2 石墙 m3", "2-1 盤石 m2", "a-1 ab b"});
    const struct {
        const char* terms;
        Lines kept;
    } cases[] = {
        {"砖", Gbk({"1-1 砖墙 m3"})},
        {"墙,砖", Gbk({"1-1 砖墙 m3"})},
        {"a,,b", Gbk({"a-1 ab b"})}, // an empty term deletes nothing
        {",", lines},
        {"", lines},
        {"P", {}},                   // the trail byte of 盤 is no "P"
        {"m,墙，", {}},               // the full-width comma is part of a term
        {"M", {}},                   // case-sensitive
    };
    // Each case filters its own copy of the four lines in place, so no case sees what an earlier
    // one removed; for 墙,砖 only 1-1 砖墙 m3 holds both terms.
    for (const auto& c : cases) {
        Lines got = lines;
        sheet::FilterResultLines(gbk(c.terms), got);
        EXPECT_EQ(got, c.kept) << c.terms;
    }
}

class QuotaPane : public sheet_test::TypingFixture {
protected:
    void SetUp() override
    {
        TypingFixture::SetUp();
        // Every library, index and group file the tests write goes in this folder under AppPath.
        libraryFolder = AppPath + "定额库/";
        std::filesystem::create_directories(libraryFolder);
        // The pane fills the grid and the chapter tree it finds in the context, so pointing these
        // at the fixture's members lets each test read what the pane showed.
        c->Context().dekGrid = &dekGrid;
        c->Context().sectionTree = &sectionTree;
    }
    sheet::QuotaPane& Pane() { return c->Quota(); }

    void WriteLibrary(const std::string& fileName)
    {
        TSectionList library;
        testing_support::AddSampleChapter(library, "砌筑", {{"1-1", "砖墙", "m3"}, {"1-2", "石墙", "m3"}});
        testing_support::AddSampleChapter(library, "石作", {{"2-1", "盤石", "m2"}, {"2-2", "砖基础", "m3"}});
        // Only 1-1 gets pinyin initials, which is why the keyword zq finds that one quota alone.
        library.GetObject(0)->DeList->GetObject(0)->PYM = "ZQ";
        ASSERT_TRUE(library.SaveToFile(libraryFolder + fileName, 0, false));
    }
    void WriteIndex(const std::string& fileName)
    {
        TSecList index;
        // Each chapter node names the number of its first quota, and navigation looks that number
        // up in the grid.
        for (const auto& [name, first] : {std::pair{"砌筑工程", "1-1"}, std::pair{"石作工程", "2-1"}}) {
            auto* node = new TSecNode;
            node->Mc = gbk(name);
            node->BeginDeBh = first;
            index.AddOb(node);
        }
        ASSERT_TRUE(index.SaveToFile(libraryFolder + fileName, 0, false));
    }
    void WriteSettings(const char* supplementaryUtf8)
    {
        // The settings file names the supplementary library under the 补充定额 key; an empty value
        // names none.
        WriteBytes(AppPath + "用户设置.ini", gbk("[常规设置]\r\n补充定额=") + gbk(supplementaryUtf8) + "\r\n");
    }
    Lines Column(int col) const
    {
        Lines v;
        // Row 0 is left out; for the sample library column 1 reads 1-1, 1-2, an empty row closing
        // the first chapter, then 2-1 and 2-2.
        for (int row = 1; row < dekGrid.rowCount(); ++row)
            v.push_back(dekGrid.cell(col, row));
        return v;
    }

    std::string libraryFolder;
    view::GridModel dekGrid{4, 2, 1, 1};
    TMyCustomTreeView sectionTree;
};

TEST_F(QuotaPane, GroupOfTheProjectOrTheDefaultGroupNamesTheLibraries)
{
    // Of the three lines in this group file only 土建 and 装饰 come out as library names.
    WriteBytes(libraryFolder + "2002定额库.lst", gbk("土建\r\n..\\x\r\n装饰\r\n"));
    WriteBytes(libraryFolder + "其它.LST", gbk("市政\r\n"));
    WriteLibrary("土建.dek");
    WriteIndex("土建.IDX");

    // Without attributes the project has no group of its own, so OpenLibraries makes them and
    // fills DeFile with the group 2002定额库.
    project.AttOb.reset();
    c->Quota().OpenLibraries();
    ASSERT_NE(project.GetAttOb(), nullptr);
    EXPECT_EQ(project.GetAttOb()->DeFile, gbk("2002定额库"));
    EXPECT_EQ(Pane().LibraryNames(), Gbk({"土建", "装饰"}));
    // The first name of the group is chosen and loaded: the combo, the totals page's choice,
    // CurDekName and the status line all read 土建.
    EXPECT_EQ(Pane().ChosenName(), gbk("土建"));
    EXPECT_EQ(c->Totals().LibraryChoice(), gbk("土建"));
    EXPECT_EQ(CurDekName, gbk("土建"));
    EXPECT_EQ(Pane().StatusText(), gbk("土建"));
    EXPECT_EQ(Column(1), (Lines{"1-1", "1-2", "", "2-1", "2-2"}));
    EXPECT_EQ(sectionTree.GetCount(), 2);

    // Reloading the group keeps each combo's choice while the group names it.
    Pane().LoadLibraryGroup(false);
    EXPECT_EQ(Pane().ChosenName(), gbk("土建"));
    EXPECT_EQ(c->Totals().LibraryChoice(), gbk("土建"));

    // The group file of 其它 has the extension .LST in capitals and is still found; 土建 is not in it,
    // so both choices become empty.
    project.GetAttOb()->DeFile = gbk("其它");
    Pane().LoadLibraryGroup(false);
    EXPECT_EQ(Pane().LibraryNames(), Gbk({"市政"}));
    EXPECT_EQ(Pane().ChosenName(), "");
    EXPECT_EQ(c->Totals().LibraryChoice(), "");

    // A group whose file is missing leaves the names as they were.
    project.GetAttOb()->DeFile = gbk("缺");
    Pane().LoadLibraryGroup(true);
    EXPECT_EQ(Pane().LibraryNames(), Gbk({"市政"}));
}

TEST_F(QuotaPane, LibraryWithoutItsQuotaFileShowsTheTreeAndAnEmptyGrid)
{
    WriteIndex("土建.idx");
    // Only the index file exists: the chapter tree fills, while the quota list stays empty,
    // CurDekName is empty and the grid keeps two rows.
    Pane().cmbInfoPriceChange(gbk("土建"));
    EXPECT_EQ(CurDekName, "");
    EXPECT_EQ(Pane().StatusText(), gbk("土建"));
    EXPECT_EQ(sectionTree.GetCount(), 2);
    EXPECT_EQ(dekGrid.rowCount(), 2);
    ASSERT_NE(CurDek, nullptr);
    EXPECT_EQ(CurDek->Count(), 0);
    // With no quotas loaded a keyword has nothing to match.
    Pane().edtKeywordChange(gbk("墙"));
    EXPECT_TRUE(Pane().Results().empty());
}

TEST_F(QuotaPane, KeywordSearchNarrowsByEachTermAfterAComma)
{
    WriteLibrary("土建.Dek");
    Pane().cmbInfoPriceChange(gbk("土建"));
    const struct {
        const char* typed;
        Lines shown;
    } steps[] = {
        {"墙", Gbk({"1-1 砖墙 m3", "1-2 石墙 m3"})},
        {"墙,", Gbk({"1-1 砖墙 m3", "1-2 石墙 m3"})}, // waits for the next term
        {"墙,砖", Gbk({"1-1 砖墙 m3"})},
        {"墙,砖,", Gbk({"1-1 砖墙 m3"})},
        {"墙,砖,石", {}},
        {"墙,", {}},                                  // lines come back only without the comma
        {"墙", Gbk({"1-1 砖墙 m3", "1-2 石墙 m3"})},
        {"zq", Gbk({"1-1 砖墙 m3"})},                 // pinyin initials in the first term
        {"墙,zq", {}},                                // but not in a later one
        {"P", {}},                                    // no letter inside a double-byte character
        {"1-1", Gbk({"1-1 砖墙 m3"})},
        {"  ", {}},
    };
    // The steps run in order on one pane: text with a comma narrows the list the step before left,
    // while text without one searches the library anew, as the rows after 墙,砖,石 show.
    for (const auto& s : steps) {
        Pane().edtKeywordChange(gbk(s.typed));
        EXPECT_EQ(Pane().Results(), s.shown) << s.typed;
    }
    // Another library empties the list and the keyword.
    Pane().edtKeywordChange(gbk("墙"));
    // Choosing even the library already shown clears the results and the keyword.
    Pane().cmbInfoPriceChange(gbk("土建"));
    EXPECT_TRUE(Pane().Results().empty());
    EXPECT_EQ(Pane().Keyword(), "");
}

TEST_F(QuotaPane, NavigationFindsTheFirstRowOfTheNumberAndDoubleClickInsertsTheQuota)
{
    WriteLibrary("土建.Dek");
    WriteIndex("土建.idx");
    Pane().cmbInfoPriceChange(gbk("土建"));
    // Node 1 is 石作工程, whose first quota 2-1 sits on row 4, after 1-1, 1-2 and the empty row 3.
    EXPECT_EQ(Pane().tvSectionChange(sectionTree.GetNodeFromIndex(1)), 4);
    EXPECT_EQ(Pane().tvSectionChange(nullptr), std::nullopt);
    Pane().edtKeywordChange(gbk("基础"));
    // 基础 matches only 2-2 砖基础, so result 0 leads to row 5 and there is no result 1.
    EXPECT_EQ(Pane().lstResultClick(0), 5);
    EXPECT_EQ(Pane().lstResultClick(1), std::nullopt);
    CurDekIdx->GetObject(0)->BeginDeBh = "9-9"; // no such quota: the grid stays
    EXPECT_EQ(Pane().tvSectionChange(sectionTree.GetNodeFromIndex(0)), std::nullopt);

    TPartOb* part = AddPart("土方");
    AddItem(part, "挖土", "1", 1);
    ShowPart(1);
    Pane().InsertFromGrid(dekGrid, 3); // the empty row after the first chapter
    // That empty row inserts nothing, so the part still holds only its one item.
    EXPECT_EQ(Items()->Count(), 1);
    Pane().InsertFromGrid(dekGrid, 4);
    ASSERT_EQ(Items()->Count(), 2);
    bool found = false;
    // The position of the inserted item is not checked, so any item carrying 2-1 passes.
    for (int i = 0; i < Items()->Count(); ++i)
        found = found || Items()->GetObject(i)->GetDeCode() == "2-1";
    EXPECT_TRUE(found);
}

TEST_F(QuotaPane, SupplementaryLibraryIsCreatedWhenMissingAndNeverWrittenWithoutAName)
{
    WriteSettings("补充.Dek");
    c->Quota().OpenLibraries();
    // A supplementary library named in the settings but missing on disk is created as an empty
    // file and counts as loaded.
    EXPECT_TRUE(BcDekLoaded);
    EXPECT_TRUE(std::filesystem::exists(libraryFolder + "补充.Dek"));
    ASSERT_NE(BcDek, nullptr);
    EXPECT_EQ(BcDek->Count(), 0);

    // The folder is emptied so the final is_empty check catches any file the close writes.
    std::filesystem::remove_all(libraryFolder);
    std::filesystem::create_directories(libraryFolder);
    WriteSettings("");
    c->Quota().OpenLibraries();
    EXPECT_FALSE(BcDekLoaded);
    ASSERT_NE(BcDek, nullptr);
    // Even marked as changed, a library with no name is not written at close.
    BcDekChanged = true;
    c->Lifecycle().FormClose();
    EXPECT_TRUE(std::filesystem::is_empty(libraryFolder));
}

TEST_F(QuotaPane, DamagedFilesAreLeftAsTheyWereAtClose)
{
    const std::string damaged = "not a library at all";
    WriteBytes(libraryFolder + "补充.dek", damaged);
    WriteBytes(libraryFolder + "土建.idx", damaged);
    WriteSettings("补充.Dek");
    WriteBytes(libraryFolder + "2002定额库.lst", gbk("土建\r\n"));
    c->Quota().OpenLibraries();
    EXPECT_FALSE(BcDekLoaded);
    // Neither the save-section command nor closing with the supplementary library marked changed
    // writes over the damaged files, which read back byte for byte.
    Pane().PmiSaveSectionClick();
    BcDekChanged = true;
    c->Lifecycle().FormClose();
    EXPECT_EQ(ReadBytes(libraryFolder + "补充.dek"), damaged);
    EXPECT_EQ(ReadBytes(libraryFolder + "土建.idx"), damaged);
}

TEST_F(QuotaPane, NothingIsFiledWhereItCouldNotBeSaved)
{
    TPartOb* part = AddPart("土方");
    AddItem(part, "TJ1-5|人工挖土", "1", 1);
    int asked = 0;
    // The filing command only counts its calls, so each case can show it was never reached.
    c->Context().AddSupplementaryQuota = [&asked](const std::string&, const std::string&, TSectionList*, TGGOb*) {
        ++asked;
        return true;
    };
    const struct {
        const char* settings; // the supplementary library named, or none
        const char* fileBytes; // what its file holds; nothing: no file
        const char* message;
    } cases[] = {
        {"", nullptr, "没有设置补充定额库"},
        {"补充.Dek", "not a library", "补充定额库文件没有完整读出，增加的定额无法保存。"},
    };
    for (const auto& k : cases) {
        WriteSettings(k.settings);
        if (k.fileBytes)
            WriteBytes(libraryFolder + k.settings, k.fileBytes);
        c->Quota().OpenLibraries();
        ShowPart(1);
        ASSERT_NE(c->Edited().Item(), nullptr);
        // Cleared before the click, so exactly the one message this refusal shows is counted.
        prompts.messages.clear();
        Pane().mniAddByBcDeClick();
        EXPECT_EQ(asked, 0) << k.settings;
        EXPECT_FALSE(BcDekChanged) << k.settings;
        ASSERT_EQ(prompts.messages.size(), 1u) << k.settings;
        EXPECT_TRUE(prompts.messages[0].text.starts_with(gbk(k.message))) << k.settings;
        EXPECT_EQ(prompts.messages[0].caption, gbk("增加到补充定额库"));
    }
}

TEST_F(QuotaPane, FiledQuotaSurvivesAReloadAndIsSavedAtClose)
{
    WriteSettings("补充.Dek");
    c->Quota().OpenLibraries();
    TPartOb* part = AddPart("土方");
    AddItem(part, "TJ1-5|人工挖土", "1", 1);
    ShowPart(1);
    ASSERT_NE(c->Edited().Item(), nullptr);

    Pane().mniAddByBcDeClick(); // no filing command: nothing happens
    EXPECT_FALSE(BcDekChanged);

    std::vector<std::pair<std::string, std::string>> asked;
    // The command files the item's quota as a one-quota chapter in the list it is handed and
    // reports success only when it got an item.
    c->Context().AddSupplementaryQuota = [&asked](const std::string& deBh, const std::string& deMc,
                                                  TSectionList* list, TGGOb* item) {
        asked.emplace_back(deBh, deMc);
        testing_support::AddSampleChapter(*list, "自动补充章节", {{deBh, cp936::toUtf8Lossy(deMc), "m3"}});
        return item != nullptr;
    };
    Pane().mniAddByBcDeClick();
    ASSERT_EQ(asked.size(), 1u);
    // The quota number and name passed are the edited item's own, as its GetDeCode and GetGgName
    // give them.
    EXPECT_EQ(asked[0].first, c->Edited().Item()->GetDeCode());
    EXPECT_EQ(asked[0].second, c->Edited().Item()->GetGgName());
    EXPECT_TRUE(BcDekChanged);

    // What the maintenance command does around its window: save what changed, read the file again.
    EXPECT_TRUE(Pane().SaveSupplementaryLibrary());
    Pane().LoadSupplementaryLibrary();
    // After the save and the reload the library holds the one chapter the command added.
    ASSERT_EQ(BcDek->Count(), 1);
    c->Lifecycle().FormClose();
    TSectionList saved;
    ASSERT_TRUE(saved.LoadFromFile(libraryFolder + "补充.Dek", false));
    ASSERT_EQ(saved.Count(), 1);
    // The file written at close holds that chapter, and its quota carries the number the command
    // was asked to file.
    EXPECT_EQ(saved.GetObject(0)->DeList->GetObject(0)->DEBH, asked[0].first);
}

} // namespace
