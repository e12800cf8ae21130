// Merging one quota library into another ("合并定额库..."): 200 000 chapters of two quotas each, half of
// them named as chapters of the target (their quotas half new, half already there), half new. The floor
// beside it is copying the same chapters into an empty library, which the merge can never beat: the merge
// should stay within a small factor of it (chapters per second in both).

#include "core/model/dek_merge.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kChapters = 200000;

std::string Number(const std::string& chapter, char quota)
{
    std::string number = chapter;
    number += '-';
    number += quota;
    return number;
}

TSectionOb* Chapter(const std::string& name, const std::string& first, const std::string& second)
{
    auto* chapter = new TSectionOb();
    chapter->SectionMC = name;
    chapter->DeList = std::make_unique<TDEList>();
    for (const std::string& number : {first, second}) {
        auto* quota = new TDEOb();
        quota->DEBH = number;
        quota->DEMC = number;
        quota->DW = name;
        chapter->DeList->AddOb(quota);
    }
    return chapter;
}

// The target holds the even chapters; the other library every chapter, so that half its chapters are new
// and half meet a chapter of their name with one number held and one new.
void Fill(TSectionList& into, TSectionList& from, int chapters)
{
    for (int i = 0; i < chapters; ++i) {
        const std::string name = std::to_string(i);
        if (i % 2 == 0)
            into.AddOb(Chapter(name, Number(name, '1'), Number(name, '2')));
        from.AddOb(Chapter(name, Number(name, '1'), Number(name, '3')));
    }
}

void BM_MergeDek(benchmark::State& state)
{
    const int chapters = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto into = std::make_unique<TSectionList>(), from = std::make_unique<TSectionList>();
        Fill(*into, *from, chapters);
        state.ResumeTiming();
        MergeDek(*into, *from);
        benchmark::DoNotOptimize(into->Count());
        state.PauseTiming(); // freeing the libraries is not the merge's
        into.reset();
        from.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * chapters);
}
BENCHMARK(BM_MergeDek)->Arg(kChapters)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyChaptersFloor(benchmark::State& state)
{
    const int chapters = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto into = std::make_unique<TSectionList>(), from = std::make_unique<TSectionList>();
        Fill(*into, *from, chapters);
        auto copy = std::make_unique<TSectionList>();
        state.ResumeTiming();
        for (int i = 0; i < from->Count(); ++i)
            copy->AddOb(copy->CopyObject(from->GetObject(i)));
        benchmark::DoNotOptimize(copy->Count());
        state.PauseTiming();
        copy.reset();
        into.reset();
        from.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * chapters);
}
BENCHMARK(BM_CopyChaptersFloor)->Arg(kChapters)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    RegisterModelClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
