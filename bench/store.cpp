// Saving and loading a project-sized tree (100 parts x 1000 items with typical texts), each against plain
// zlib on the same token stream in the same run: deflate at the fastest level for saving, inflate for
// loading. All in memory. Counters: ratio = store time / zlib time (targets: save <= 1.5, load <= 3).

#include "core/store/store.h"
#include "core/text/cp936.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <zlib.h>

namespace {

class TBenchItem : public TZqOb {
    ZQ_CLASS(TBenchItem)
public:
    std::string Part, Jss, Memo;
    double JG = 0;
    std::string DW;
    std::int32_t BeRow = 0, RowCout = 0, State = 0, jssCont = 0;
    bool IsExpand = false, isEdit = false;
    std::string DeLb, HzJss;
    std::int32_t GGType = 0;
};
ZQ_DEFINE_CLASS(TBenchItem, TZqOb, ZQ_PROP(Part), ZQ_PROP(Jss), ZQ_PROP(Memo), ZQ_PROP(JG), ZQ_PROP(DW),
                ZQ_PROP(BeRow), ZQ_PROP(RowCout), ZQ_PROP(State), ZQ_PROP(jssCont), ZQ_PROP(IsExpand),
                ZQ_PROP(isEdit), ZQ_PROP(DeLb), ZQ_PROP(HzJss), ZQ_PROP(GGType))

class TBenchItems : public tzqlist {
public:
    ~TBenchItems() override;
};
TBenchItems::~TBenchItems() = default;

class TBenchPart : public TZqOb {
    ZQ_CLASS(TBenchPart)
public:
    bool IsRefer = false;
    std::unique_ptr<TBenchItems> GGList;
    std::unique_ptr<TBenchItems> HZList;
};
ZQ_DEFINE_CLASS(TBenchPart, TZqOb, ZQ_PROP(IsRefer), ZQ_PROP(GGList), ZQ_PROP(HZList))

std::unique_ptr<tzqlist> makeProject()
{
    RegisterZqClass(TBenchItem::StaticClass());
    RegisterZqClass(TBenchPart::StaticClass());
    const std::string names[] = {cp936::gbk("人工挖基础土方"), cp936::gbk("C20混凝土垫层"), cp936::gbk("砖基础 M5水泥砂浆"),
                                 cp936::gbk("现浇钢筋混凝土矩形柱"), cp936::gbk("墙面一般抹灰")};
    const std::string parts[] = {cp936::gbk("①轴"), cp936::gbk("A～D轴"), cp936::gbk("基础"), ""};
    const std::string unit = cp936::gbk("m3"), lib = cp936::gbk("土建"), times = cp936::gbk("×"),
                      plus = cp936::gbk("＋"), memo = cp936::gbk("外墙按中心线长计算");
    auto project = std::make_unique<tzqlist>();
    project->FileVersion = "1.3";
    for (int p = 0; p < 100; ++p) {
        auto* part = new TBenchPart();
        part->Mc = cp936::gbk("第") + std::to_string(p + 1) + cp936::gbk("分部 土石方工程");
        part->GGList = std::make_unique<TBenchItems>();
        for (int i = 0; i < 1000; ++i) {
            auto* item = new TBenchItem();
            item->Mc = "1-" + std::to_string(i % 300 + 1) + "|" + names[i % 5];
            item->Part = parts[i % 4];
            item->Jss = std::to_string(i % 37 + 1) + ".5" + times + "3.6" + times + "(2.1" + plus + "0." +
                        std::to_string(i % 9) + ")";
            item->Memo = i % 3 == 0 ? memo : std::string();
            item->JG = 12.5 * (i % 37 + 1) + 0.01 * p;
            item->DW = unit;
            item->BeRow = 2 + 2 * i;
            item->RowCout = 1;
            item->State = 1;
            item->jssCont = 1;
            item->DeLb = lib;
            item->GGType = 1;
            part->GGList->AddOb(item);
        }
        project->AddOb(part);
    }
    return project;
}

tzqlist& project()
{
    static std::unique_ptr<tzqlist> p = makeProject();
    return *p;
}

double secondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveVsDeflate(benchmark::State& state)
{
    tzqlist& list = project();
    const std::string tokens = list.TokenStream(0);
    std::string zbuf(compressBound(static_cast<uLong>(tokens.size())), '\0');
    double store = 0, zlib = 0;
    std::size_t packed = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        TMemoryStream out;
        list.SaveToStream(out, 0, false);
        store += secondsOf(t0);
        packed = out.Bytes().size();
        benchmark::DoNotOptimize(out.Bytes().data());

        t0 = std::chrono::steady_clock::now();
        uLongf size = static_cast<uLongf>(zbuf.size());
        compress2(reinterpret_cast<Bytef*>(zbuf.data()), &size, reinterpret_cast<const Bytef*>(tokens.data()),
                  static_cast<uLong>(tokens.size()), Z_BEST_SPEED);
        zlib += secondsOf(t0);
        benchmark::DoNotOptimize(zbuf.data());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["store_ms"] = 1000 * store / n;
    state.counters["deflate_ms"] = 1000 * zlib / n;
    state.counters["ratio"] = store / zlib;
    state.counters["tokens_MB"] = static_cast<double>(tokens.size()) / 1e6;
    state.counters["file_MB"] = static_cast<double>(packed) / 1e6;
}

void BM_LoadVsInflate(benchmark::State& state)
{
    tzqlist& list = project();
    TMemoryStream file;
    list.SaveToStream(file, 0, false);
    const std::string bytes = file.Bytes();
    std::int32_t n;
    std::memcpy(&n, bytes.data(), 4);
    std::string out(static_cast<std::size_t>(n), '\0');
    double store = 0, zlib = 0;
    for (auto _ : state) {
        auto loaded = std::make_unique<tzqlist>();
        auto t0 = std::chrono::steady_clock::now();
        loaded->LoadFromBytes(bytes, false);
        store += secondsOf(t0);
        benchmark::DoNotOptimize(loaded->Count());
        state.PauseTiming();
        loaded.reset(); // freeing the tree is not part of loading it
        state.ResumeTiming();

        t0 = std::chrono::steady_clock::now();
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data() + 4),
                   static_cast<uLong>(bytes.size() - 4));
        zlib += secondsOf(t0);
        benchmark::DoNotOptimize(out.data());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["store_ms"] = 1000 * store / iterations;
    state.counters["inflate_ms"] = 1000 * zlib / iterations;
    state.counters["ratio"] = store / zlib;
}

} // namespace

BENCHMARK(BM_SaveVsDeflate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadVsInflate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
