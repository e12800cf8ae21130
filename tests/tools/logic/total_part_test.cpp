// The totals part: non-detail items of the checked parts copied with their results as expressions, items
// of the same name and unit merged, the name asked, and nothing added when nothing would be in it.
#include "tools/logic/total_part.h"

#include "core/model/model.h"
#include "core/model/item_eval.h"
#include "core/text/cp936.h"
#include "core/text/number_format.h"
#include "core/view/check_tree.h"
#include "core/view/progress_bar.h"
#include "core/view/tree_view.h"
#include "support/fake_prompts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cp936::gbk;

namespace {

// Generate fills the selection tree from the project and runs btnGetClick with the merge and sort
// options and the progress bar; the tests rely on a freshly filled tree having its parts ticked.
class TotalPart : public ::testing::Test {
protected:
    testing_support::FakePrompts prompts;
    TAppList project;
    TMyCustomTreeView tree;
    TCheckTree check{tree};
    view::ProgressBarModel bar;

    void SetUp() override { RegisterModelClasses(); }
    TPartOb* Part(const char* name)
    {
        auto* part = new TPartOb;
        part->Mc = gbk(name);
        part->GGList = std::make_unique<TGGList>();
        project.AddOb(part);
        return part;
    }
    static TGGOb* Item(TPartOb* part, const std::string& name, double jg, int type = ggOrdinary,
                       const std::string& location = {}, const std::string& unit = "m3")
    {
        auto* item = new TGGOb;
        item->DW = unit;
        item->Mc = name;
        item->JG = jg;
        item->GGType = type;
        item->Part = location;
        item->Memo = name; // a note the copy drops
        part->GGList->AddOb(item);
        return item;
    }
    bool Generate(bool merge, bool sort = false)
    {
        totalpart::FillTree(tree, project);
        return totalpart::btnGetClick(project, tree, prompts, {merge, sort}, &bar);
    }
    // The generated totals part is appended after the existing parts, so it is always the last
    // one.
    const TPartOb* Added() const { return project.GetObject(project.Count() - 1); }
    std::vector<std::pair<std::string, std::string>> Rows() const
    {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int i = 0; i < Added()->GGList->Count(); ++i)
            rows.emplace_back(Added()->GGList->GetObject(i)->Mc, Added()->GGList->GetObject(i)->Jss);
        return rows;
    }
};

} // namespace

TEST_F(TotalPart, SameNamesMergeIntoTheirSum)
{
    TPartOb* a = Part("一");
    Item(a, "ABC ", 10, ggOrdinary, "L1");
    Item(a, "H", 4, ggHead, "head");
    Item(a, "d", 4, ggDetail);
    TPartOb* b = Part("二");
    Item(b, "  abc", 5, ggOrdinary, "L2");
    Item(b, gbk("ＡＢＣ"), 1); // full width is another name
    Item(b, "abc", 33.75, ggOrdinary, "L3", "10m3"); // another unit is another total
    Item(b, "h", 2, ggOrdinary, "", " M3 ");          // the unit compared as the name is
    prompts.inputAnswers.push_back(gbk("合计"));
    // Merging compares trimmed names without case: "ABC " and "  abc" join under the first name as
    // "10+5" with result 15, and "h" in " M3 " joins head "H" in m3 as "4+2"; full-width ＡＢＣ and
    // "abc" in 10m3 stay apart, and the detail "d" is left out.
    ASSERT_TRUE(Generate(true));
    ASSERT_EQ(project.Count(), 3);
    EXPECT_EQ(Added()->Mc, gbk("合计"));
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{
                          {"ABC ", "10+5"}, {"H", "4+2"}, {gbk("ＡＢＣ"), "1"}, {"abc", "33.75"}}));
    const TGGOb* merged = Added()->GGList->GetObject(0);
    EXPECT_EQ(merged->JG, 15);
    EXPECT_EQ(merged->Part, "L1") << "the first item's fields";
    EXPECT_EQ(merged->Memo, "");
    ASSERT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(prompts.inputs[0].caption, gbk("输入"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("请输入汇总后的分部名称："));
    EXPECT_EQ(Added()->GGList->GetObject(3)->DW, "10m3");
    // The maximum of 7 counts every item of both parts, the detail included.
    EXPECT_EQ(bar.maximum(), 7);
    EXPECT_EQ(bar.position(), 7);
}

