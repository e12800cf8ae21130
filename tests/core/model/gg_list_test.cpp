// Item types and head totals, expression variables, the sort by code, row lookups and the row operations.

#include "model_support.h"

#include "core/globals/global_var.h"

#include <vector>

using namespace modeltest;

namespace {

class ItemList : public ModelTest {};

// Lays out items as DisplayAll would leave them.
void SetLayout(TGGList& list, std::initializer_list<std::pair<int, int>> beRowAndCount)
{
    // Pairs are applied to the items in list order from index 0, so each pair sets one item's
    // first row and row count; items past the last pair keep their layout.
    int i = 0;
    for (auto [beRow, count] : beRowAndCount) {
        list.GetObject(i)->BeRow = beRow;
        list.GetObject(i)->RowCout = count;
        ++i;
    }
}

// Each name is converted from the code page to UTF-8 so that it can be compared with plain
// literals; a name that does not convert shows as "?".
std::vector<std::string> Names(const TGGList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(cp936::toUtf8(list.GetObject(i)->Mc).value_or("?"));
    return names;
}

} // namespace

// A head (a location and no expression) sums the details below it. Here 2 + 3 gives a JG of 5 and
// the sum text "2.00＋3.00". The item carrying a code ends the group and stays ordinary with a JG
// of 0.
TEST_F(ItemList, HeadTotalsItsDetailsUntilAnOrdinaryItem)
{
    TGGList list;
    Fill(list, {{"a", "A", "", 7}, {"x", "", "2", 2}, {"y", "", "3", 3}, {"1-1|z", "", "", 9}});
    list.DoRefGGType();
    const TGGOb* a = list.GetObject(0);
    EXPECT_EQ(a->GGType, ggHead);
    EXPECT_DOUBLE_EQ(a->JG, 5);
    EXPECT_EQ(a->HzJss, gbk("2.00＋3.00"));
    EXPECT_TRUE(a->Jss.empty());
    EXPECT_EQ(list.GetObject(1)->GGType, ggDetail);
    EXPECT_EQ(list.GetObject(2)->GGType, ggDetail);
    EXPECT_EQ(list.GetObject(3)->GGType, ggOrdinary);
    EXPECT_DOUBLE_EQ(list.GetObject(3)->JG, 0) << "no expression, no result";
}

// With no head above them, details are stored as ordinary. The item after the coded one still
// computes as a detail under GetGgType(0), while GetGgType(1) gives ordinary.
TEST_F(ItemList, DetailsWithoutAHeadAboveAreStoredAsOrdinary)
{
    TGGList list;
    Fill(list, {{"x", "", "1", 1}, {"y", "", "2", 2}, {"1-1|q", "B", "4", 4}, {"z", "", "3", 3}});
    list.DoRefGGType();
    EXPECT_EQ(list.GetObject(0)->GGType, ggOrdinary);
    EXPECT_EQ(list.GetObject(1)->GGType, ggOrdinary);
    EXPECT_EQ(list.GetObject(2)->GGType, ggOrdinary);
    EXPECT_EQ(list.GetObject(3)->GGType, ggOrdinary);
    EXPECT_EQ(list.GetObject(3)->GetGgType(0), ggDetail) << "the computed type stays a detail";
    EXPECT_EQ(list.GetObject(3)->GetGgType(1), ggOrdinary);
}

