/*
 * Tests the row builders behind the calculation sheet and the item list. BuildJssRows turns one
 * part's items into rows, wrapping long expressions and notes at the width JssLineWidth gives for
 * the paper, and sorts by QuotaSortKey or by location when asked. BuildQdRows gathers the items of
 * the chosen parts, with separator rows. Every field is read back through FieldValue under a
 * FieldContext whose quotaDirect and hideQuotaNumber flags change what BH, GG and DEBH show, and
 * the values are compared in UTF-8.
 */
#include "printing/reports/jss_rows.h"
#include "printing/reports/qd_rows.h"
#include "printing/reports/quota_key.h"
#include "printing/reports/report_fields.h"

#include "tests/printing/reports/print_project_support.h"

#include <gtest/gtest.h>

using namespace printrows;
using cp936::gbk;
using print_samples::makePart;

namespace {

std::string utf8(const std::string& text) { return cp936::toUtf8Lossy(text); }

// Reads one calculation-sheet field under the given flags and converts it to UTF-8 for comparison.
std::string value(const PrintRow& row, const char* field, bool quotaDirect, bool hideQuotaNumber = false)
{
    FieldContext c;
    c.quotaDirect = quotaDirect;
    c.hideQuotaNumber = hideQuotaNumber;
    return utf8(FieldValue(DatasetKind::Jss, row, field, c));
}

// Options that set only the paper and the location flag; everything else keeps its default.
JssRowOptions paper(PaperChoice p, bool withLocation = false)
{
    JssRowOptions o;
    o.paper = p;
    o.withLocation = withLocation;
    return o;
}

} // namespace

// Codes before the bar split at the hyphen and are padded: 1-23 gives 01023 and A-7 gives 0A007,
// while a long second piece stays whole, so 1-1234 gives 011234. 123 gives 00123 yet A7 stays A7,
// an empty code gives 00000, and names with no real bar keep their text.
TEST(QuotaSortKey, PadsTheCodesPartsAndKeepsPlainNames)
{
    const struct {
        const char* mc;
        const char* key;
    } cases[] = {
        {"1-23|挖土方", "01023"},  {"12-5|砌砖", "12005"},   {"1-1234|抹灰", "011234"},
        {"A-7|门窗", "0A007"},     {"挖土方", "挖土方"},     {"A7|门窗", "A7"},
        {"123|砖-墙", "00123"},    {"1-23", "1-23"},         {"亅1-23", "亅1-23"}, // 0x7C as a trail byte
        {"|挖土方-1", "00000"},    {"123-45678|长", "12345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8(QuotaSortKey(gbk(c.mc))), c.key) << c.mc;
}

TEST(JssRows, QuotaNameSplitsInQuotaDirectModeOnly)
{
    auto part = makePart("基础", {{"1-23|挖土方", "", "2*3", "", 6, "m3"}, {"砖亅墙", "", "1", "", 1, "m2"}});
    const PrintRows rows = BuildJssRows(part.get(), JssRowOptions{});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(value(rows[0], "BH", true), "1-23");
    EXPECT_EQ(value(rows[0], "GG", true), "挖土方");
    // With quotaDirect off, BH is empty and GG holds the whole name, code and bar included.
    EXPECT_EQ(value(rows[0], "bh", false), "");
    EXPECT_EQ(value(rows[0], "GG", false), "1-23|挖土方");
    EXPECT_EQ(value(rows[1], "BH", true), "0") << "a plain name keeps its quota number 0";
    EXPECT_EQ(value(rows[1], "GG", true), "砖亅墙") << "no bar inside a double-byte character";
    EXPECT_EQ(value(rows[0], "BH", true, true), "") << "quota numbers not printed";
    // Quantities print with two decimals.
    EXPECT_EQ(value(rows[0], "SL", true), "6.00");
    EXPECT_EQ(value(rows[0], "XH", true), "1");
    EXPECT_EQ(value(rows[0], "BW", true), "01023") << "without the location the key stands in its column";
    // TotalPage reads 0 on rows straight from the builder.
    EXPECT_EQ(value(rows[0], "TotalPage", true), "0");
}

TEST(JssRows, HeadWithTwoDetails)
{
    auto part = makePart("基础", {
                                     {"1-1|平整场地", "", "10", "", 10, "m2"},
                                     {"2-5|砌砖", "一层", "", "", 0, "m3"},
                                     {"外墙", "", "2*3", "", 6, "m3"},
                                     {"内墙", "", "1.5", "", 1.5, "m3"},
                                 });
    // 2-5|砌砖, with an empty expression and result 0, heads the two plain names after it, which
    // print as its details.
    const PrintRows rows = BuildJssRows(part.get(), JssRowOptions{});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(value(rows[1], "XH", true), "2");
    // The head's expression joins the detail results with a full-width plus, and its quantity is
    // their sum, 6 + 1.5 = 7.5.
    EXPECT_EQ(value(rows[1], "JSS", true), "6.00＋1.50");
    EXPECT_EQ(value(rows[1], "SL", true), "7.50");
    for (int d : {2, 3}) {
        EXPECT_EQ(value(rows[d], "XH", true), "") << "a detail has no serial";
        EXPECT_EQ(value(rows[d], "SL", true), "") << "a detail has no quantity";
        EXPECT_EQ(value(rows[d], "BH", true), "0");
        EXPECT_EQ(value(rows[d], "BW", true), "02005") << "a detail carries its head's key";
    }
    EXPECT_EQ(value(rows[2], "GG", true), "外墙");
    // A detail shows its expression, a full-width equals sign, then the result with two decimals.
    EXPECT_EQ(value(rows[2], "JSS", true), "2*3＝6.00");
    EXPECT_EQ(value(rows[3], "JSS", true), "1.5＝1.50");
    EXPECT_EQ(part->GGList->GetObject(1)->JG, 7.5) << "the head's total is refreshed in the project";
}

TEST(JssRows, LongNoteWrapsIntoContinuationRowsWithoutQuotaNumber)
{
    const std::string note(200, 'x');
    auto part = makePart("基础", {{"1-23|挖土方", "", "2*3", note.c_str(), 6, "m3"}});
    // A4 landscape wraps at 92 bytes, so the 200-byte note fills rows of 92, 92 and 16 bytes.
    const PrintRows rows = BuildJssRows(part.get(), paper(PaperChoice::A4Landscape));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].separators(), 7);
    EXPECT_EQ(value(rows[0], "SM", true), std::string(92, 'x'));
    EXPECT_EQ(value(rows[0], "JSS", true), "2*3");
    for (int k : {1, 2}) {
        // Continuation rows have 5 separators against the first row's 7, and every field except SM
        // stays empty.
        EXPECT_EQ(rows[k].separators(), 5);
        for (const char* empty : {"XH", "BH", "GG", "JSS", "DW", "SL", "BW"})
            EXPECT_EQ(value(rows[k], empty, true), "") << k << " " << empty;
    }
    EXPECT_EQ(value(rows[2], "SM", true), std::string(16, 'x'));
}