TEST_F(TotalPart, WithoutMergeEveryItemIsARowAndSortFollowsTheCode)
{
    TPartOb* a = Part("一");
    Item(a, "2-1|b", 1);
    Item(a, "1-1|a", 2);
    Item(a, "2-1|b", 3);
    // Without merge the two "2-1|b" items stay separate rows; sorting by code puts 1-1 first, and
    // here the two 2-1 rows keep their order, 1 then 3. No name answer is queued, so the default
    // name is used.
    ASSERT_TRUE(Generate(false, true));
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{
                          {"1-1|a", "2"}, {"2-1|b", "1"}, {"2-1|b", "3"}}));
    EXPECT_EQ(Added()->Mc, gbk("汇总分部")) << "a cancelled name box";
}

TEST_F(TotalPart, ResultsWrittenAsTextEvaluateBackToThemselves)
{
    TPartOb* a = Part("一");
    const double results[] = {0, 2.0 / 3.0, 1e20, -0.5};
    const char* names[] = {"i0", "i1", "i2", "i3"};
    for (int i = 0; i < 4; ++i)
        Item(a, names[i], results[i]);
    ASSERT_TRUE(Generate(true));
    // Results become text with at most 15 significant digits, so 2/3 is written as
    // "0.666666666666667" and 1e20 as "1E20"; each text must read back within a relative 1e-14 of
    // its result.
    const std::string texts[] = {"0", "0.666666666666667", "1E20", "-0.5"};
    for (int i = 0; i < 4; ++i) {
        const TGGOb* item = Added()->GGList->GetObject(i);
        EXPECT_EQ(item->Jss, texts[i]);
        EXPECT_NEAR(numtext::StrToFloatDef(item->Jss, -1), results[i], 1e-14 * (1 + results[i]));
    }
}

TEST_F(TotalPart, UncheckedPartsAddNothing)
{
    TPartOb* a = Part("一");
    Item(a, "x", 1);
    totalpart::FillTree(tree, project);
    EXPECT_EQ(tree.GetNodeFromIndex(0)->Text(), gbk("工程"));
    // Unticking the root unticks every part, so btnGetClick returns false and adds no part.
    check.SetChecked(tree.GetNodeFromIndex(0), false);
    EXPECT_FALSE(totalpart::btnGetClick(project, tree, prompts, {}, &bar));
    EXPECT_EQ(project.Count(), 1);

    TAppList none;
    totalpart::FillTree(tree, none);
    EXPECT_FALSE(totalpart::btnGetClick(none, tree, prompts, {}, &bar));
    // The single recorded question comes from the first call, which asked for a name even with
    // every part unticked; the empty project asks for none.
    EXPECT_EQ(prompts.inputs.size(), 1u) << "no name asked without parts";
}

TEST_F(TotalPart, AMergedTotalBeyondADoubleIsAnErrorWithZero)
{
    TPartOb* a = Part("一");
    Item(a, "big", 1.7e308);
    Item(a, "big", 1.7e308);
    Item(a, "back", 1.7e308);
    Item(a, "back", 1.7e308);
    Item(a, "back", -1.7e308); // wider than a double on the way, back in range at the end
    ASSERT_TRUE(Generate(true));
    // Two items of 1.7e308 sum beyond the double range, so the merged row gets result 0 and the
    // state gsFailed.
    const TGGOb* big = Added()->GGList->GetObject(0);
    EXPECT_EQ(big->JG, 0);
    EXPECT_EQ(big->State, gsFailed);
    const TGGOb* back = Added()->GGList->GetObject(1);
    EXPECT_DOUBLE_EQ(back->JG, 1.7e308);
    EXPECT_NE(back->State, gsFailed);
}
