// A quota library brought in from formatted text and merged with another library.

#include "model_support.h"

#include "core/model/dek_merge.h"
#include "core/model/dek_text_import.h"

#include <memory>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

// Holds a quota's code, name and unit, compared as one value so a chapter's quotas can be checked
// in a single assertion.
struct QuotaText {
    std::string debh, demc, dw;
    bool operator==(const QuotaText&) const = default;
};

// Collects these three fields of each quota in list order. A chapter whose quota list is null
// gives an empty vector.
std::vector<QuotaText> QuotasOf(const TSectionOb& chapter)
{
    std::vector<QuotaText> out;
    if (const TDEList* list = chapter.GetDeList())
        for (int k = 0; k < list->Count(); ++k)
            out.push_back({list->GetObject(k)->DEBH, list->GetObject(k)->DEMC, list->GetObject(k)->DW});
    return out;
}

class DekImport : public ModelTest {};

TEST_F(DekImport, FormattedTextExampleInCrLf)
{
    // The text before the first bracket line goes into no chapter. The blank line still adds an
    // empty quota, and the line without ';' puts its trimmed text into all three fields. A fourth
    // field is ignored.
    const std::string text = gbk("说明文字，不属于任何章节\r\n"
                                 "[ 01 ; 土石方工程 ]\r\n"
                                 "1-1; 人工挖土方 ;立方米;多余字段\r\n"
                                 "\r\n"
                                 "  无分号的行\t\r\n"
                                 "[02;B]C\r\n"
                                 "2-1;砖基础\r\n"
                                 "[ABC]\r\n");
    TSectionList library;
    // The result equals the number of chapters created, not the four quota lines.
    EXPECT_EQ(ImportFormattedText(text, library), 3);
    ASSERT_EQ(library.Count(), 3);

    const TSectionOb& first = *library.GetObject(0);
    EXPECT_EQ(first.SectionBH, "01");
    EXPECT_EQ(first.SectionMC, gbk("土石方工程"));
    EXPECT_EQ(QuotasOf(first), (std::vector<QuotaText>{{"1-1", gbk("人工挖土方"), gbk("立方米")},
                                                       {"", "", ""},
                                                       {gbk("无分号的行"), gbk("无分号的行"), gbk("无分号的行")}}));
    // Imported quotas get an empty category.
    EXPECT_EQ(library.GetObject(0)->DeList->GetObject(0)->DELB, "");

    EXPECT_EQ(library.GetObject(1)->SectionBH, "02");
    EXPECT_EQ(library.GetObject(1)->SectionMC, "B");
    EXPECT_EQ(QuotasOf(*library.GetObject(1)), (std::vector<QuotaText>{{"2-1", gbk("砖基础"), ""}}));

    // With no ';' the number is empty, and the name keeps its leading '[' while the closing ']' is
    // dropped.
    EXPECT_EQ(library.GetObject(2)->SectionBH, "");
    EXPECT_EQ(library.GetObject(2)->SectionMC, "[ABC");
    ASSERT_NE(library.GetObject(2)->DeList, nullptr); // a chapter without quota lines still has its list
    EXPECT_EQ(library.GetObject(2)->DeList->Count(), 0);
}

TEST_F(DekImport, LineBreaksOfEveryKindGiveTheSameLines)
{
    // CRLF, lone CR, lone LF and a mix all give the same four lines. A final break adds no empty
    // last line, and the last case has no final break at all.
    const std::vector<std::string_view> want = {"[A;N]", "1;a;m", "", "2;b;t"};
    for (const char* text : {"[A;N]\r\n1;a;m\r\n\r\n2;b;t\r\n", "[A;N]\r1;a;m\r\r2;b;t\r", "[A;N]\n1;a;m\n\n2;b;t\n",
                             "[A;N]\n1;a;m\r\n\r2;b;t"}) {
        EXPECT_EQ(SplitTextLines(text), want) << text;
        TSectionList library;
        ImportFormattedText(text, library);
        ASSERT_EQ(library.Count(), 1) << text;
        EXPECT_EQ(QuotasOf(*library.GetObject(0)),
                  (std::vector<QuotaText>{{"1", "a", "m"}, {"", "", ""}, {"2", "b", "t"}}))
            << text;
    }
    // Empty input gives no lines, while a lone CRLF gives one empty line.
    EXPECT_TRUE(SplitTextLines("").empty());
    EXPECT_EQ(SplitTextLines("\r\n"), std::vector<std::string_view>{""});
}

