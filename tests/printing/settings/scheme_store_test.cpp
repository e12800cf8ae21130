/*
 * Tests the storage of print layout schemes in the settings file and the helpers around it.
 * SplitCommaList reads the 方案名称 list. ResFormatFields and ResFormatText convert between the result
 * format text and the dialog's two numbers. TSchemeStore lists, loads and saves named sections,
 * and on save it applies the values to the program's globals and to an open project.
 * AskNewSchemeName checks a typed name against the listed ones, and every write must keep the
 * other sections byte for byte.
 */
#include "printing/settings/comma_list.h"
#include "printing/settings/res_format_fields.h"
#include "printing/settings/scheme_names.h"
#include "printing/settings/scheme_store.h"

#include "core/globals/global_var.h"
#include "core/model/app_attob.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "support/fake_prompts.h"
#include "settings_file_support.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>


using cp936::gbk;
using namespace layoutscheme;

namespace {

// Sections of other commands, with comments and line ends that every write must keep as they are.
const char* const kOtherSections = "; settings\r\n"
                                   "[常用单位]\r\n单位=m,m2,m3,t\r\n\r\n"
                                   "[desz]\r\nisztde=1\r\ntip=0\r\n\r\n"
                                   "[Unknown]\r\n  odd = \"quoted\" \r\n";

using SchemeStoreTest = SettingsFileTest;

// Sample changes widths, colours, the result format and the autosave time from DialogDefaults, so
// a round trip that loses any of them shows.
TSchemeValues Sample()
{
    TSchemeValues v = DialogDefaults();
    v.CalcCol = 11.0;
    v.TypeCol = 4.5;
    v.DefClr = 0x0000FF;
    v.QdBkClr = 0xFDE7FE;
    // Width 3 and 1 decimal, written as "%3.1f".
    v.Res = {3, 1};
    v.AutoSaveTime = 10;
    return v;
}

} // namespace

// Empty items are skipped, leading line breaks dropped, spaces inside items kept, and commas
// within quotes do not split.
TEST(SplitCommaList, SkipsEmptyItemsDropsLeadingLineBreaksAndKeepsQuotedParts)
{
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"A4,B5", {"A4", "B5"}},
        {",B5", {"B5"}},
        {",,A4,,", {"A4"}},
        {"\r\nA4,\nB5", {"A4", "B5"}},
        {"'a,b',\"c,d\",e", {"'a,b'", "\"c,d\"", "e"}},
        {"A 4, B5", {"A 4", " B5"}},
        {"", {}},
    };
    // Each failing case prints its input.
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaList(c.text), c.items) << c.text;
    // "，" is A3 AC: its bytes hold no comma, and a trail byte never splits.
    EXPECT_EQ(SplitCommaList(gbk("甲，乙,丙")), (std::vector<std::string>{gbk("甲，乙"), gbk("丙")}));
}

TEST(ResFormatFields, ReadsTheTwoNumbersAsTheDialogShowsThem)
{
    // 16 and 6 read while 17 and 7 do not; anything out of range or unparsable gives width 0 and
    // decimals 2, while "%3.f" keeps its width 3 and takes decimals 2.
    const struct {
        const char* format;
        int width, decimals;
    } cases[] = {
        {"%3.1f", 3, 1}, {"%0.2f", 0, 2}, {"%.3f", 0, 3}, {"abc", 0, 2},   {"", 0, 2},
        {"%x.yf", 0, 2}, {"%3.f", 3, 2},  {"%16.6f", 16, 6},
        // Beyond what the dialog offers: the whole text counts as missing.
        {"%99.9f", 0, 2}, {"%17.1f", 0, 2}, {"%3.7f", 0, 2}, {"%-2.1f", 0, 2}, {"%3.-1f", 0, 2},
    };
    for (const auto& c : cases) {
        const TResFields f = ResFormatFields(c.format);
        EXPECT_EQ(f.width, c.width) << c.format;
        EXPECT_EQ(f.decimals, c.decimals) << c.format;
    }
    // ResFormatText is the inverse for numbers in range.
    EXPECT_EQ(ResFormatText({3, 1}), "%3.1f");
}

TEST(ResFormatFields, EveryTextTheDialogWritesReadsBackAndFormatsTheSheet)
{
    // Every pair the dialog can produce must survive ResFormatText then ResFormatFields, and
    // numtext::ParseResFormat must accept the same text with the same numbers.
    for (int width = 0; width <= kMaxResWidth; ++width)
        for (int decimals = 0; decimals <= kMaxResDecimals; ++decimals) {
            const std::string text = ResFormatText({width, decimals});
            const TResFields back = ResFormatFields(text);
            EXPECT_EQ(back.width, width) << text;
            EXPECT_EQ(back.decimals, decimals) << text;
            const auto parsed = numtext::ParseResFormat(text);
            ASSERT_TRUE(parsed) << text;
            EXPECT_EQ(parsed->Width, width);
            EXPECT_EQ(parsed->Decimals, decimals);
        }
}