TEST_F(ItemList, HeadTotalsFollowResFormatAndReportNothingForOtherItems)
{
    // ResFormat sets the precision of the head's sum text, so 1.25 is written as "1.3".
    ResFormat = "%.1f";
    TGGList list;
    Fill(list, {{"h", "A", "", 0}, {"x", "", "1", 1.25}, {"o", "", "", 0}});
    list.GetObject(2)->Mc = "1-2|o";
    EXPECT_DOUBLE_EQ(list.DoTotleHzGG(0), 1.25);
    EXPECT_EQ(list.GetObject(0)->HzJss, "1.3");
    // DoTotleHzGG returns 0 for an index that is not a head, and also for an index past either end
    // of the list.
    EXPECT_DOUBLE_EQ(list.DoTotleHzGG(1), 0);
    EXPECT_DOUBLE_EQ(list.DoTotleHzGG(9), 0);
    EXPECT_DOUBLE_EQ(list.DoTotleHzGG(-1), 0);
    list.GetObject(0)->JG = 0;
    // DoRefGG recomputes the head's JG and returns true. It returns false for a detail, for an
    // item that is not in the list (even one with a location), and for null.
    EXPECT_TRUE(list.DoRefGG(list.GetObject(0)));
    EXPECT_DOUBLE_EQ(list.GetObject(0)->JG, 1.25);
    EXPECT_FALSE(list.DoRefGG(list.GetObject(1)));
    TGGOb stranger;
    stranger.Part = "A";
    EXPECT_FALSE(list.DoRefGG(&stranger));
    EXPECT_FALSE(list.DoRefGG(nullptr));
}

TEST_F(ItemList, NameAndCodeSplitAtTheFirstBarOfAWholeCharacter)
{
    TGGOb item;
    item.Mc = gbk("1-1|土方|二");
    EXPECT_EQ(item.GetDeCode(), "1-1");
    EXPECT_EQ(item.GetGgName(), gbk("土方|二"));
    EXPECT_TRUE(item.HasDeCode());
    // "|" as the trail byte of a double-byte character is no separator.
    item.Mc = "\x81|ab";
    EXPECT_EQ(item.GetDeCode(), "");
    EXPECT_EQ(item.GetGgName(), item.Mc);
    EXPECT_EQ(item.GetGgType(0), ggDetail) << "no bar in the name";
    item.Mc = "101|x";
    EXPECT_FALSE(item.HasDeCode());
}

TEST_F(ItemList, LibraryCodeComesFromTheTypeUnlessTheNameStartsWithIt)
{
    struct Case {
        const char* deLb;
        const char* mc;
        const char* code;
    };
    const Case cases[] = {
        {"", "1-1|a", ""},          {"土建", "1-1|a", "TJ"},       {"土建", "TJ1-1|a", ""},
        {"建筑工程", "1-1|a", "JZ"}, {"园林", "1-1", "YL"},         {"装饰", "1-1", "ZS"},
        {"修缮", "1-1", "XS"},      {"市政", "1-1", "SZ"},         {"用户", "1-1", "YB"},
        {"安装", "1-1", "AZ"},      {"补充定额", "1-1", ""},        {"土建装饰", "1-1", "TJ"},
        {"装饰土建", "1-1", "TJ"},   {"土建", "tj1-1", "TJ"},
    };
    // Each case checks three things: whether the type maps to a code, whether a mixed type takes
    // "TJ", and whether the name already starts with the code. Only the upper-case "TJ" prefix
    // suppresses the code; "tj1-1" still gets "TJ".
    for (const Case& c : cases) {
        TGGOb item;
        item.DeLb = gbk(c.deLb);
        item.Mc = gbk(c.mc);
        EXPECT_EQ(item.GetLibCode(), c.code) << c.deLb << " " << c.mc;
    }
}

