/*
 * Tests ReportFileName, which joins project name, report title and part name with hyphens and adds
 * .pdf, and ReportFileNames, which hands out such names during a run. Spaces at either end are
 * trimmed, and path separators, reserved characters and control bytes become underscores. Empty
 * pieces and leading dots drop out, and the result comes back in UTF-8.
 */
#include "printing/reports/report_file_name.h"

#include "core/text/cp936.h"

#include <gtest/gtest.h>

using cp936::gbk;
using printrows::ReportFileName;
using printrows::ReportFileNames;

TEST(ReportFileName, NamesAreFitForAFileWhateverTheProjectAndPartHold)
{
    struct Case {
        const char *project, *part, *expected;
    } cases[] = {
        {"教学楼", "基础", "教学楼-工程量计算书-基础.pdf"},
        {"教学楼", "", "教学楼-工程量计算书.pdf"},
        {"  教学楼 ", "\t基础 ", "教学楼-工程量计算书-基础.pdf"},
        {"教学楼", "一层/二层", "教学楼-工程量计算书-一层_二层.pdf"},
        {"教学楼", "a\\b:c*d?e\"f<g>h|i", "教学楼-工程量计算书-a_b_c_d_e_f_g_h_i.pdf"},
        {"教学楼", "上\n下\r右\x7f", "教学楼-工程量计算书-上_下_右_.pdf"},
        // Characters whose second byte in code page 936 is "\" or "|" stay as they are.
        {"乗俓", "亅億", "乗俓-工程量计算书-亅億.pdf"},
        // A dot stays inside a name; the name ends in ".pdf", so the print dialog keeps all of it.
        {"v1.2 工程", "1.5层", "v1.2 工程-工程量计算书-1.5层.pdf"},
        {"..", ".隐藏", "工程量计算书-隐藏.pdf"},
    };
    // Inputs are turned into code page 936 first, as the model holds them, while the expected
    // names are UTF-8.
    for (const Case& c : cases)
        EXPECT_EQ(ReportFileName(gbk(c.project), gbk("工程量计算书"), gbk(c.part)), c.expected) << c.project << c.part;
}

TEST(ReportFileName, ALongNameFitsAFileSystemAndKeepsEveryPiece)
{
    std::string project;
    // 250 characters of two bytes each in code page 936 make a project name far longer than a file
    // name allows.
    for (int i = 0; i < 250; ++i)
        project += gbk("楼");
    const std::string name = ReportFileName(project, gbk("工程量计算书(结算)"), gbk("基础"));
    // The name may use at most 250 bytes, leaving 5 of 255 for a counter; the project name is cut
    // while the title and part stay whole.
    EXPECT_LE(name.size(), 255u - 5u) << "room for a counter";
    EXPECT_EQ(name.substr(0, 3), "楼");
    EXPECT_NE(name.find("楼-工程量计算书(结算)-基础.pdf"), std::string::npos) << name;
    EXPECT_EQ(cp936::fromUtf8(name).has_value(), true) << "cut between characters";
}

TEST(ReportFileName, ARunGivesNoNameTwice)
{
    ReportFileNames names;
    EXPECT_EQ(names.next("Lab", gbk("工程量汇总表"), "A"), "Lab-工程量汇总表-A.pdf");
    // a matches A when letter case is ignored, so it gets (2); A/ becomes A_, a new name, so it
    // gets no counter; the third A then gets (3).
    EXPECT_EQ(names.next("Lab", gbk("工程量汇总表"), "a"), "Lab-工程量汇总表-a (2).pdf") << "letter case aside";
    EXPECT_EQ(names.next("Lab", gbk("工程量汇总表"), "A/"), "Lab-工程量汇总表-A_.pdf");
    EXPECT_EQ(names.next("Lab", gbk("工程量汇总表"), "A"), "Lab-工程量汇总表-A (3).pdf");
}
