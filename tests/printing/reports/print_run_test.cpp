/*
 * Tests RunReports, which takes a project, print options, the tree's ticks, a prompts object and a
 * ReportRunner, and passes the runner one ReportJob for each report it runs, in run order.
 * RecordingRunner copies from each job the report name, title, column header, variables, proposed
 * file name and the GG field of every row, all turned into UTF-8, so each test compares the
 * recorded sequence with expected lists. FailingRunner also throws for chosen reports, which
 * drives the prompt that asks whether to go on or stop. Sample builds the three-part project most
 * tests share. The HzbRows tests call BuildHzbRows directly and read its rows through FieldValue.
 */
#include "printing/reports/hzb_rows.h"
#include "printing/reports/print_run.h"

#include "ground/date_time.h"
#include "tests/printing/reports/print_project_support.h"
#include "tests/support/fake_prompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace printrows;
using cp936::gbk;
using print_samples::addPart;

namespace {

// The model holds code page 936 texts and the expectations are UTF-8 literals; this lossy
// conversion lets every comparison happen in UTF-8.
std::string toUtf8(const std::string& text) { return cp936::toUtf8Lossy(text); }

// What a runner saw of one report: its name, title, column header, header variable and rows.
struct Seen {
    std::string report, title, nameHeader, gcmc;
    std::vector<std::string> gg; // the name field of every row
    std::string fileName;
    std::vector<std::pair<std::string, std::string>> variables;
};

class RecordingRunner : public ReportRunner {
public:
    std::vector<Seen> seen;
    void runReport(const ReportJob& job) override
    {
        // The aggregate order is report, title, nameHeader, gcmc, gg, fileName, variables; gcmc,
        // gg and variables start empty and are filled below.
        Seen s{ReportName(job.report), toUtf8(job.title), toUtf8(job.nameHeader), {}, {}, job.fileName, {}};
        for (const auto& [name, value] : job.variables) {
            s.variables.emplace_back(name, toUtf8(value));
            // The project header also goes into gcmc, so tests can check it without searching the
            // variables.
            if (name == "GCMC")
                s.gcmc = toUtf8(value);
        }
        // Jobs without rows, such as covers and the blank sheet, leave gg empty.
        if (job.rows)
            for (const PrintRow& r : *job.rows)
                s.gg.push_back(toUtf8(FieldValue(job.data, r, "GG", job.fields)));
        seen.push_back(std::move(s));
    }
    // Report names in the order the runner received the jobs, which is the order every test
    // compares against.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Seen& s : seen)
            out.push_back(s.report);
        return out;
    }
    // The proposed file names, in the same run order.
    std::vector<std::string> fileNames() const
    {
        std::vector<std::string> out;
        for (const Seen& s : seen)
            out.push_back(s.fileName);
        return out;
    }
};

// A totals list that totals the part's one item, with the quota name the user gave it.
void addTotals(TPartOb* part, const char* name)
{
    // The totals row carries the part's name as its quota name. A report that prints this kept
    // list shows P1, P2 or P3, while a list rebuilt from the items shows the item's name 挖土方
    // instead.
    part->HZList = std::make_unique<THZList>();
    auto* row = new THZOb;
    row->GG = gbk("挖土方");
    row->DEMC = gbk(name);
    row->DEBH = "1-23";
    // 6 equals the item's result 2*3, so the list matches the items as they stand.
    row->SL = 6;
    row->DW = "m3";
    part->HZList->AddOb(row);
}

// The project 测试 with the parts P1, P2, P3, each with one item and one totals row.
struct Sample {
    TAppList list;
    PrintProject project;
    Sample()
    {
        for (const char* p : {"P1", "P2", "P3"})
            addTotals(addPart(list, p, {{"1-23|挖土方", "", "2*3", "", 6, "m3"}}), p);
        project.list = &list;
        project.name = gbk("测试");
        // With quotaDirect set, the calculation sheet's name column is headed 定额名称; the grid test
        // below leaves it unset and gets 项目名称.
        project.quotaDirect = true;
    }
};

// Both leading flags are set and the list ticks every part, one entry per part in part order; the
// first test shows this gives a single totals report over all parts.
TreeTicks rootTicked() { return {true, true, {true, true, true}}; }

