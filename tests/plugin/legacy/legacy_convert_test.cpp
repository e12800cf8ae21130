/*
 * Tests two things: turning a legacy project tree into parts and rows, and importing a whole
 * archive. Each convert test uses writeSection to write a section's ".dat" into its own folder. It
 * builds the ".idx" tree in memory with project and section, then hands both to ConvertLegacyTree,
 * which looks up each section's file by its GdName. Import tests pack both sides into a zip.
 * ImportLegacyArchive then unpacks it into a Temp subfolder and converts it.
 */
#include "legacy_fixture_support.h"
#include "legacy_writer_support.h"
#include "support/temp_folder.h"

#include "plugin/legacy/legacy_convert.h"
#include "plugin/legacy/legacy_import.h"
#include "plugin/legacy/legacy_model.h"

#include "core/text/cp936.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace impora {
namespace {

using cp936::gbk;
using testing_support::TempFolder;
using namespace testing::fixture;

// Each test gets its own TempFolder member, and file joins a name onto its path.
struct ConvertFixture : ::testing::Test {
    TempFolder dir;
    std::string file(const char* name) const { return dir.path + "/" + name; }
};

TEST_F(ConvertFixture, OneResultLineGivesAnOrdinaryQuotaRowWithTheExpression)
{
    // The first line has no result mark, so it joins the second, whose mark ends the expression:
    // "2*3" and "+4=10" give "2*3+4". The memo comes from the line that carries the result.
    writeSection(file("sec1.dat"), layer(component("C", quota("ZS1-2", 10, line("2*3"), line("+4=10", "备")))));
    const ConvertResult r = ConvertLegacyTree(*project(section("sec1", "其他", {"一层"})), dir.path);
    ASSERT_EQ(r.Status, ConvertStatus::Converted);
    ASSERT_EQ(r.Project.Parts.size(), 1u);
    EXPECT_EQ(r.Project.Parts[0].Mc, gbk("一层"));
    ASSERT_EQ(r.Project.Parts[0].Rows.size(), 1u);
    const ConvertedRow& head = r.Project.Parts[0].Rows[0];
    EXPECT_EQ(head.Part, "");
    EXPECT_EQ(head.Mc, gbk("ZS1-2|砖墙"));
    EXPECT_EQ(head.Jss, "2*3+4");
    EXPECT_EQ(head.Memo, gbk("备"));
    EXPECT_EQ(head.DW, "m3");
    EXPECT_EQ(head.JG, 10);
    // 装饰 is what GetDeLbByBh gives for ZS1-2; the library name 其他 maps to no kind.
    EXPECT_EQ(head.DeLb, gbk("装饰"));
}

TEST_F(ConvertFixture, SeveralResultLinesGiveNamedDetailRowsUnderATotalsHead)
{
    writeSection(file("sec1.dat"),
                 layer(component("C", quota("1-1", 15, line("墙:2*3=6", "墙:外墙"), line("柱：4+5=9"), line("备注")))));
    const ConvertResult r = ConvertLegacyTree(*project(section("sec1", "土建2002定额库", {"一层"})), dir.path);
    ASSERT_EQ(r.Project.Parts.size(), 1u);
    const auto& rows = r.Project.Parts[0].Rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Part, gbk("汇总"));
    EXPECT_EQ(rows[0].Jss, "");
    // The quota's quantity sits on the head only; detail rows carry 0.
    EXPECT_EQ(rows[0].JG, 15);
    EXPECT_EQ(rows[0].DeLb, gbk("土建"));
    EXPECT_EQ(rows[1].Mc, gbk("墙"));
    EXPECT_EQ(rows[1].Jss, "2*3");
    // Dropping the three bytes of "墙:" from "墙:外墙" leaves "外墙".
    EXPECT_EQ(rows[1].Memo, gbk("外墙"));
    EXPECT_EQ(rows[1].JG, 0);
    EXPECT_EQ(rows[1].Part, "");
    EXPECT_EQ(rows[2].Mc, gbk("柱")) << "no byte of the full-width colon stays in the name";
    EXPECT_EQ(rows[2].Jss, "4+5");
}

TEST_F(ConvertFixture, FullWidthResultMarksEndRowsLikeAsciiOnes)
{
    writeSection(file("sec1.dat"),
                 layer(component("C", quota("1-1", 3, line("2*3＝6")), quota("1-2", 3, line("a:1＝1"), line("b:2=2")))));
    const ConvertResult r = ConvertLegacyTree(*project(section("sec1", "建筑工程2005", {"一层"})), dir.path);
    const auto& rows = r.Project.Parts.at(0).Rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Jss, "2*3");
    EXPECT_EQ(rows[0].Part, "");
    EXPECT_EQ(rows[0].DeLb, gbk("建筑"));
    EXPECT_EQ(rows[1].Part, gbk("汇总"));
    EXPECT_EQ(rows[2].Mc, "a");
    EXPECT_EQ(rows[2].Jss, "1");
    EXPECT_EQ(rows[3].Mc, "b");
}

