// The quota pane's keyword search over a library of 20 000 quotas, one keystroke at a time: the first term
// searches every quota by name, number and pinyin initials, each term after a comma narrows the lines shown.
// Goal: under 5 ms a keystroke. Counter: keystrokes per second.

#include "workspace/sheet/quota_pane.h"

#include "core/model/section_list.h"
#include "core/text/cp936.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChapters = 200;
constexpr int kQuotasPerChapter = 100;

std::unique_ptr<TSectionList> Library()
{
    const char* const words[] = {"砖墙", "砌块墙", "混凝土柱", "钢筋", "抹灰", "门窗", "防水", "回填土", "基础", "楼地面"};
    const char* const initials[] = {"ZQ", "QKQ", "HNTZ", "GJ", "MH", "MC", "FS", "HTT", "JC", "LDM"};
    auto library = std::make_unique<TSectionList>();
    for (int c = 0; c < kChapters; ++c) {
        auto* chapter = new TSectionOb;
        chapter->SectionMC = cp936::gbk("第") + std::to_string(c + 1) + cp936::gbk("章");
        chapter->DeList = std::make_unique<TDEList>();
        for (int k = 0; k < kQuotasPerChapter; ++k) {
            auto* quota = new TDEOb;
            const int w = (c * 7 + k) % 10;
            quota->DEBH = std::to_string(c + 1) + "-" + std::to_string(k + 1);
            quota->DEMC = cp936::gbk(words[w]) + cp936::gbk(" 厚") + std::to_string(k % 37) + "mm";
            quota->DW = cp936::gbk("立方米");
            quota->PYM = initials[w];
            chapter->DeList->AddOb(quota);
        }
        library->AddOb(chapter);
    }
    return library;
}

// Typing "墙,砖,厚1": every prefix the keyword box passes through, double-byte characters whole.
std::vector<std::string> Keystrokes()
{
    std::vector<std::string> typed;
    std::string text;
    for (const char* piece : {"墙", ",", "砖", ",", "厚", "1"}) {
        text += cp936::gbk(piece);
        typed.push_back(text);
    }
    return typed;
}

void KeywordKeystroke(benchmark::State& state)
{
    const auto library = Library();
    const std::vector<std::string> typed = Keystrokes();
    sheet::QuotaSearch search;
    std::size_t step = 0;
    for (auto _ : state) {
        if (step == 0)
            search.Clear();
        search.KeywordChange(library.get(), typed[step]);
        benchmark::DoNotOptimize(search.Results().data());
        step = (step + 1) % typed.size();
    }
    state.counters["keystrokes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(KeywordKeystroke)->Unit(benchmark::kMillisecond);

// The first keystroke alone: the whole library scanned for one character.
void FirstTermSearch(benchmark::State& state)
{
    const auto library = Library();
    const std::string text = cp936::gbk("墙");
    sheet::QuotaSearch search;
    for (auto _ : state) {
        search.KeywordChange(library.get(), text);
        benchmark::DoNotOptimize(search.Results().data());
    }
    state.counters["lines"] = static_cast<double>(search.Results().size());
}
BENCHMARK(FirstTermSearch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