TEST_F(DekImport, ChapterLinesByThePositionsOfTheirDelimiters)
{
    struct Case {
        std::string line, index, name;
    };
    // The two cases that use it show that the parser steps over double-byte pairs. A trail byte
    // equal to ']' ends neither the number nor the name.
    const std::string trailBracket = gbk("癩"); // its trail byte is "]" (0x5D)
    ASSERT_EQ(trailBracket[1], ']');
    // Fields are trimmed of blanks, tabs and control bytes, as the case with \x01 and \x1f shows.
    const Case cases[] = {
        {"[A;B]C", "A", "B"},
        {"[ABC]", "", "[ABC"},        // no ";": the name runs from the first character
        {"[A;B", "A", ""},            // no "]": negative count
        {"[A]B;C", "A]B", ""},        // "]" before ";"
        {"[;]", "", ""},
        {"[\x01 A ;\t B \x1f]", "A", "B"},
        {std::string("[1;").append(trailBracket).append("]"), "1", trailBracket},
        {std::string("[").append(trailBracket).append(";x]"), trailBracket, "x"},
    };
    for (const Case& c : cases) {
        const ChapterHead head = ParseChapterLine(c.line);
        EXPECT_EQ(head.index, c.index) << c.line;
        EXPECT_EQ(head.name, c.name) << c.line;
    }
}

// Builds libraries by hand. Every chapter gets the number "9" and every quota the attribute "砾石",
// so the checks can see that these fields survive a copy.
class DekMerge : public ModelTest {
protected:
    struct QuotaSpec {
        const char* debh;
        const char* demc; // UTF-8
        const char* dw;
    };
    // Appends a new chapter to library and returns it. With withList false, DeList stays null, and
    // the merge then has to give that chapter a list of its own.
    static TSectionOb* AddChapter(TSectionList& library, const char* name, std::initializer_list<QuotaSpec> quotas,
                                  bool withList = true)
    {
        auto* chapter = new TSectionOb();
        chapter->SectionMC = gbk(name);
        chapter->SectionBH = "9";
        if (withList) {
            chapter->DeList = std::make_unique<TDEList>();
            for (const QuotaSpec& q : quotas) {
                auto* quota = new TDEOb();
                quota->DEBH = q.debh;
                quota->DEMC = gbk(q.demc);
                quota->DW = q.dw;
                quota->Sx = gbk("砾石");
                chapter->DeList->AddOb(quota);
            }
        }
        library.AddOb(chapter);
        return chapter;
    }
};