// Both covers and the blank sheet, no calculation sheets.
PrintOptions coversAndBlankSheet()
{
    // jss is turned off because a default PrintOptions prints the calculation sheets, as the first
    // test shows.
    PrintOptions o;
    o.jss = false;
    o.jssCover = true;
    o.hzbCover = true;
    o.blankSheet = true;
    return o;
}

} // namespace

// Default options print one calculation sheet per part, and hzb with itemList adds a totals report
// and an item list over all three parts. The totals rows put a separator before each part, giving
// six rows for three parts; the item list likewise holds three separators and three items.
TEST(PrintRun, ProjectTickedGivesOneSheetPerPartAndOneTotalsWithSeparators)
{
    Sample s;
    PrintOptions o;
    o.hzb = true;
    o.itemList = true;
    testing_support::FakePrompts prompts;
    RecordingRunner runner;
    RunReports(s.project, o, rootTicked(), prompts, runner);
    EXPECT_EQ(runner.names(), (std::vector<std::string>{"RptJssA4hx", "RptJssA4hx", "RptJssA4hx", "rptHZB", "rptQD"}));
    EXPECT_EQ(runner.seen[0].gcmc, "工程名称:测试->【P1】");
    EXPECT_EQ(runner.seen[2].gcmc, "工程名称:测试->【P3】");
    EXPECT_EQ(runner.seen[0].nameHeader, "定额名称");
    EXPECT_EQ(runner.seen[0].title, "工程量计算书");
    EXPECT_EQ(runner.seen[3].gcmc, "测试->【汇总表】");
    EXPECT_EQ(runner.seen[3].title, "工程量汇总表");
    EXPECT_EQ(runner.seen[3].gg, (std::vector<std::string>{"------ 分部:P1 ------", "P1", "------ 分部:P2 ------",
                                                           "P2", "------ 分部:P3 ------", "P3"}));
    EXPECT_EQ(runner.seen[4].title, "工程量项目清单表");
    EXPECT_EQ(runner.seen[4].gg.size(), 6u);
    // A run over a project with data asks the user nothing.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(PrintRun, TwoOfThreePartsGiveAReportEachWithoutSeparators)
{
    Sample s;
    PrintOptions o;
    o.hzb = true;
    o.hzbWithPart = true;
    testing_support::FakePrompts prompts;
    RecordingRunner runner;
    // With the second flag off and parts one and three ticked, each ticked part gets a calculation
    // sheet and its own totals report, which holds only that part's row and no separator.
    RunReports(s.project, o, {true, false, {true, false, true}}, prompts, runner);
    EXPECT_EQ(runner.names(), (std::vector<std::string>{"RptJssA4hx", "RptJssA4hx", "rptNewHZB", "rptNewHZB"}));
    EXPECT_EQ(runner.seen[1].gcmc, "工程名称:测试->【P3】");
    EXPECT_EQ(runner.seen[2].gcmc, "测试->【P1】");
    EXPECT_EQ(runner.seen[2].gg, std::vector<std::string>{"P1"});
    EXPECT_EQ(runner.seen[3].gcmc, "测试->【P3】");

    runner.seen.clear();
    // Reuses the same prompts and runner after clearing what was recorded.
    RunReports(s.project, o, {false, false, {false, false, false}}, prompts, runner);
    EXPECT_TRUE(runner.seen.empty()) << "nothing ticked: nothing runs";
}

TEST(PrintRun, EveryReportOfARunProposesAFileOfItsOwn)
{
    Sample s;
    // Renaming the third part to P1 makes two sheets want the same name, so the later one gets the
    // counter (2).
    s.list.GetObject(2)->Mc = gbk("P1"); // two parts of one name
    auto att = std::make_unique<TAppAttob>();
    // The kind of estimate 结算 appears in parentheses after each report title in the file names.
    att->BZLB = gbk("结算");
    s.list.AttOb = std::move(att);
    PrintOptions o = coversAndBlankSheet();
    o.jss = true;
    o.hzb = true;
    o.itemList = true;
    testing_support::FakePrompts prompts;
    RecordingRunner runner;
    RunReports(s.project, o, rootTicked(), prompts, runner);
    // Covers take the suffix 封面, while a whole-project totals report and the item list have no
    // part suffix. The order follows the run: calculation cover, sheets, totals cover, totals,
    // item list, blank sheet.
    EXPECT_EQ(runner.fileNames(), (std::vector<std::string>{
                                      "测试-工程量计算书(结算)-封面.pdf",
                                      "测试-工程量计算书(结算)-P1.pdf",
                                      "测试-工程量计算书(结算)-P2.pdf",
                                      "测试-工程量计算书(结算)-P1 (2).pdf",
                                      "测试-工程量汇总表(结算)-封面.pdf",
                                      "测试-工程量汇总表(结算).pdf",
                                      "测试-工程量项目清单表(结算).pdf",
                                      "测试-工程量计算书(结算)-空筹录.pdf",
                                  }))
        << "covers, a sheet per part, the totals cover and totals, the item list, the blank sheet";

    runner.seen.clear();
    o = PrintOptions{};
    o.hzb = true;
    // Only P2 is ticked and the second flag is off, so the totals for that one part take its name
    // as a suffix, and no counter carries over from the previous run.
    RunReports(s.project, o, {true, false, {false, true, false}}, prompts, runner);
    EXPECT_EQ(runner.fileNames(), (std::vector<std::string>{"测试-工程量计算书(结算)-P2.pdf",
                                                            "测试-工程量汇总表(结算)-P2.pdf"}))
        << "a new run starts afresh; the totals of one part carry its name";
}

TEST(PrintRun, HeaderOfAnEmptyTotalsNamesItsOwnPart)
{
    Sample s;
    // The second part loses both its items and its totals list, so its totals report has nothing
    // to print.
    s.list.GetObject(1)->GGList.reset();
    s.list.GetObject(1)->HZList.reset();
    PrintOptions o;
    o.jss = false;
    o.hzb = true;
    testing_support::FakePrompts prompts;
    RecordingRunner runner;
    // jss is off, so the two recorded jobs are the totals reports of P1 and P2.
    RunReports(s.project, o, {true, false, {true, true, false}}, prompts, runner);
    ASSERT_EQ(runner.seen.size(), 2u);
    EXPECT_EQ(runner.seen[1].gcmc, "测试->【P2】");
    EXPECT_TRUE(runner.seen[1].gg.empty()) << "the report runs without rows";
}

namespace {

// A runner whose printer fails on the reports it is told to fail.
class FailingRunner : public RecordingRunner {
public:
    std::vector<std::string> failing;
    // The job is recorded before the throw, so the failing report still shows in names().
    void runReport(const ReportJob& job) override
    {
        RecordingRunner::runReport(job);
        if (std::find(failing.begin(), failing.end(), ReportName(job.report)) != failing.end())
            throw std::runtime_error(gbk("打印机没有准备好"));
    }
};

} // namespace

TEST(PrintRun, AFailingReportIsNamedAndTheUserGoesOnOrStops)
{
    // Each case pairs the user's answer to the failure prompt with the reports expected to run.
    struct Case {
        ports::MsgResult answer;
        std::vector<std::string> ran;
    } cases[] = {
        {ports::MsgResult::Yes, {"rptJSSFM", "rptHZBFM", "rptKSG"}},
        {ports::MsgResult::No, {"rptJSSFM", "rptHZBFM"}},
    };
    // Yes goes on to the blank sheet after the failing totals cover; No stops right after it.
    for (const Case& c : cases) {
        Sample s;
        const PrintOptions o = coversAndBlankSheet();
        testing_support::FakePrompts prompts;
        // One queued answer for the single prompt that the failure raises.
        prompts.messageAnswers.push_back(c.answer);
        FailingRunner runner;
        runner.failing = {"rptHZBFM"};
        RunReports(s.project, o, rootTicked(), prompts, runner);
        EXPECT_EQ(runner.names(), c.ran);
        ASSERT_EQ(prompts.messages.size(), 1u);
        // The prompt names the report by its title in quotes, adds the exception's text, then asks
        // whether to go on.
        EXPECT_EQ(toUtf8(prompts.messages[0].text),
                  "“工程量汇总表”没有打印出来：打印机没有准备好\n\n是否继续打印其余的报表？");
        EXPECT_EQ(toUtf8(prompts.messages[0].caption), "打印");
        EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::YesNo);
    }
}