TEST(JssRows, EmptyNoteAndExpressionGiveOneRow)
{
    // An item with nothing but a name.
    auto part = makePart("基础", {{"1-23|挖土方"}});
    const PrintRows rows = BuildJssRows(part.get(), JssRowOptions{});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(value(rows[0], "SM", true), "");
    EXPECT_EQ(value(rows[0], "JSS", true), "");
    // A null part and a part without items both give no rows; addPart leaves GGList unset when the
    // item list is empty.
    EXPECT_TRUE(BuildJssRows(nullptr, JssRowOptions{}).empty());
    EXPECT_TRUE(BuildJssRows(makePart("空", {}).get(), JssRowOptions{}).empty());
}

TEST(JssRows, SortByKeyIsStableAndSerialsFollowThePrintedOrder)
{
    auto part = makePart("基础", {
                                     {"1-100|甲", "", "1", "", 1},
                                     {"2-1|乙", "", "1", "", 1},
                                     {"1-23|丙", "", "1", "", 1},
                                     {"1-23|丁", "", "1", "", 1},
                                 });
    JssRowOptions o;
    o.sort = true;
    // The keys are 01100, 02001, 01023 and 01023; the stable sort puts 丙 and 丁 first in their
    // given order, then 甲, then 乙.
    const PrintRows rows = BuildJssRows(part.get(), o);
    ASSERT_EQ(rows.size(), 4u);
    const char* expected[] = {"丙", "丁", "甲", "乙"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(value(rows[i], "GG", true), expected[i]);
        // Serials count in printed order, not in the project's order.
        EXPECT_EQ(value(rows[i], "XH", true), std::to_string(i + 1));
    }
    EXPECT_EQ(utf8(part->GGList->GetObject(0)->Mc), "1-100|甲") << "the project keeps its order";
}

TEST(JssRows, SortByLocationKeepsDetailsUnderTheirHead)
{
    auto part = makePart("基础", {
                                     {"2-5|砌砖", "二层", "", "", 0, "m3"},
                                     {"外墙", "", "2", "", 2},
                                     {"1-1|平整场地", "一层", "1", "", 1},
                                 });
    JssRowOptions o;
    o.sort = true;
    o.withLocation = true;
    // Sorting by location moves the 二层 group ahead of 一层 and carries the detail 外墙 along under its
    // head.
    const PrintRows rows = BuildJssRows(part.get(), o);
    ASSERT_EQ(rows.size(), 3u);
    // Code page 936 bytes: 二层 (B6FE) before 一层 (D2BB).
    EXPECT_EQ(value(rows[0], "BW", true), "二层");
    EXPECT_EQ(value(rows[1], "GG", true), "外墙");
    EXPECT_EQ(value(rows[1], "BW", true), "") << "a detail prints no location";
    EXPECT_EQ(value(rows[2], "BW", true), "一层");
}