TEST_F(DekMerge, SameNamedChapterGainsOnlyNewNumbersAndNewChaptersComeAsCopies)
{
    TSectionList into;
    AddChapter(into, "土石方", {{"1-1", "挖土", "m3"}, {"1-2", "填土", "m3"}});
    AddChapter(into, "无列表", {}, false);
    TSectionList from;
    // Numbers are compared exactly. "1-2" already exists, so its other name and unit are dropped,
    // while "1-1 " with a trailing blank is new.
    AddChapter(from, "土石方", {{"1-2", "另一个名称", "m2"}, {"1-3", "运土", "m3"}, {"1-1 ", "带空格", "m3"},
                                {"1-A", "a", ""}});
    AddChapter(from, "无列表", {{"5-1", "x", "m"}});
    AddChapter(from, "砌筑", {{"4-1", "砖基础", "m3"}});
    AddChapter(from, "土石方 ", {{"7-1", "y", "m"}}); // another name: a blank counts

    // Chapters are matched by exact name. Quotas with unseen numbers go to the end of the matching
    // chapter's list, and chapters with no match are appended to into.
    MergeDek(into, from);

    // There are four chapters: the two originals, the copied "砌筑" and the separate "土石方 ".
    ASSERT_EQ(into.Count(), 4);
    EXPECT_EQ(QuotasOf(*into.GetObject(0)),
              (std::vector<QuotaText>{{"1-1", gbk("挖土"), "m3"}, {"1-2", gbk("填土"), "m3"}, {"1-3", gbk("运土"), "m3"},
                                      {"1-1 ", gbk("带空格"), "m3"}, {"1-A", "a", ""}}));
    // The appended quota keeps Sx, so the whole quota is copied and not only the three compared
    // fields.
    EXPECT_EQ(into.GetObject(0)->DeList->GetObject(2)->Sx, gbk("砾石"));
    // The chapter that had no list now holds the incoming quota.
    EXPECT_EQ(QuotasOf(*into.GetObject(1)), (std::vector<QuotaText>{{"5-1", "x", "m"}}));
    EXPECT_EQ(into.GetObject(2)->SectionMC, gbk("砌筑"));
    EXPECT_EQ(into.GetObject(2)->SectionBH, "9");
    EXPECT_EQ(QuotasOf(*into.GetObject(2)), (std::vector<QuotaText>{{"4-1", gbk("砖基础"), "m3"}}));
    EXPECT_EQ(into.GetObject(3)->SectionMC, gbk("土石方 "));

    // Copies: the merged library does not share objects with the other one.
    EXPECT_NE(into.GetObject(2), from.GetObject(2));
    EXPECT_NE(into.GetObject(2)->DeList->GetObject(0), from.GetObject(2)->DeList->GetObject(0));
    EXPECT_NE(into.GetObject(0)->DeList->GetObject(2), from.GetObject(0)->DeList->GetObject(1));
    // The source library still has all four of its quotas after the merge.
    EXPECT_EQ(from.GetObject(0)->DeList->Count(), 4);
}

TEST_F(DekMerge, AChapterTheMergeAppendedTakesTheLaterChaptersOfItsNameAndNumbersCountOnce)
{
    TSectionList into;
    AddChapter(into, "土石方", {{"1-1", "挖土", "m3"}});
    AddChapter(into, "土石方", {{"9-9", "第二个同名章节", "m3"}});
    TSectionList from;
    AddChapter(from, "砌筑", {{"4-1", "砖基础", "m3"}, {"4-1", "重号", "m3"}});
    AddChapter(from, "土石方", {{"1-2", "填土", "m3"}, {"1-2", "重号", "m3"}, {"1-1", "重号", "m3"}});
    AddChapter(from, "砌筑", {{"4-1", "又一个", "m3"}, {"4-2", "砖墙", "m3"}});

    MergeDek(into, from);

    // In the receiving chapter, "1-2" arrives once even though the source repeats it, and the
    // source's "1-1" is dropped because it is already present.
    ASSERT_EQ(into.Count(), 3);
    // The first chapter of a name receives; a second one of that name in the library stays as it was.
    EXPECT_EQ(QuotasOf(*into.GetObject(0)), (std::vector<QuotaText>{{"1-1", gbk("挖土"), "m3"}, {"1-2", gbk("填土"), "m3"}}));
    EXPECT_EQ(QuotasOf(*into.GetObject(1)), (std::vector<QuotaText>{{"9-9", gbk("第二个同名章节"), "m3"}}));
    // A chapter appended by the merge is a copy as it came (its own repeated number included) and is the
    // chapter of that name for the rest of the merge.
    EXPECT_EQ(QuotasOf(*into.GetObject(2)), (std::vector<QuotaText>{{"4-1", gbk("砖基础"), "m3"}, {"4-1", gbk("重号"), "m3"},
                                                                    {"4-2", gbk("砖墙"), "m3"}}));
}

} // namespace