TEST(PrintRun, KindOfEstimateInTheTitles)
{
    // A kind made only of spaces counts as no kind, like an empty one, so the title stays bare.
    for (const auto& [kind, title] : std::vector<std::pair<const char*, const char*>>{
             {"结算", "工程量计算书(结算)"}, {"  ", "工程量计算书"}, {"", "工程量计算书"}}) {
        Sample s;
        s.list.AttOb = std::make_unique<TAppAttob>();
        static_cast<TAppAttob*>(s.list.AttOb.get())->BZLB = gbk(kind);
        EXPECT_EQ(toUtf8(ReportTitleFor(ReportId::JssA4hx, &s.list)), title) << kind;
    }
    // With no project list there is no kind to add, so the item list's title comes back bare.
    EXPECT_EQ(toUtf8(ReportTitleFor(ReportId::NewQd, nullptr)), "工程量项目清单表");
}

TEST(PrintRun, NoPartsWarnsAndStillPrintsTheBlankSheet)
{
    TAppList empty;
    PrintProject p;
    p.list = &empty;
    p.name = gbk("测试");
    PrintOptions o;
    o.blankSheet = true;
    testing_support::FakePrompts prompts;
    RecordingRunner runner;
    // The tick list is empty because the project has no parts.
    RunReports(p, o, {true, true, {}}, prompts, runner);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(toUtf8(prompts.messages[0].text), "测试工程下面没有数据存在!");
    EXPECT_EQ(toUtf8(prompts.messages[0].caption), "警告");
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Warning);
    // The empty project is warned about once, and the blank sheet still runs as the only report.
    EXPECT_EQ(runner.names(), std::vector<std::string>{"rptKSG"});
}