TEST_F(ConvertFixture, AnEntryWithoutExpressionKeepsItsQuantityAsExpressionText)
{
    // As a double, 0.1 + 0.2 is not exactly 0.3, yet the quantity comes back as "0.3". The second
    // quota's only line has no result mark, so its quantity 7 becomes the expression.
    writeSection(file("sec1.dat"), layer(component("C", quota("1-1", 0.1 + 0.2), quota("1-2", 7, line("无结果")))));
    const ConvertResult r = ConvertLegacyTree(*project(section("sec1", "", {"一层"})), dir.path);
    const auto& rows = r.Project.Parts.at(0).Rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Jss, "0.3");
    EXPECT_EQ(rows[0].Part, "");
    EXPECT_EQ(rows[1].Jss, "7");
    EXPECT_EQ(rows[1].DeLb, "");
}

TEST_F(ConvertFixture, EveryComponentOfALayerBecomesAPartNamedAfterTheLayer)
{
    // The file is written in upper case while the section names it "sec1", and it is still found.
    writeSection(file("SEC1.DAT"), layer(component("a"), component("b"), component("c")), layer(component("d")));
    const ConvertResult r = ConvertLegacyTree(*project(section("sec1", "", {"一层", "二层"})), dir.path);
    ASSERT_EQ(r.Status, ConvertStatus::Converted);
    ASSERT_EQ(r.Project.Parts.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.Project.Parts[i].Mc, gbk("一层"));
    EXPECT_EQ(r.Project.Parts[3].Mc, gbk("二层"));
    EXPECT_TRUE(r.Project.Parts[0].Rows.empty());
    // These are the values the project helper puts into TInfoOb; JSK is not set by the helper.
    const ConvertedAttributes& a = r.Project.Attributes;
    EXPECT_EQ(r.Project.ProjectName, gbk("办公楼"));
    EXPECT_EQ(a.BZDW, gbk("某公司"));
    EXPECT_EQ(a.BZR, gbk("张三"));
    EXPECT_EQ(a.JSDW, gbk("建设单位"));
    EXPECT_EQ(a.BZLB, gbk("预算"));
    EXPECT_EQ(a.DYRQ, 37622);
    EXPECT_EQ(a.JSK, 14.1);
    EXPECT_EQ(a.MemB, a.MemE);
}

TEST_F(ConvertFixture, AMissingSectionFileYieldsNothingAndTheOthersConvert)
{
    writeSection(file("sec2.dat"), layer(component("a")));
    // sec1 has no file. It is skipped without damage, and sec2 still gives its part.
    const ConvertResult r =
        ConvertLegacyTree(*project(section("sec1", "", {"一层"}), section("sec2", "", {"二层"})), dir.path);
    ASSERT_EQ(r.Status, ConvertStatus::Converted);
    ASSERT_EQ(r.Project.Parts.size(), 1u);
    EXPECT_EQ(r.Project.Parts[0].Mc, gbk("二层"));
}

TEST_F(ConvertFixture, DamagedTreesStopWithWhatWasConvertedBefore)
{
    // A ".dat" with fewer layers than the ".idx" names.
    writeSection(file("sec1.dat"), layer(component("a")));
    ConvertResult r = ConvertLegacyTree(*project(section("sec1", "", {"一层", "二层"})), dir.path);
    EXPECT_EQ(r.Status, ConvertStatus::Damaged);
    // The part from the one layer read before the shortfall is kept.
    EXPECT_EQ(r.Project.Parts.size(), 1u);

    // A layer of the ".idx" without a component to take its name from.
    auto noName = section("sec1", "", {"一层"});
    noName->SubHead->Add(layer());
    EXPECT_EQ(ConvertLegacyTree(*project(std::move(noName)), dir.path).Status, ConvertStatus::Damaged);

    // Objects of an unexpected class where a section belongs.
    auto tree = project(section("sec1", "", {"一层"}));
    // The stray object comes after the good section, which has already given its part when the
    // damage is met.
    tree->ItemAs<TInfoOb>(0)->SubHead->Add(std::make_unique<TJssOb>());
    r = ConvertLegacyTree(*tree, dir.path);
    EXPECT_EQ(r.Status, ConvertStatus::Damaged);
    EXPECT_EQ(r.Project.Parts.size(), 1u);

    TGcClass wrongRoot;
    wrongRoot.Add(std::make_unique<TJDOb>());
    // A root whose item is a section instead of project information counts as damage. An empty
    // root, or information without a section list, only means there is nothing to convert.
    EXPECT_EQ(ConvertLegacyTree(wrongRoot, dir.path).Status, ConvertStatus::Damaged);
    EXPECT_EQ(ConvertLegacyTree(TGcClass(), dir.path).Status, ConvertStatus::NothingToConvert);
    TGcClass noSections;
    noSections.Add(std::make_unique<TInfoOb>());
    EXPECT_EQ(ConvertLegacyTree(noSections, dir.path).Status, ConvertStatus::NothingToConvert);
}

