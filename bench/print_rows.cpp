// The calculation sheet of a 10 000-item part: its rows, and its PDF through the report engine (about 800
// A4 pages). Goal: rows and PDF together under 4 s.

#include "core/model/app_list.h"
#include "core/text/cp936.h"
#include "platform/report/page_painter.h"
#include "printing/report_job.h"

#include <QApplication>
#include <QTemporaryDir>

#include "bench/qt_bench_main.h"

#include <benchmark/benchmark.h>

namespace {

// Items in the one part both benchmarks print.
constexpr int kItems = 10000;

// Names cycle through 20 chapters and 400 numbers, e.g. i = 421 gives "2-21|砖基础", so the sorted
// build in BM_JssRows has real ordering work; every item shares one expression, note and quantity.
std::unique_ptr<TPartOb> bigPart()
{
    auto part = std::make_unique<TPartOb>();
    part->Mc = cp936::gbk("基础");
    part->GGList = std::make_unique<TGGList>();
    for (int i = 0; i < kItems; ++i) {
        auto* item = new TGGOb;
        item->Mc = std::to_string(1 + i % 20) + "-" + std::to_string(i % 400) + cp936::gbk("|砖基础");
        item->Jss = "12.5*40+(6.6-0.6)*1.0";
        item->Memo = cp936::gbk("外墙基础");
        item->JG = 506;
        item->DW = "m3";
        part->GGList->AddOb(item);
    }
    return part;
}

// job.rows points at the rows passed in, so the job must not outlive them; in BM_JssRowsAndPdf
// both live only for one iteration.
printrows::ReportJob jssJob(const printrows::PrintRows& rows)
{
    printrows::ReportJob job;
    job.report = printrows::ReportId::JssA4hx;
    job.title = printrows::ReportTitleFor(job.report, nullptr);
    job.nameHeader = cp936::gbk("定额名称");
    job.variables = {{"GCMC", cp936::gbk("工程名称:教学楼->【基础】")}};
    job.data = printrows::DatasetKind::Jss;
    job.fields.quotaDirect = true;
    job.rows = &rows;
    return job;
}

// Times only building the rows, with sorting on.
void BM_JssRows(benchmark::State& state)
{
    auto part = bigPart();
    printrows::JssRowOptions o;
    o.sort = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(printrows::BuildJssRows(part.get(), o));
}

// Each iteration rebuilds the rows, paginates them and overwrites the same PDF; the pages counter
// keeps the last iteration's count.
void BM_JssRowsAndPdf(benchmark::State& state)
{
    auto part = bigPart();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const printrows::PrintRows rows = printrows::BuildJssRows(part.get(), printrows::JssRowOptions{});
        const report::PreparedReport r = printing::PrepareJob(jssJob(rows));
        pages = r.pageCount();
        report::writePdf(r, dir.filePath("jss.pdf"));
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_JssRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JssRowsAndPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// Needs the QApplication that RunQtBenchmarks sets up on the offscreen platform.
int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
