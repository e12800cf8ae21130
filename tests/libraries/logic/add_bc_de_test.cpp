// Filing a quota in the supplementary library: the chapter rule, the overwrite question and the item.

#include "libraries/logic/add_bc_de.h"

#include "core/globals/global_var.h"
#include "core/model/gg_ob.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "support/file_bytes.h"
#include "support/sample_dek.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using cp936::gbk;
using ports::MsgResult;

namespace {

// One line per chapter: "index name: number name unit stone kind; ...".
std::string LibraryText(const TSectionList& library)
{
    // Empty fields show up as double spaces, as in "1-1 挖土方 立方米  ;" where both the stone kind and
    // the kind are blank; a chapter without a quota list gives just "number name:".
    std::string out;
    for (int i = 0; i < library.Count(); ++i) {
        const TSectionOb* chapter = library.GetObject(i);
        out += chapter->SectionBH + " " + chapter->SectionMC + ":";
        for (int k = 0; chapter->DeList && k < chapter->DeList->Count(); ++k) {
            const TDEOb* q = chapter->DeList->GetObject(k);
            out += " " + q->DEBH + " " + q->DEMC + " " + q->DW + " " + q->Sx + " " + q->DELB + ";";
        }
        out += "\n";
    }
    return out;
}

class AddBcDeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are reset and AppPath points at the temporary folder, so CommonUnits reads
        // 系统设置.ini only from there; the item starts named 原名, which shows whether FileBcDe rewrote
        // it.
        RegisterModelClasses();
        ResetGlobals();
        SetAppPath(folder.path);
        testing_support::AddSampleChapter(library, "土石方", {{"1-1", "挖土方", "立方米"}});
        testing_support::AddSampleChapter(library, "砌筑", {{"4-1", "砖基础", "立方米"}});
        item.Mc = gbk("原名");
    }
    void TearDown() override { ResetGlobals(); }

    void File(const char* bh, const char* mcUtf8, const char* secUtf8 = "", const char* dwUtf8 = "米",
              const char* sxUtf8 = "")
    {
        // The fields go as number, name, unit, stone kind and chapter; only the number is passed
        // without GBK conversion.
        FileBcDe({bh, gbk(mcUtf8), gbk(dwUtf8), gbk(sxUtf8), gbk(secUtf8)}, &library, &item, prompts);
    }

    testing_support::TempFolder folder{"calcora-addbcde"};
    TSectionList library;
    TGGOb item;
    testing_support::FakePrompts prompts;
};