// With no 打印方案 section, A4 is the one listed name and loading it gives DialogDefaults apart from
// QdBkClr.
TEST_F(SchemeStoreTest, AFileWithoutSchemesListsA4AndShowsTheDialogDefaults)
{
    write(kOtherSections);
    TSchemeStore store(path);
    EXPECT_EQ(store.SchemeNames(), std::vector<std::string>{"A4"});
    const TSchemeValues v = store.Load("A4");
    TSchemeValues expected = DialogDefaults();
    // A missing key takes its own default, 0xFDE7FE, not DialogDefaults' 0xC0DCC0.
    expected.QdBkClr = 0xFDE7FE; // a missing key's default, not that of "SetDefaults" (clMoneyGreen)
    EXPECT_EQ(v, expected);
    EXPECT_DOUBLE_EQ(v.TypeCol, 3.7);
    EXPECT_DOUBLE_EQ(v.PartCol, 3.0);
    EXPECT_EQ(v.MemoBKClr, 0xF0FBFFu); // clCream
    EXPECT_EQ(v.AutoSaveTime, 0);
    EXPECT_EQ(DialogDefaults().QdBkClr, 0xC0DCC0u);
}

TEST_F(SchemeStoreTest, KeysThatDoNotReadGiveTheirDefaults)
{
    // "$000000FF" reads as a hex colour, so RightClr is 0xFF; the lower-case "b5" still finds
    // [B5], and the other unreadable keys give their defaults.
    write("[B5]\r\nCalcCol=abc\r\nDefClr=clNoSuch\r\nRightClr=$000000FF\r\nResFormat=abc\r\nAutoSaveTime=x\r\n");
    const TSchemeValues v = TSchemeStore(path).Load("b5");
    EXPECT_DOUBLE_EQ(v.CalcCol, 11.0);
    // An unknown colour name reads as 0.
    EXPECT_EQ(v.DefClr, 0u);
    EXPECT_EQ(v.RightClr, 0xFFu);
    EXPECT_EQ(v.Res.width, 0);
    EXPECT_EQ(v.Res.decimals, 2);
    EXPECT_EQ(v.AutoSaveTime, 0);
}

TEST_F(SchemeStoreTest, SavingWithoutANameWritesTheDefaultSchemeAndKeepsEveryOtherLine)
{
    write(kOtherSections);
    TAppAttob att;
    // An empty name saves under 默认方案, which becomes the default and the only listed name; the list
    // is written with a leading comma.
    ASSERT_TRUE(TSchemeStore(path).Save("", Sample(), &att, 96));
    // Colours with a name are written by name, the others as "$00" plus six hex digits; whole
    // widths lose their decimals, 3 not 3.0.
    EXPECT_EQ(read(), gbk(std::string(kOtherSections) +
                          "[打印方案]\r\n默认方案=默认方案\r\n方案名称=,默认方案\r\n"
                          "[默认方案]\r\nNumCol=1.2\r\nTypeCol=4.5\r\nPartCol=3\r\nCalcCol=11\r\nUnitCol=1.7\r\n"
                          "SLCol=2\r\nDefClr=clRed\r\nErrorClr=clBlack\r\nRightClr=clGreen\r\nMemoBKClr=clCream\r\n"
                          "CalcBKClr=clCream\r\nFoundClr=clRed\r\nQdBkClr=$00FDE7FE\r\nResFormat=%3.1f\r\n"
                          "AutoSaveTime=10\r\n"));
    // A new store on the same file lists the saved name and loads Sample back unchanged.
    TSchemeStore again(path);
    EXPECT_EQ(again.SchemeNames(), std::vector<std::string>{gbk("默认方案")});
    EXPECT_EQ(again.Load(gbk("默认方案")), Sample());
}

