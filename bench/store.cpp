// Saving and loading a project of the model's own classes (100 parts x 1000 items with typical texts),
// each against zlib on the same bytes in the same run: level-1 deflate of the same token stream for
// saving, inflate of the same file for loading. Warm (Google Benchmark, in this process) and fresh (one
// load or one inflate in a newly started copy of this program), with peak memory per item.
// Counters: ratio = store time / zlib time (goals: save <= 1.0, load <= 1.0). Loads run alone (helpers:0),
// with one helper thread reading ahead (as on a two-core machine) and with as many as this machine gets.

#include "core/model/model.h"
#include "core/store/block_prefetch.h"
#include "core/store/store.h"
#include "core/text/cp936.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <new>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

// Every allocation of this program is counted, so a load can tell how many it makes per item. (The
// replaced operators pair malloc with free; the compiler cannot see that through inlined std types.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Each thread counts its own and adds them up when it ends, so that counting costs a load no shared
// cache line; a load's helper threads have ended when it returns.
std::atomic<long long> endedThreadsAllocations {0};
struct ThreadAllocations {
    long long count = 0;
    ~ThreadAllocations() { endedThreadsAllocations += count; }
};
thread_local ThreadAllocations threadAllocations;

long long allocations() { return endedThreadsAllocations + threadAllocations.count; }
} // namespace