TEST(JssRows, LineWidthByPaperLocationAndGrid)
{
    JssRowOptions grid = paper(PaperChoice::ByGrid);
    grid.calcColWidth = 416;
    grid.widthOfA = 6;
    // The grid width comes from calcColWidth and widthOfA: 416 and 6 give 62 bytes, or 51 when the
    // location column is shown.
    EXPECT_EQ(JssLineWidth(grid), 62);
    grid.withLocation = true;
    EXPECT_EQ(JssLineWidth(grid), 51);
    const struct {
        PaperChoice paper;
        int plain, located;
    } cases[] = {{PaperChoice::A4Landscape, 92, 81}, {PaperChoice::A4Portrait, 54, 46}, {PaperChoice::B5Landscape, 74, 66}};
    for (const auto& c : cases) {
        EXPECT_EQ(JssLineWidth(paper(c.paper)), c.plain);
        EXPECT_EQ(JssLineWidth(paper(c.paper, true)), c.located);
    }
    grid.widthOfA = 0;
    // withLocation is still set, so a zero widthOfA falls back to the A4 landscape width with
    // location, 81, not 92.
    EXPECT_EQ(JssLineWidth(grid), 81) << "no width of a: the A4 landscape width";
    grid.widthOfA = 6;
    grid.calcColWidth = 20;
    EXPECT_EQ(JssLineWidth(grid), 2) << "never below 2";
    auto part = makePart("基础", {{"1-23|挖土方", "", std::string(10, '1').c_str(), "", 1}});
    // At width 2 a 10-byte expression needs five rows.
    EXPECT_EQ(BuildJssRows(part.get(), grid).size(), 5u);
}

TEST(JssRows, B5WithLocationWrapsAt66Bytes)
{
    const std::string expression(70, '1');
    auto part = makePart("基础", {{"1-23|挖土方", "一层", expression.c_str(), "", 1}});
    const PrintRows rows = BuildJssRows(part.get(), paper(PaperChoice::B5Landscape, true));
    // 70 bytes at 66 a line give a full first row and a second row of 4 bytes.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(value(rows[0], "JSS", true).size(), 66u);
    EXPECT_EQ(value(rows[0], "BW", true), "一层");
}

TEST(JssRows, DoubleBarInsideTextsShiftsNoColumn)
{
    // Each text holds ‖, and it must stay inside its own field rather than split the columns.
    auto part = makePart("基础", {{"1-23|挖‖土方", "A‖B", "1‖2", "注‖意", 3, "m‖3"}});
    JssRowOptions o;
    o.withLocation = true;
    const PrintRows rows = BuildJssRows(part.get(), o);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(value(rows[0], "GG", true), "挖‖土方");
    EXPECT_EQ(value(rows[0], "SM", true), "注‖意");
    EXPECT_EQ(value(rows[0], "JSS", true), "1‖2");
    EXPECT_EQ(value(rows[0], "DW", true), "m‖3");
    EXPECT_EQ(value(rows[0], "SL", true), "3.00");
    EXPECT_EQ(value(rows[0], "BW", true), "A‖B");
}

TEST(QdRows, SortedItemsWithSerialsAndSeparatorsForAllParts)
{
    TAppList project;
    print_samples::addPart(project, "P1", {{"1-100|甲", "一层", "1", "", 1, "m"}, {"1-23|乙", "", "2", "", 2, "m2"}});
    print_samples::addPart(project, "P2", {{"2-5|砌砖", "二层", "", "", 0, "m3"}, {"外墙", "", "2", "", 2}});
    print_samples::addPart(project, "P3", {});
    // PartChoice{} takes all parts; P3 has no items and adds no separator, so five rows remain.
    const PrintRows all = BuildQdRows(&project, PartChoice{}, true, "%0.2f");
    ASSERT_EQ(all.size(), 5u);
    const auto f = [](const PrintRow& r, const char* name) {
        return utf8(FieldValue(DatasetKind::Qd, r, name, FieldContext{}));
    };
    // Item-list separators have eight dashes on each side, against six in the totals report.
    EXPECT_EQ(f(all[0], "GG"), "-------- 分部:P1 --------");
    EXPECT_EQ(f(all[0], "XH"), "");
    // Within P1 the items sort by key, so 乙 (01023) comes before 甲 (01100).
    EXPECT_EQ(f(all[1], "GG"), "乙");
    EXPECT_EQ(f(all[1], "DEBH"), "1-23");
    EXPECT_EQ(f(all[1], "XH"), "1");
    EXPECT_EQ(f(all[2], "BW"), "一层");
    EXPECT_EQ(f(all[2], "SL"), "1.00");
    EXPECT_EQ(f(all[3], "GG"), "-------- 分部:P2 --------");
    EXPECT_EQ(f(all[4], "GG"), "砌砖") << "no detail rows";
    // Serials run on across parts and skip separators: 乙 is 1, 甲 is 2, 砌砖 is 3.
    EXPECT_EQ(f(all[4], "XH"), "3") << "separator rows take no serial";

    // PartChoice{false, 1} picks P2 alone; with quotaDirect off DEBH is empty and GG keeps the
    // whole name.
    const PrintRows one = BuildQdRows(&project, PartChoice{false, 1}, false, "%0.2f");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(f(one[0], "DEBH"), "");
    EXPECT_EQ(f(one[0], "GG"), "2-5|砌砖");
    EXPECT_TRUE(BuildQdRows(nullptr, PartChoice{}, true, "%0.2f").empty());
}