TEST_F(ItemList, VariablesFindItemsByExactNameThenWithAsciiOperators)
{
    TGGList list;
    Fill(list, {{"a+b", "", "1", 4}, {"L", "", "1", 6}, {"L", "", "1", 8}});
    double v = -1;
    // A variable is written in angle brackets and matched against a name. The full-width "＋" finds
    // "a+b", but case is not folded, so "<A+B>" misses and leaves v unchanged. Of two items named
    // "L", the first wins.
    EXPECT_TRUE(list.FindBl(gbk("<a＋b>"), v));
    EXPECT_DOUBLE_EQ(v, 4);
    v = -1;
    EXPECT_FALSE(list.FindBl("<A+B>", v));
    EXPECT_DOUBLE_EQ(v, -1) << "unchanged when not found";
    EXPECT_TRUE(list.FindBl("<L>", v));
    EXPECT_DOUBLE_EQ(v, 6) << "the first of equal names";
    // A name without its angle brackets, or an empty one, is never found.
    EXPECT_FALSE(list.FindBl("L", v));
    EXPECT_FALSE(list.FindBl("", v));

    // Every full-width operator has its ASCII form; a name written with full-width signs is found first.
    list.ClearGgob();
    Fill(list, {{"p-q*r/s[t]", "", "1", 2}, {"m＋n", "", "1", 3}});
    EXPECT_TRUE(list.FindBl(gbk("<p－q×r÷s［t］>"), v));
    EXPECT_DOUBLE_EQ(v, 2);
    EXPECT_TRUE(list.FindBl(gbk("<m＋n>"), v));
    EXPECT_DOUBLE_EQ(v, 3);

    // The evaluator passes a variable with its full-width characters folded: names holding them are found.
    list.ClearGgob();
    Fill(list, {{"墙（外）", "", "1", 5}, {"m＋n×2", "", "1", 7}, {"板１", "", "1", 9}});
    // The name in the list keeps its full-width characters while the variable arrives folded to
    // ASCII. Each pair is looked up afresh, with v reset so that a stale value cannot pass.
    for (auto [variable, expected] : {std::pair{gbk("<墙(外)>"), 5.0}, {"<m+n*2>", 7.0}, {gbk("<m+n×2>"), 7.0},
                                      {gbk("<板1>"), 9.0}}) {
        v = -1;
        EXPECT_TRUE(list.FindBl(variable, v)) << variable;
        EXPECT_DOUBLE_EQ(v, expected);
    }
    v = -1;
    EXPECT_FALSE(list.FindBl(gbk("<墙(内)>"), v));
    EXPECT_DOUBLE_EQ(v, -1);
}

TEST_F(ItemList, DefaultSortOrdersCodesAsText)
{
    // Codes compare character by character, not as numbers. "1-100" comes before "1-23" because
    // '1' < '2', and "10-1" comes before "2-1" for the same reason.
    TGGList list;
    Fill(list, {{"2-1|a", "", ""}, {"10-1|b", "", ""}, {"1-23|c", "", ""}, {"1-100|d", "", ""}});
    list.DefaultSort(true);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"1-100|d", "1-23|c", "10-1|b", "2-1|a"}));
    list.DefaultSort(false);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"2-1|a", "10-1|b", "1-23|c", "1-100|d"}));
}

TEST_F(ItemList, DefaultSortFoldsLettersAndKeepsEqualKeysInOrder)
{
    TGGList list;
    // Keys after the second "-" do not count; letters compare as capitals; a prefix comes first.
    Fill(list, {{"b-1-9|first", "", ""}, {"A-1|x", "", ""}, {"B-1-1|second", "", ""}, {"a|y", "", ""},
                {"noCode", "", ""}, {"a-0", "", ""}});
    list.DefaultSort(true);
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"a-0", "A-1|x", "a|y", "b-1-9|first", "B-1-1|second", "noCode"}));
}

TEST_F(ItemList, RowsBelongToTheItemThatLaysThemOut)
{
    TGGList list;
    Fill(list, {{"one", "", ""}, {"two", "", ""}});
    // An item owns rows BeRow-1 through BeRow+2*RowCout-2. The item at row 2 with a count of 1
    // owns rows 1 and 2; the item at row 4 with a count of 2 owns rows 3 through 6. Rows 0 and 7
    // have no owner.
    SetLayout(list, {{2, 1}, {4, 2}});
    EXPECT_EQ(list.GetObByRow(0), nullptr);
    EXPECT_EQ(list.GetObByRow(1), list.GetObject(0));
    EXPECT_EQ(list.GetObByRow(2), list.GetObject(0));
    for (int row = 3; row <= 6; ++row)
        EXPECT_EQ(list.GetObByRow(row), list.GetObject(1)) << row;
    EXPECT_EQ(list.GetObByRow(7), nullptr);
    EXPECT_EQ(GetObByRow(nullptr, 1), nullptr);
    TGGList empty;
    EXPECT_EQ(empty.GetObByRow(1), nullptr);

    list.DeleteByRow({3});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetObject(0)->Mc, "one");
}

