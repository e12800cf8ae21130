#include "core/store/block_prefetch.h"

#include "core/store/token_keywords.h"
#include "core/store/token_reader.h"
#include "core/store/zq_list.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sched.h>
#include <string>
#include <thread>

namespace {

// The opening slot of a list block as the writer writes it: its length byte, then the keyword.
const std::string& blockMark()
{
    static const std::string mark = static_cast<char>(zqkw::BeginObject.size()) + std::string(zqkw::BeginObject);
    return mark;
}

struct HelpersOverride {
    std::optional<int> Helpers;
    bool ReadFirst = false;
};

HelpersOverride& helpersOverride()
{
    static HelpersOverride o;
    return o;
}

constexpr std::size_t none = std::string_view::npos;

// The cores this process may run on (fewer than the machine's when it is pinned to some).
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

// One helper's share of the stream: it reads the blocks that start in [Begin, End).
struct TBlockPrefetch::Share {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<Block> Blocks;    // kept blocks, by rising Begin
    std::size_t Reading = none;  // the start of the block being read
    std::size_t Passed = 0;      // every block starting below this was kept or passed over
    bool Done = false;
    std::atomic<bool> Stop {false};
    std::thread Thread;
};

void TBlockPrefetch::SetHelpersOverride(std::optional<int> helpers, bool readFirst)
{
    helpersOverride() = {helpers, readFirst};
}

int TBlockPrefetch::HelpersFor(std::size_t bytes)
{
    if (helpersOverride().Helpers)
        return *helpersOverride().Helpers;
    if (bytes < MinBytes)
        return 0;
    return std::clamp(usableCores() - 1, 0, MaxHelpers);
}

TBlockPrefetch::TBlockPrefetch(std::string_view data, int helpers)
{
    if (helpers <= 0)
        return;
    // The loader's reader keeps the first share; helper k reads the k-th of the others.
    const std::size_t parts = static_cast<std::size_t>(helpers) + 1;
    for (std::size_t k = 1; k < parts; ++k) {
        auto share = std::make_unique<Share>();
        share->Begin = data.size() / parts * k;
        share->End = k + 1 == parts ? data.size() : data.size() / parts * (k + 1);
        share->Passed = share->Begin;
        shares_.push_back(std::move(share));
    }
    for (auto& share : shares_)
        share->Thread = std::thread(&TBlockPrefetch::Run, std::ref(*share), data);
    if (helpersOverride().ReadFirst)
        Wait();
}

TBlockPrefetch::~TBlockPrefetch()
{
    for (auto& share : shares_)
        share->Stop = true;
    for (auto& share : shares_)
        if (share->Thread.joinable())
            share->Thread.join();
}

void TBlockPrefetch::Run(Share& share, std::string_view data)
{
    try {
        ReadShare(share, data);
    } catch (...) {
        // Out of memory, say: the loader's reader reads the rest itself.
    }
    {
        const std::lock_guard lock(share.Mutex);
        share.Done = true;
        share.Reading = none;
    }
    share.Changed.notify_all();
}

void TBlockPrefetch::ReadShare(Share& share, std::string_view data)
{
    TTokenReader reader(data);
    reader.SetStop(&share.Stop);
    std::size_t from = share.Begin;
    for (;;) {
        const std::size_t at = data.find(blockMark(), from);
        {
            const std::lock_guard lock(share.Mutex);
            if (at == none || at >= share.End || share.Stop)
                return;
            share.Reading = at;
        }
        auto list = std::make_unique<tzqlist>();
        const bool whole = reader.ReadAhead(at, *list);
        from = whole ? reader.Position() : at + 1;
        {
            const std::lock_guard lock(share.Mutex);
            if (whole)
                share.Blocks.push_back({at, from, std::move(list), reader.Steps()});
            share.Reading = none;
            share.Passed = from;
        }
        share.Changed.notify_all();
    }
}

void TBlockPrefetch::Wait()
{
    for (auto& share : shares_) {
        std::unique_lock lock(share->Mutex);
        share->Changed.wait(lock, [&] { return share->Done; });
    }
}

std::optional<TBlockPrefetch::Block> TBlockPrefetch::Take(std::size_t begin)
{
    // The share holding `begin`: the last one that starts at or before it.
    const auto after = std::upper_bound(shares_.begin(), shares_.end(), begin,
                                        [](std::size_t at, const auto& share) { return at < share->Begin; });
    if (after == shares_.begin())
        return std::nullopt;
    Share& share = **(after - 1);
    std::deque<Block> passedOver;
    std::optional<Block> taken;
    {
        std::unique_lock lock(share.Mutex);
        share.Changed.wait(lock, [&] { return share.Reading != begin; });
        while (!share.Blocks.empty() && share.Blocks.front().Begin < begin) {
            passedOver.push_back(std::move(share.Blocks.front()));
            share.Blocks.pop_front();
        }
        if (!share.Blocks.empty() && share.Blocks.front().Begin == begin) {
            taken = std::move(share.Blocks.front());
            share.Blocks.pop_front();
        } else if (!share.Done && share.Passed <= begin) {
            share.Stop = true; // overtaken: whatever it reads from here on would come too late
        }
    }
    return taken; // blocks passed over are freed outside the lock
}
