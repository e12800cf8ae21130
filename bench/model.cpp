// The two walks the sheet runs over a whole part: the refresh of item types with the totals of every
// summary head (100 000 items: heads of ten details each, a few ordinary items between), and filling the
// item grid with a 10 000-item part. Reported as items per second.

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/grid_model.h"
#include "core/view/progress_bar.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void SetDisplayGlobals()
{
    ResetGlobals();
    ResFormat = "%0.2f";
    CharsPerLine = 40;
    JssRowHeight = 21;
    MemoRowHeight = 18;
}

// Every 12 items: a summary head, ten details and one quota item.
void FillPart(TGGList& list, int count)
{
    const std::string location = cp936::gbk("一层");
    const std::string quota = cp936::gbk("1-23|挖土方");
    const std::string note = cp936::gbk("基础挖土，按图示尺寸计算");
    for (int i = 0; i < count; ++i) {
        auto* item = new TGGOb();
        switch (i % 12) {
        case 0:
            item->Mc = cp936::gbk("基础");
            item->Part = location;
            break;
        case 11:
            item->Mc = quota;
            item->DeLb = cp936::gbk("土建");
            item->Jss = cp936::gbk("12.5×3.6×（2＋0.3）");
            item->JG = 103.5;
            break;
        default:
            item->Mc = std::to_string(i); // a plain name: a detail
            item->Jss = cp936::gbk("3.6×2.4＋1.2×（0.5＋0.25）×4－0.6×0.6×2");
            item->Memo = note;
            item->JG = 10.0 + i % 7;
            break;
        }
        list.AddOb(item);
    }
}

void BM_RefreshTypesAndTotals(benchmark::State& state)
{
    SetDisplayGlobals();
    const int count = static_cast<int>(state.range(0));
    TGGList list;
    FillPart(list, count);
    for (auto _ : state) {
        list.DoRefGGType();
        benchmark::DoNotOptimize(list.GetObject(0)->JG);
    }
    state.SetItemsProcessed(state.iterations() * count);
    ResetGlobals();
}
BENCHMARK(BM_RefreshTypesAndTotals)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DisplayAll(benchmark::State& state)
{
    SetDisplayGlobals();
    const int count = static_cast<int>(state.range(0));
    TGGList list;
    FillPart(list, count);
    view::GridModel grid(6, 27, 1, 1);
    view::ProgressBarModel bar;
    for (auto _ : state) {
        list.DisplayAll(&grid, &bar, true);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["rows"] = grid.rowCount();
    ResetGlobals();
}
BENCHMARK(BM_DisplayAll)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
