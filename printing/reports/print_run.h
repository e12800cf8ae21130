#pragma once
// What the print dialog's preview and print buttons run: the ticked reports in a fixed order (calculation-
// sheet cover, calculation sheets, totals cover, totals, item list, blank sheet), each handed to a runner
// that shows its preview or prints it and returns when that is done, so one report follows the other.
//
// With the project ticked the calculation sheets give one report per part that has items, the totals and
// the item list one report over every part; with some parts ticked each ticked part gets a report of its own.
// Each report of a run is named for a file of its own (report_file_name.h).

#include "core/ports/prompts.h"
#include "printing/reports/report_ids.h"

#include <string>
#include <utility>
#include <vector>

class TAppList;

namespace printrows {

struct PrintOptions {
    bool jssCover = false;      // 打印计算式表封面
    bool jss = true;            // 打印计算式表
    bool sort = false;          // 按定额编号排序打印
    bool noQuotaNumber = false; // 不打印定额编号
    bool withLocation = false;  // 打印部位值
    PaperChoice paper = PaperChoice::A4Landscape;
    bool hzbCover = false;      // 打印汇总表封面
    bool hzb = false;           // 打印规格工程量汇总表
    bool hzbWithPart = false;   // 打印部位列
    bool itemList = false;      // 打印项目清单
    bool blankSheet = false;    // 打印空筹录
};

// The check states of the dialog's tree: the project node and one node per part.
struct TreeTicks {
    bool anyTicked = false;   // the project node counts as ticked (some part is)
    bool rootChecked = false; // the project node itself is checked (every part is)
    std::vector<bool> partChecked;
};

struct PrintProject {
    TAppList* list = nullptr;
    std::string name; // the project's name, code page 936
    bool quotaDirect = false;
    std::string resFormat = "%0.2f";
    int calcColWidth = 0; // the sheet's expression column, pixels
    int widthOfA = 0;     // pixels of "a" at 9 points
};

struct ReportJob {
    ReportId report = ReportId::JssA4hx;
    std::string title;      // the title view's text
    std::string nameHeader; // the name column's header of a calculation sheet; empty for the others
    std::vector<std::pair<std::string, std::string>> variables; // names and values, code page 936
    DatasetKind data = DatasetKind::None;
    const PrintRows* rows = nullptr; // valid during the call
    FieldContext fields;
    std::string fileName; // UTF-8: what printing the report to a file proposes, a name of its own in its run
};

class ReportRunner {
public:
    virtual ~ReportRunner() = default;
    // Shows the report's preview or prints it; returns when that is over. Throws std::exception with a code
    // page 936 reason when the report could not be printed.
    virtual void runReport(const ReportJob& job) = 0;
};

// The title of a report for the project: the bare title, or with the kind of estimate in brackets.
std::string ReportTitleFor(ReportId id, const TAppList* list);
// The cover values XMMC, JSDW, BZDW, BZR and DYRQ ("yyyy-mm-dd"); without attributes only XMMC has a value.
std::vector<std::pair<std::string, std::string>> CoverVariables(const TAppList* list, const std::string& projectName);

void RunReports(const PrintProject& project, const PrintOptions& options, const TreeTicks& ticks,
                ports::Prompts& prompts, ReportRunner& runner);

} // namespace printrows