TEST_F(ItemList, DeleteByRowTakesEachItemOnceWithTheLayoutBeforeTheCall)
{
    TGGList list;
    Fill(list, {{"one", "", ""}, {"two", "", ""}, {"three", "", ""}});
    SetLayout(list, {{2, 1}, {4, 2}, {8, 1}});
    // Rows 3 and 4 share an owner, which is removed once. Row 99 has no owner and is ignored. Row
    // 8 still finds "three", because owners are resolved before anything is deleted.
    list.DeleteByRow({3, 4, 1, 8, 99});
    EXPECT_EQ(Names(list), (std::vector<std::string>{}));
}

TEST_F(ItemList, CopyByRowCopiesEachOwnerOnceIntoAnEmptiedTarget)
{
    TGGList list;
    Fill(list, {{"one", "", "1", 1}, {"two", "", "2", 2}});
    SetLayout(list, {{2, 1}, {4, 2}});
    TGGList target;
    Fill(target, {{"old", "", ""}});
    target.ClearGgob();
    // Owners are copied in the order their first row appears. Row 5 gives "two" and row 2 gives
    // "one"; rows 3 and 6 repeat "two" and add nothing.
    list.CopyByRow({5, 3, 2, 6}, target);
    EXPECT_EQ(Names(target), (std::vector<std::string>{"two", "one"}));
    EXPECT_NE(target.GetObject(0), list.GetObject(1)) << "copies, not references";
    EXPECT_EQ(target.GetObject(0)->Jss, "2");
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(ItemList, RearrangePosMovesLaterItemsByTheChange)
{
    // With four characters per line, "abcd" and "ef" give the item at row 4 two rows, one more
    // than it had. The later item therefore moves by two grid rows, from 6 to 8, and the return
    // value is that change of 1.
    CharsPerLine = 4;
    TGGList list;
    Fill(list, {{"one", "", ""}, {"two", "", ""}, {"three", "", ""}});
    SetLayout(list, {{2, 1}, {4, 1}, {6, 1}});
    EXPECT_EQ(list.RearrangePos({"abcd", "ef"}, 1, false), 1);
    EXPECT_EQ(list.GetObject(1)->RowCout, 2);
    EXPECT_EQ(list.GetObject(1)->jssCont, 2);
    EXPECT_EQ(list.GetObject(0)->BeRow, 2);
    EXPECT_EQ(list.GetObject(2)->BeRow, 8);
    // A last line longer than the width takes one more row; keepCount leaves jssCont.
    EXPECT_EQ(list.RearrangePos({"abcde"}, 1, true), 0);
    EXPECT_EQ(list.GetObject(1)->jssCont, 2);
    // Shrinking back to one line returns -1 and moves the last item back to row 6. An empty line
    // list, a rewrap that leaves the count unchanged, or a row with no owner returns 0.
    EXPECT_EQ(list.RearrangePos({"a"}, 1, false), -1);
    EXPECT_EQ(list.GetObject(2)->BeRow, 6);
    EXPECT_EQ(list.RearrangePos({}, 1, false), 0);
    EXPECT_EQ(list.RearrangePos({"a"}, 3, false), 0);
    EXPECT_EQ(list.RearrangePos({"a"}, -1, false), 0);
}

TEST_F(ItemList, CopiesAndClearing)
{
    TGGList list;
    Fill(list, {{"one", "A", "1+2", 3, "note"}});
    // CopyObject returns a separate item carrying the name, note and result. The caller owns it,
    // so it is held in a unique_ptr.
    std::unique_ptr<TGGOb> copy(list.CopyObject(list.GetObject(0)));
    EXPECT_EQ(copy->Mc, "one");
    EXPECT_EQ(copy->Memo, "note");
    EXPECT_DOUBLE_EQ(copy->JG, 3);
    EXPECT_EQ(list.CopyObject(nullptr), nullptr);
    EXPECT_EQ(list.GetObject(1), nullptr);
    EXPECT_EQ(list.GetObject(-1), nullptr);
    list.ClearGgob();
    EXPECT_EQ(list.Count(), 0);
}