void* operator new(std::size_t size)
{
    ++threadAllocations.count;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int partCount = 100;
constexpr int itemsPerPart = 1000;
constexpr double itemCount = double(partCount) * itemsPerPart;

std::unique_ptr<TAppList> makeProject()
{
    RegisterModelClasses();
    const std::string names[] = {cp936::gbk("人工挖基础土方"), cp936::gbk("C20混凝土垫层"), cp936::gbk("砖基础 M5水泥砂浆"),
                                 cp936::gbk("现浇钢筋混凝土矩形柱"), cp936::gbk("墙面一般抹灰")};
    const std::string parts[] = {cp936::gbk("①轴"), cp936::gbk("A～D轴"), cp936::gbk("基础"), ""};
    const std::string unit = cp936::gbk("m3"), lib = cp936::gbk("土建"), times = cp936::gbk("×"),
                      plus = cp936::gbk("＋"), memo = cp936::gbk("外墙按中心线长计算");
    auto project = std::make_unique<TAppList>();
    project->AttOb = std::make_unique<TAppAttob>();
    for (int p = 0; p < partCount; ++p) {
        auto* part = new TPartOb();
        part->Mc = cp936::gbk("第") + std::to_string(p + 1) + cp936::gbk("分部 土石方工程");
        part->GGList = std::make_unique<TGGList>();
        for (int i = 0; i < itemsPerPart; ++i) {
            auto* item = new TGGOb();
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

TAppList& project()
{
    static std::unique_ptr<TAppList> p = makeProject();
    return *p;
}

const std::string& projectFile()
{
    static const std::string bytes = [] {
        TMemoryStream out;
        project().SaveToStream(out, 0, false);
        return out.TakeBytes();
    }();
    return bytes;
}

long long pageFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double secondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// zlib's inflate of the file's zlib stream into a buffer of the stated length (allocated, not filled, once).
void zlibInflate(const std::string& file, std::unique_ptr<char[]>& out)
{
    std::int32_t n;
    std::memcpy(&n, file.data(), 4);
    if (!out)
        out.reset(new char[static_cast<std::size_t>(n)]);
    uLongf size = static_cast<uLongf>(n);
    if (uncompress(reinterpret_cast<Bytef*>(out.get()), &size, reinterpret_cast<const Bytef*>(file.data() + 4),
                   static_cast<uLong>(file.size() - 4)) != Z_OK)
        std::abort();
}

void BM_SaveVsDeflate(benchmark::State& state)
{
    TAppList& list = project();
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

// state.range(0): helper threads, -1 for as many as this machine gets.
void BM_LoadVsInflate(benchmark::State& state)
{
    const std::string& bytes = projectFile();
    if (state.range(0) >= 0)
        TBlockPrefetch::SetHelpersOverride(static_cast<int>(state.range(0)));
    const int helpers = TBlockPrefetch::HelpersFor(bytes.size());
    std::unique_ptr<char[]> out;
    double store = 0, zlib = 0;
    long long allocated = 0, storeFaults = 0, zlibFaults = 0;
    for (auto _ : state) {
        auto loaded = std::make_unique<TAppList>();
        const long long before = allocations();
        long long faults = pageFaults();
        auto t0 = std::chrono::steady_clock::now();
        loaded->LoadFromBytes(bytes, false);
        store += secondsOf(t0);
        storeFaults += pageFaults() - faults;
        allocated += allocations() - before;
        benchmark::DoNotOptimize(loaded->Count());
        state.PauseTiming();
        loaded.reset(); // freeing the tree is not part of loading it
        state.ResumeTiming();

        faults = pageFaults();
        t0 = std::chrono::steady_clock::now();
        zlibInflate(bytes, out);
        zlib += secondsOf(t0);
        zlibFaults += pageFaults() - faults;
        benchmark::DoNotOptimize(out.get());
    }
    const auto iterations = static_cast<double>(state.iterations());
    // Page faults cost much on some systems (a virtual machine's above all), so each side's are shown.
    state.counters["store_faults"] = static_cast<double>(storeFaults) / iterations;
    state.counters["inflate_faults"] = static_cast<double>(zlibFaults) / iterations;
    state.counters["store_ms"] = 1000 * store / iterations;
    state.counters["inflate_ms"] = 1000 * zlib / iterations;
    state.counters["allocs_per_item"] = static_cast<double>(allocated) / iterations / itemCount;
    state.counters["ratio"] = store / zlib;
    state.counters["helpers"] = helpers;
    TBlockPrefetch::SetHelpersOverride(std::nullopt);
}

// Resident and peak resident memory of this process, in bytes.
std::uint64_t statusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stoull(line.substr(std::strlen(field))) * 1024;
    return 0;
}

// One measurement in this fresh process, printed as "<seconds> <peak growth> <resident growth>".
int freshRun(const std::string& what, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::uint64_t peak0 = statusBytes("VmHWM:"), rss0 = statusBytes("VmRSS:");
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<TAppList> loaded;
    std::unique_ptr<char[]> out;
    if (what == "load") {
        RegisterModelClasses();
        loaded = std::make_unique<TAppList>();
        loaded->LoadFromBytes(bytes, false);
    } else {
        zlibInflate(bytes, out);
    }
    const double seconds = secondsOf(t0);
    std::printf("%.6f %llu %llu\n", seconds, static_cast<unsigned long long>(statusBytes("VmHWM:") - peak0),
                static_cast<unsigned long long>(statusBytes("VmRSS:") - rss0));
    return 0;
}

struct Fresh {
    double seconds = 0;
    double peak = 0, resident = 0;
};

// Runs this program again for one measurement; the best of a few runs.
Fresh fresh(const char* self, const std::string& what, const std::string& path)
{
    Fresh best {1e9, 0, 0};
    for (int run = 0; run < 5; ++run) {
        const std::string command = std::string(self) + " --fresh " + what + " " + path;
        FILE* pipe = ::popen(command.c_str(), "r");
        Fresh f;
        unsigned long long peak = 0, resident = 0;
        if (!pipe || std::fscanf(pipe, "%lf %llu %llu", &f.seconds, &peak, &resident) != 3)
            std::abort();
        ::pclose(pipe);
        f.peak = static_cast<double>(peak);
        f.resident = static_cast<double>(resident);
        if (f.seconds < best.seconds)
            best = f;
    }
    return best;
}

void reportFresh(const char* self)
{
    const std::string& bytes = projectFile();
    char path[] = "/tmp/bench_store_XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    ::close(fd);
    const Fresh load = fresh(self, "load", path), inflate = fresh(self, "inflate", path);
    ::unlink(path);
    std::int32_t tokens;
    std::memcpy(&tokens, bytes.data(), 4);
    std::printf("fresh process, %.0f items, %d helper threads: load %.1f ms, zlib inflate %.1f ms, ratio %.2f\n", itemCount,
                TBlockPrefetch::HelpersFor(bytes.size()), 1000 * load.seconds, 1000 * inflate.seconds, load.seconds / inflate.seconds);
    std::printf("peak memory of a load: %.0f bytes/item (object tree %.0f bytes/item, token stream %.0f "
                "bytes/item)\n",
                load.peak / itemCount, load.resident / itemCount, tokens / itemCount);
}

} // namespace

BENCHMARK(BM_SaveVsDeflate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadVsInflate)->Unit(benchmark::kMillisecond)->MinTime(2.0)->ArgName("helpers")->Arg(0)->Arg(1)->Arg(-1);

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--fresh")
        return freshRun(argv[2], argv[3]);
    reportFresh(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
