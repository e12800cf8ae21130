// A calculation-sheet report of 1 000 A4 landscape pages (13 000 rows): laid out into pages of boxes, and
// the laid-out pages written to a PDF file. The peer draws the same boxes straight onto a QPdfWriter with
// QPainter's framed-rectangle and text-in-rectangle calls, the plain way to draw such pages.

#include "platform/fonts.h"
#include "platform/qt_text.h"
#include "platform/report/page_painter.h"
#include "platform/report/paginator.h"
#include "tests/platform/report/report_samples_support.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "bench/qt_bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// 1000 pages of 13 rows give 13 000 rows; BM_Paginate fails unless the template fits exactly 13
// rows on each page.
constexpr int kPages = 1000;
constexpr int kRowsPerPage = 13;

// Resolves only GCMC, the project title line; every other name yields nullopt.
report::VariableSource variables()
{
    return [](std::string_view name) -> std::optional<std::string> {
        if (report::sameName(name, "GCMC"))
            return cp936::gbk("工程名称:教学楼->【基础】");
        return std::nullopt;
    };
}

report::ReportTemplate sheet()
{
    report::ReportTemplate tpl = report_samples::jssA4Landscape();
    tpl.setViewText("memTitle", cp936::gbk("工程量计算书"));
    return tpl;
}

// Paginated once, on first call, and shared by both PDF benchmarks, so their times hold output
// alone.
const report::PreparedReport& prepared()
{
    static const report::PreparedReport r = [] {
        auto data = report_samples::jssRows(kPages * kRowsPerPage);
        return report::paginate(sheet(), &data, variables());
    }();
    return r;
}

// kIsRate divides by elapsed time: 3 iterations of 1000 pages in 6 s report 500 pages/s.
void setPages(benchmark::State& state, int pages)
{
    state.counters["pages/s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
}

// The rows are built once outside the loop; only paginate is timed.
void BM_Paginate(benchmark::State& state)
{
    const report::ReportTemplate tpl = sheet();
    auto data = report_samples::jssRows(kPages * kRowsPerPage);
    const auto vars = variables();
    int pages = 0;
    for (auto _ : state) {
        const auto r = report::paginate(tpl, &data, vars);
        pages = r.pageCount();
        benchmark::DoNotOptimize(r.pages.data());
    }
    // Checked after timing so the run is marked failed rather than reporting a rate over the wrong
    // page count.
    if (pages != kPages)
        state.SkipWithError("unexpected page count");
    setPages(state, pages);
}

void BM_WritePdf(benchmark::State& state)
{
    const auto& r = prepared();
    QTemporaryDir dir;
    for (auto _ : state)
        report::writePdf(r, dir.filePath("bench.pdf"));
    setPages(state, r.pageCount());
}

// The peer: every box as QPainter::drawRect and drawText into its rectangle, a font set for every box.
void BM_PlainQPdfWriter(benchmark::State& state)
{
    const auto& r = prepared();
    QTemporaryDir dir;
    for (auto _ : state) {
        // A writer per iteration gives a fresh file each pass; the painter, declared after it, is
        // destroyed first and ends painting before the writer goes.
        QPdfWriter writer(dir.filePath("peer.pdf"));
        report::applyPaper(writer, r.paper);
        QPainter painter(&writer);
        // Dots per inch divided by millimetres per inch gives dots per millimetre, the scale
        // applied to box positions, which are offset by the page margins.
        const double px = writer.resolution() / report::kMmPerInch;
        for (int p = 0; p < r.pageCount(); ++p) {
            // The writer opens with a page already, so a new one is started only before the second
            // and later pages.
            if (p > 0)
                writer.newPage();
            for (const report::PageBox& b : r.pages[static_cast<std::size_t>(p)].boxes) {
                const QRectF rect((r.margins.left + b.rect.x) * px, (r.margins.top + b.rect.y) * px, b.rect.w * px,
                                  b.rect.h * px);
                QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
                // Pixel height times 0.75 gives points at 96 pixels an inch.
                font.setPointSizeF(b.style.heightPx * 0.75);
                font.setBold(b.style.bold);
                painter.setFont(font);
                if (b.style.frames)
                    painter.drawRect(rect);
                painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, platform::fromGbk(b.text));
            }
        }
    }
    setPages(state, r.pageCount());
}

BENCHMARK(BM_Paginate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

// Unlike RateReporter in calc, keeps the counter from every run that has one.
class PageRateReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> rates;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (auto it = run.counters.find("pages/s"); it != run.counters.end())
                rates[run.benchmark_name()] = it->second;
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    PageRateReporter reporter;
    // The run's return value is not used; main always returns 0.
    RunQtBenchmarks(argc, argv, &reporter);
    for (const auto& [name, rate] : reporter.rates)
        std::printf("%-40s %8.0f pages/s\n", name.c_str(), rate);
    // Iterations(3) puts "/iterations:3" into the run name, so the keys must carry it; the ratio
    // prints only when both runs reported.
    const double ours = reporter.rates["BM_WritePdf/iterations:3"];
    const double peer = reporter.rates["BM_PlainQPdfWriter/iterations:3"];
    if (ours > 0 && peer > 0)
        std::printf("PDF output ours/plain QPdfWriter: %.2f (goals: pagination 2000 pages/s, PDF 250 pages/s)\n",
                    ours / peer);
    return 0;
}