// temp is the folder ImportLegacyArchive unpacks into, and archive writes a zip with the given
// entries under a UTF-8 file name.
struct ImportFixture : ConvertFixture {
    std::string temp() const { return dir.path + "/Temp"; }

    std::string archive(const char* utf8Name, std::vector<testing::ZipEntry> entries) const
    {
        const std::string path = dir.path + "/" + utf8Name;
        testing::WriteZip(path, entries);
        return path;
    }

    // A packed layer list with one component, one quota of quantity 2 and one result line "1+1=2".
    static std::string sectionBytes()
    {
        return testing::Pack(testing::WriteLegacyList(
            *listOf<TLayerClass>(layer(component("a", quota("1-1", 2, line("1+1=2")))))));
    }

    static std::string indexBytes(const char* gdName)
    {
        return testing::Pack(testing::WriteLegacyList(*project(section(gdName, "", {"一层"}))));
    }
};

TEST_F(ImportFixture, ConvertsAnArchiveWithCodePage936NamesAndLeavesNoFilesBehind)
{
    // Entry names are in code page 936, and the section file sits in a subfolder yet is still
    // found by its name.
    const std::string path = archive("工程.vmk", {{gbk("工程.IDX"), indexBytes("第一节"), false},
                                                 {"目录/" + gbk("第一节.dat"), sectionBytes(), false}});
    const ImportOutcome outcome = ImportLegacyArchive(path, temp());
    EXPECT_EQ(outcome.Status, ImportStatus::Converted);
    EXPECT_EQ(outcome.Message, "");
    ASSERT_EQ(outcome.Project.Parts.size(), 1u);
    EXPECT_EQ(outcome.Project.Parts[0].Rows.at(0).Jss, "1+1");
    EXPECT_TRUE(TempFolder::List(temp()).empty());
}

TEST_F(ImportFixture, FilesOfAnEarlierArchiveNeverReachTheNextProject)
{
    const std::string first = archive("a.vmk", {{"a.idx", indexBytes("sec"), false}, {"sec.dat", sectionBytes(), false}});
    // The second archive names the same section but holds no ".dat", so a file left over from the
    // first import would give it a part.
    const std::string second = archive("b.vmk", {{"b.idx", indexBytes("sec"), false}});
    EXPECT_EQ(ImportLegacyArchive(first, temp()).Project.Parts.size(), 1u);
    const ImportOutcome outcome = ImportLegacyArchive(second, temp());
    EXPECT_EQ(outcome.Status, ImportStatus::Converted);
    EXPECT_TRUE(outcome.Project.Parts.empty());
}

TEST_F(ImportFixture, FailuresGiveThePlugInsMessagesOrNone)
{
    ImportOutcome outcome = ImportLegacyArchive(dir.path + "/missing.vmk", temp());
    EXPECT_EQ(outcome.Status, ImportStatus::MissingArchive);
    EXPECT_EQ(outcome.Message, "您所选择的衡筹本2002的文件不存在！请重新选择！");
    EXPECT_STREQ(kMessageCaption, "禾岚提示！");

    testing::WriteFile(dir.path + "/bad.vmk", "not a zip");
    outcome = ImportLegacyArchive(dir.path + "/bad.vmk", temp());
    EXPECT_EQ(outcome.Status, ImportStatus::UnreadableArchive);
    EXPECT_EQ(outcome.Message, kUnreadableArchiveText);

    // The index must share the archive's base name, with case ignored as in 工程.IDX. A c.vmk
    // holding other.idx has no project and gives no message.
    outcome = ImportLegacyArchive(archive("c.vmk", {{"other.idx", indexBytes("sec"), false}}), temp());
    EXPECT_EQ(outcome.Status, ImportStatus::NoProject);
    EXPECT_EQ(outcome.Message, "");

    auto broken = project(section("sec", "", {"一层"}));
    // A layer with no component in the packed ".idx" makes the import damaged, and the Temp folder
    // is still emptied.
    broken->ItemAs<TInfoOb>(0)->SubHead->ItemAs<TJDOb>(0)->SubHead->Add(layer());
    const std::string idx = testing::Pack(testing::WriteLegacyList(*broken));
    outcome = ImportLegacyArchive(archive("d.vmk", {{"d.idx", idx, false}}), temp());
    EXPECT_EQ(outcome.Status, ImportStatus::Damaged);
    EXPECT_EQ(outcome.Message, kDamagedProjectText);
    EXPECT_TRUE(TempFolder::List(temp()).empty());
}

} // namespace
} // namespace impora