TEST_F(AddBcDeTest, AnEmptyChapterTextFilesUnderTheAutomaticChapterCreatedOnce)
{
    File("B-1", "砖墙", "", "立方米", "碎石");
    File("B-2", "抹灰");
    // Both quotas share one appended chapter numbered 999, each gets the kind 补充定额, and the item
    // takes "number|name" from the last one filed.
    EXPECT_EQ(LibraryText(library), gbk("1 土石方: 1-1 挖土方 立方米  ;\n"
                                        "2 砌筑: 4-1 砖基础 立方米  ;\n"
                                        "999 自动补充章节: B-1 砖墙 立方米 碎石 补充定额; B-2 抹灰 米  补充定额;\n"));
    EXPECT_EQ(item.Mc, gbk("B-2|抹灰"));
    EXPECT_EQ(item.DW, gbk("米"));
    EXPECT_EQ(item.DeLb, gbk("补充定额"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(AddBcDeTest, ANamedChapterIsTakenWhenPresentAndAppendedWhenNot)
{
    File("B-1", "砖墙", "砌筑");
    File("B-2", "门窗", "门窗工程");
    // 砌筑 already exists, so B-1 joins it; 门窗工程 does not, so it is appended as chapter 999.
    EXPECT_EQ(LibraryText(library), gbk("1 土石方: 1-1 挖土方 立方米  ;\n"
                                        "2 砌筑: 4-1 砖基础 立方米  ; B-1 砖墙 米  补充定额;\n"
                                        "999 门窗工程: B-2 门窗 米  补充定额;\n"));
}

TEST_F(AddBcDeTest, AnExistingNumberAsksAndCancelLeavesTheLibraryButStillPointsTheItem)
{
    const std::string before = LibraryText(library);
    prompts.messageAnswers = {MsgResult::Cancel};
    File("4-1", "新名", "土石方");
    EXPECT_EQ(LibraryText(library), before);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("该定额项已存在，你确定要覆盖吗？"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Question);
    EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::OKCancel);
    // After Cancel the library is unchanged, yet the item still takes the new number, name and
    // kind.
    EXPECT_EQ(item.Mc, gbk("4-1|新名"));
    EXPECT_EQ(item.DeLb, gbk("补充定额"));

    prompts.messageAnswers = {MsgResult::OK};
    File("4-1", "新名", "土石方", "吨", "砾石");
    // With OK, the existing 4-1 in 砌筑 is replaced in place, even though 土石方 was named as its
    // chapter.
    EXPECT_EQ(LibraryText(library), gbk("1 土石方: 1-1 挖土方 立方米  ;\n"
                                        "2 砌筑: 4-1 新名 吨 砾石 补充定额;\n"))
        << "overwritten where it is, whatever chapter was chosen";
}

TEST_F(AddBcDeTest, ANumberWithALibraryCodeFiledTwiceAsksTheSecondTime)
{
    File("TJ1-23", "人工挖土");
    EXPECT_TRUE(prompts.messages.empty());
    prompts.messageAnswers = {MsgResult::OK};
    File("TJ1-23", "机械挖土");
    ASSERT_EQ(prompts.messages.size(), 1u);
    // find equal to rfind means "999" appears once: the second filing made no second automatic
    // chapter.
    EXPECT_EQ(LibraryText(library).find("999"), LibraryText(library).rfind("999"));
    const TDEList* added = library.GetObject(2)->DeList.get();
    ASSERT_EQ(added->Count(), 1);
    EXPECT_EQ(added->GetObject(0)->DEMC, gbk("机械挖土"));
    // Lookup compares the whole number, so neither the number without its code nor a different
    // case matches.
    EXPECT_EQ(FindBcDe(&library, "1-23"), nullptr) << "the number is taken as it is, code and all";
    EXPECT_EQ(FindBcDe(&library, "tj1-23"), nullptr);
}

TEST_F(AddBcDeTest, AnEmptyNameMakesTheItemTheNumberAlone)
{
    File("B-9", "");
    // With an empty name, no '|' separator is added.
    EXPECT_EQ(item.Mc, "B-9");
}

TEST_F(AddBcDeTest, WithoutALibraryNothingChangesAndWithoutAnItemOnlyTheLibraryDoes)
{
    FileBcDe({"B-1", "x", "m", "", ""}, nullptr, &item, prompts);
    // A null library leaves the item unchanged; a null item still lets the quota be filed.
    EXPECT_EQ(item.Mc, gbk("原名"));
    FileBcDe({"B-1", "x", "m", "", ""}, &library, nullptr, prompts);
    EXPECT_NE(FindBcDe(&library, "B-1"), nullptr);
}

TEST_F(AddBcDeTest, ListsTheChaptersAndTheCommonUnits)
{
    EXPECT_EQ(BcChapterNames(&library), (std::vector<std::string>{gbk("土石方"), gbk("砌筑")}));
    EXPECT_TRUE(BcChapterNames(nullptr).empty());
    // Without a settings file there are eleven default units; with one, the [常用单位] list replaces
    // them and the empty entry between the commas is dropped.
    EXPECT_EQ(CommonUnits().size(), 11u);
    EXPECT_EQ(CommonUnits()[1], gbk("平方米"));
    testing_support::WriteBytes(folder.path + "/系统设置.ini", gbk("[常用单位]\r\n单位=m,,m2\r\n"));
    EXPECT_EQ(CommonUnits(), (std::vector<std::string>{"m", "m2"}));
}

} // namespace
