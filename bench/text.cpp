// Throughput of wrapping and of the code page 936 conversions over 1 MB of mixed text.
#include "core/text/cp936.h"
#include "core/text/wrap_text.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// About 1 MB: Chinese words, numbers, ASCII and full-width operators and blanks, like expressions and notes.
const std::string& mixedText()
{
    // Built on the first call only, so that call pays for making the text and the later benchmarks
    // reuse it.
    static const std::string text = [] {
        const std::vector<std::string> pieces = {
            cp936::gbk("混凝土"), cp936::gbk("钢筋"), cp936::gbk("＋"), cp936::gbk("×"), cp936::gbk("［墙长］"),
            "12.5", "3", "+", "*", " ", "(2+3)", "C20", cp936::gbk("平方米"), "0.24",
        };
        // The fixed seed gives the same text in every run, so results of different runs compare.
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
        std::string out;
        // Stops at the first size of at least 1 << 20 bytes (1 048 576), so the text can run past
        // it by up to one piece.
        while (out.size() < (1u << 20))
            out += pieces[pick(random)];
        return out;
    }();
    return text;
}

void WrapTextListExpression(benchmark::State& state)
{
    const std::string& text = mixedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(WrapTextList(text, static_cast<int>(state.range(0)), false));
    // Bytes per iteration times iterations lets the report show throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// Each Arg reaches WrapTextList as the line width through state.range(0).
BENCHMARK(WrapTextListExpression)->Arg(40)->Arg(80);

void WrapTextListNote(benchmark::State& state)
{
    const std::string& text = mixedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(WrapTextList(text, 80, true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(WrapTextListNote);

void ToUtf8(benchmark::State& state)
{
    const std::string& text = mixedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(cp936::toUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(ToUtf8);

void FromUtf8(benchmark::State& state)
{
    // Converted once, outside the timed loop; bytes processed count this UTF-8 form, whose size
    // differs from the source text's.
    const std::string utf8 = *cp936::toUtf8(mixedText());
    for (auto _ : state)
        benchmark::DoNotOptimize(cp936::fromUtf8(utf8));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}
BENCHMARK(FromUtf8);

} // namespace

BENCHMARK_MAIN();