TEST_F(SchemeStoreTest, SavingAppliesTheValuesToTheProgramAndTheOpenProject)
{
    TAppAttob att;
    TSchemeStore(path).Save("B5", Sample(), &att, 96);
    // The pixel widths agree with centimetres × 96 / 2.54 rounded: 11 gives 416 and 4.5 gives 170.
    // The project's JSK, GGK, XHK and BWK take CalcCol, TypeCol, NumCol and PartCol.
    EXPECT_EQ(CalcColWidth, 416);
    EXPECT_EQ(TypeColWidth, 170);
    EXPECT_EQ(DefClr, 0x0000FFu);
    EXPECT_EQ(QdBkClr, 0xFDE7FEu);
    EXPECT_EQ(ResFormat, "%3.1f");
    EXPECT_EQ(AutoSaveTime, 10);
    EXPECT_DOUBLE_EQ(att.JSK, 11.0);
    EXPECT_DOUBLE_EQ(att.GGK, 4.5);
    EXPECT_DOUBLE_EQ(att.XHK, 1.2);
    EXPECT_DOUBLE_EQ(att.BWK, 3.0);
    // Shown again, the widths in force are the centimetres saved.
    EXPECT_EQ(InForce(96), Sample());
    // Without a project only the program takes them.
    TSchemeStore(path).Save("B5", DialogDefaults(), nullptr, 96);
    // Both calls save CalcCol 11.0, so CalcColWidth stays; DialogDefaults' TypeCol 3.7 gives 140.
    EXPECT_EQ(CalcColWidth, 416);
    EXPECT_EQ(TypeColWidth, 140);
}

TEST_F(SchemeStoreTest, ANameIsListedOnceWhateverItsCase)
{
    // "a4" adds nothing since "A4" is listed; of "C6" and "c6" the first spelling is kept.
    write("[打印方案]\r\n方案名称=A4,B5\r\n");
    TSchemeStore store(path);
    store.Save("a4", Sample(), nullptr, 96);
    store.Save("C6", Sample(), nullptr, 96);
    store.Save("c6", Sample(), nullptr, 96);
    EXPECT_EQ(store.SchemeNames(), (std::vector<std::string>{"A4", "B5", "C6"}));
    // With the key absent, the first name is appended after a comma and lists alone.
    testing_support::TempFolder other{"calcora-schemes"};
    TSchemeStore fresh(other.path + "/settings.ini");
    fresh.Save("B5", Sample(), nullptr, 96);
    // The key becomes ",B5", and the empty first item is skipped.
    EXPECT_EQ(fresh.SchemeNames(), std::vector<std::string>{"B5"});
}

TEST(SchemeNames, RefusesNamesThatCannotBeStoredOrAreListed)
{
    // A null message means the name is accepted and taken holds what is returned. Names are
    // refused when listed in any case, when they hold the file's separators, when blank, or when
    // "ab\x81" cannot be stored. Accepted names are trimmed, and 誡's trail byte "]" is not taken
    // for a bracket.
    const std::vector<std::string> listed{"A4", gbk("横向")};
    const struct {
        std::string typed;
        const char* message; // UTF-8; nullptr: taken
        std::string taken = {};
    } cases[] = {
        {"a4", "方案已存在！"},
        {gbk("横向"), "方案已存在！"},
        {"a,b", "方案名称不能含有逗号、引号、方括号、等号或换行！"},
        {"\"q\"", "方案名称不能含有逗号、引号、方括号、等号或换行！"},
        {"it's", "方案名称不能含有逗号、引号、方括号、等号或换行！"},
        {"[x]", "方案名称不能含有逗号、引号、方括号、等号或换行！"},
        {"a=b", "方案名称不能含有逗号、引号、方括号、等号或换行！"},
        {"a\r\nb", "方案名称不能含有逗号、引号、方括号、等号或换行！"},
        {"", "方案名称不能为空！"},
        {"   ", "方案名称不能为空！"},
        {"ab\x81", "方案名称含有无法保存的字符！"},
        {" B5 ", nullptr, "B5"},
        {gbk("誡"), nullptr, gbk("誡")}, // D5 5D: its trail byte is "]", part of the character
    };
    // Fresh prompts with one queued answer per case, so exactly one input box is raised and at
    // most one warning.
    for (const auto& c : cases) {
        testing_support::FakePrompts prompts;
        prompts.inputAnswers.push_back(c.typed);
        const std::optional<std::string> name = AskNewSchemeName(prompts, listed);
        ASSERT_EQ(prompts.inputs.size(), 1u);
        EXPECT_EQ(prompts.inputs[0].caption, gbk("方案另存为"));
        EXPECT_EQ(prompts.inputs[0].prompt, gbk("请输入新布局方案名称："));
        if (c.message) {
            EXPECT_FALSE(name) << c.typed;
            ASSERT_EQ(prompts.messages.size(), 1u) << c.typed;
            EXPECT_EQ(prompts.messages[0].text, gbk(c.message)) << c.typed;
            EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
            EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Warning);
        } else {
            EXPECT_EQ(name, c.taken);
            EXPECT_TRUE(prompts.messages.empty());
        }
    }
    // With nothing queued the input box counts as cancelled: no name and no warning.
    testing_support::FakePrompts cancelled;
    EXPECT_FALSE(AskNewSchemeName(cancelled, listed));
    EXPECT_TRUE(cancelled.messages.empty());
}