TEST(PrintRun, ByGridWithLocationPrintsTheGridSheetWithShorterLines)
{
    TAppList list;
    addPart(list, "P1", {{"1-23|挖土方", "一层", std::string(60, '1').c_str(), "", 1}});
    PrintProject p;
    p.list = &list;
    p.name = gbk("测试");
    // JssLineWidth turns calcColWidth 416 and widthOfA 6 into 51 bytes a line when the location is
    // shown, as the line-width test for the rows checks.
    p.calcColWidth = 416;
    p.widthOfA = 6;
    PrintOptions o;
    o.paper = PaperChoice::ByGrid;
    o.withLocation = true;
    testing_support::FakePrompts prompts;
    RecordingRunner runner;
    RunReports(p, o, rootTicked(), prompts, runner);
    // Paper by grid runs rptJSS instead of RptJssA4hx.
    ASSERT_EQ(runner.names(), std::vector<std::string>{"rptJSS"});
    EXPECT_EQ(runner.seen[0].gg.size(), 2u) << "60 bytes in lines of 51";
    // quotaDirect is not set here, so the name column is headed 项目名称.
    EXPECT_EQ(runner.seen[0].nameHeader, "项目名称");
}

TEST(PrintRun, CoversAndBlankSheetRunInOrderWithTheCoverValues)
{
    Sample s;
    auto att = std::make_unique<TAppAttob>();
    att->JSDW = gbk("建设局");
    att->BZDW = gbk("设计院");
    att->BZR = gbk("张工");
    // The date is expected back among the variables as zero-padded year-month-day text.
    att->DYRQ = datetime::Join({2024, 3, 5});
    s.list.AttOb = std::move(att);
    const PrintOptions o = coversAndBlankSheet();
    testing_support::FakePrompts prompts;
    RecordingRunner runner;
    RunReports(s.project, o, rootTicked(), prompts, runner);
    EXPECT_EQ(runner.names(), (std::vector<std::string>{"rptJSSFM", "rptHZBFM", "rptKSG"}));
    // Cover variables come in this fixed order: the project name, then the four project
    // attributes.
    const std::vector<std::pair<std::string, std::string>> values{
        {"XMMC", "测试"}, {"JSDW", "建设局"}, {"BZDW", "设计院"}, {"BZR", "张工"}, {"DYRQ", "2024-03-05"}};
    EXPECT_EQ(runner.seen[0].variables, values);
    EXPECT_EQ(runner.seen[1].title, "工程量汇总表");

    // With no attributes only the project name is filled, and every other cover variable is an
    // empty string.
    const auto bare = CoverVariables(nullptr, gbk("测试"));
    EXPECT_EQ(toUtf8(bare[0].second), "测试");
    for (std::size_t i = 1; i < bare.size(); ++i)
        EXPECT_EQ(bare[i].second, "") << bare[i].first;
}

