// Re-totalling a part of 10 000 items on the totals page: the grid built from the items, the part's new totals
// list, the codes carried over from the previous list by name and unit, and the list shown again. Goal: well
// under 50 ms a re-total. Counter: items per second.

#include "workspace/sheet/totals_rows.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/model/register_model_classes.h"
#include "core/text/cp936.h"
#include "core/view/grid_model.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 10000;

void ReTotal(benchmark::State& state)
{
    RegisterModelClasses();
    ResetGlobals();
    ResFormat = "%0.2f";
    TAppList project;
    auto* part = new TPartOb;
    part->GGList = std::make_unique<TGGList>();
    for (int i = 0; i < kItems; ++i) {
        auto* item = new TGGOb;
        // Names repeat in groups, as walls and floors do; every tenth name is a code and a name.
        item->Mc = i % 10 == 0 ? cp936::gbk("1-23|人工挖土方") : cp936::gbk("砖基础") + std::to_string(i % 500);
        item->DW = cp936::gbk(i % 3 == 0 ? "立方米" : "平方米");
        item->Jss = std::string("1");
        item->JG = i * 0.37;
        item->DeLb = cp936::gbk("土建");
        part->GGList->AddOb(item);
    }
    part->GGList->DoRefGGType();
    project.AddOb(part);
    view::GridModel grid(7, 2, 1, 1);
    const sheet::TotalsOptions options{false, ResFormat, true};
    sheet::GetTotal(&project, grid, 0, options);
    for (int k = 0; k < part->HZList->Count(); k += 7)
        part->HZList->GetObject(k)->DEBH = "4-" + std::to_string(k);

    for (auto _ : state) {
        std::unique_ptr<THZList> kept = std::move(part->HZList);
        sheet::GetTotal(&project, grid, 0, options);
        sheet::CarryOver(*part->HZList, *kept);
        sheet::ShowTotals(*part->HZList, grid, options);
        benchmark::DoNotOptimize(grid.cell(hzcol::Code, kItems));
    }
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(kItems) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(ReTotal)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
