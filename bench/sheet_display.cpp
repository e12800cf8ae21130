// Opening a part of 10 000 items into the item grid, and switching between two such parts, as the sheet
// does on every part selection (the item list's DisplayAll into the plain grid model the sheet's window
// shows). Counter: items per second.

#include "core/globals/global_var.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/grid_model.h"
#include "core/view/progress_bar.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 10000;

std::unique_ptr<TPartOb> MakePart(int seed)
{
    auto part = std::make_unique<TPartOb>();
    part->GGList = std::make_unique<TGGList>();
    for (int i = 0; i < kItems; ++i) {
        auto* item = new TGGOb;
        item->Mc = cp936::gbk(i % 7 == 0 ? "1-23|人工挖土方" : "砖基础");
        item->DW = cp936::gbk("立方米");
        item->Jss = cp936::gbk(i % 5 == 0 ? "（１８．６＋０．３×２）×１．２×１．５＋（６．６－０．６）×１．０×１．５＋２"
                                          : "１２．５×４０");
        item->Memo = i % 3 == 0 ? cp936::gbk("基槽说明") : std::string();
        item->JG = i + seed;
        item->State = gsEvaluated;
        part->GGList->AddOb(item);
    }
    return part;
}

void SetUpGlobals()
{
    ResetGlobals();
    CharsPerLine = 48;
    ResFormat = "%0.2f";
}

void BM_OpenPart(benchmark::State& state)
{
    SetUpGlobals();
    auto part = MakePart(0);
    view::GridModel grid(6, 1001, 1, 1);
    view::ProgressBarModel bar;
    for (auto _ : state)
        part->GGList->DisplayAll(&grid, &bar, true);
    state.counters["items/s"] = benchmark::Counter(double(kItems) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenPart)->Unit(benchmark::kMillisecond);

void BM_SwitchParts(benchmark::State& state)
{
    SetUpGlobals();
    auto a = MakePart(0);
    auto b = MakePart(1);
    view::GridModel grid(6, 1001, 1, 1);
    view::ProgressBarModel bar;
    bool first = true;
    for (auto _ : state) {
        (first ? a : b)->GGList->DisplayAll(&grid, &bar, true);
        first = !first;
    }
    state.counters["items/s"] = benchmark::Counter(double(kItems) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SwitchParts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