TEST(HzbRows, ATotalsReportNeverMissesItemsAndKeepsAListThatStillMatches)
{
    // Each case changes the first part after Sample builds it and gives the GG names and SL
    // quantities the totals rows must print. A kept, matching list prints its own name P1; a
    // missing list is rebuilt from the items and prints 挖土方; a changed result keeps the row but
    // prints the new quantity 7.50.
    struct Case {
        const char* what;
        void (*change)(TPartOb&);
        std::vector<std::string> names; // the GG fields printed
        std::vector<std::string> quantities;
    } cases[] = {
        {"the list as the totals page left it", [](TPartOb&) {}, {"P1"}, {"6.00"}},
        {"a totals page never opened", [](TPartOb& p) { p.HZList.reset(); }, {"挖土方"}, {"6.00"}},
        {"items added since", [](TPartOb& p) {
             // The kept row P1 stays, and a row for the new item 砖基础 with 3.00 follows it.
             p.GGList->AddOb(print_samples::makeItem({"4-5|砖基础", "", "3", "", 3, "m3"}));
         }, {"P1", "砖基础"}, {"6.00", "3.00"}},
        {"a result changed since", [](TPartOb& p) { p.GGList->GetObject(0)->JG = 7.5; }, {"P1"}, {"7.50"}},
    };
    for (const Case& c : cases) {
        Sample s;
        TPartOb& part = *s.list.GetObject(0);
        // Every case starts from a totals row with DELB set.
        part.HZList->GetObject(0)->DELB = gbk("土建");
        c.change(part);
        // PartChoice{false, 0} selects the first part alone, so no separator rows appear.
        const PrintRows rows = BuildHzbRows(&s.list, PartChoice{false, 0}, true, "%0.2f");
        FieldContext f;
        std::vector<std::string> names, quantities;
        for (const PrintRow& r : rows) {
            names.push_back(toUtf8(FieldValue(DatasetKind::Hzb, r, "GG", f)));
            quantities.push_back(FieldValue(DatasetKind::Hzb, r, "SL", f));
        }
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(quantities, c.quantities) << c.what;
        // After building, the part holds a totals list whose count equals the rows printed,
        // whether that list was kept, rebuilt or extended.
        ASSERT_TRUE(part.HZList) << c.what << ": the part keeps the list it printed";
        EXPECT_EQ(part.HZList->Count(), static_cast<int>(rows.size())) << c.what;
    }
}

TEST(HzbRows, TheQuotaNumberPrintsWithItsLibraryCode)
{
    Sample s;
    // The only totals row of the first part.
    THZOb* row = s.list.GetObject(0)->HZList->GetObject(0);
    row->DELB = gbk("土建");
    // A quota number with letters before the code prints unchanged.
    row->DEBH = "TJ1-23";
    const PrintRows rows = BuildHzbRows(&s.list, PartChoice{false, 0}, true, "%0.2f");
    ASSERT_EQ(rows.size(), 1u);
    FieldContext c;
    EXPECT_EQ(FieldValue(DatasetKind::Hzb, rows[0], "DEBH", c), "TJ1-23");
    // The lower-case field name sl also gives the quantity, in the two-decimal format.
    EXPECT_EQ(FieldValue(DatasetKind::Hzb, rows[0], "sl", c), "6.00");
    EXPECT_EQ(FieldValue(DatasetKind::Hzb, rows[0], "XH", c), "1");
    // With hideQuotaNumber set, DEBH reads empty.
    c.hideQuotaNumber = true;
    EXPECT_EQ(FieldValue(DatasetKind::Hzb, rows[0], "DEBH", c), "");
}
