#include "core/store/block_prefetch.h"

#include "core/store/token_keywords.h"
#include "core/store/token_reader.h"
#include "core/store/zq_list.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sched.h>
#include <string>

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

// The blocks that start in [Begin, End), read by one helper or left to the loader's reader.
struct TBlockPrefetch::Chunk {
    enum class Owner { Nobody, Helper, Loader };
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::mutex Mutex;
    std::condition_variable Changed;
    Owner TakenBy = Owner::Nobody;
    std::deque<Block> Blocks;    // kept blocks, by rising Begin
    std::size_t Reading = none;  // the start of the block being read
    std::size_t Passed = 0;      // every block starting below this was kept or passed over
    bool Done = false;
    std::atomic<bool> Stop {false};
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

TBlockPrefetch::TBlockPrefetch(std::string_view data, int helpers) : data_(data)
{
    if (helpers <= 0)
        return;
    const std::size_t count = static_cast<std::size_t>(helpers + 1) * ChunksPerThread;
    for (std::size_t k = 0; k < count; ++k) {
        auto chunk = std::make_unique<Chunk>();
        chunk->Begin = data.size() / count * k;
        chunk->End = k + 1 == count ? data.size() : data.size() / count * (k + 1);
        chunk->Passed = chunk->Begin;
        chunks_.push_back(std::move(chunk));
    }
    nextFromEnd_ = static_cast<int>(count) - 1;
    for (int k = 0; k < helpers; ++k)
        helpers_.emplace_back(&TBlockPrefetch::Help, this);
    if (helpersOverride().ReadFirst)
        Wait();
}

TBlockPrefetch::~TBlockPrefetch()
{
    nextFromEnd_ = -1;
    for (auto& chunk : chunks_)
        chunk->Stop = true;
    Wait();
}

void TBlockPrefetch::Wait()
{
    for (std::thread& helper : helpers_)
        if (helper.joinable())
            helper.join();
}

void TBlockPrefetch::Help()
{
    for (;;) {
        const int k = nextFromEnd_--;
        if (k < 0 || k <= loaderChunk_)
            return; // the loader has come this far
        Chunk& chunk = *chunks_[static_cast<std::size_t>(k)];
        {
            const std::lock_guard lock(chunk.Mutex);
            if (chunk.TakenBy != Chunk::Owner::Nobody)
                return;
            chunk.TakenBy = Chunk::Owner::Helper;
        }
        try {
            ReadChunk(chunk);
        } catch (...) {
            // Out of memory, say: the loader's reader reads the rest itself.
        }
        {
            const std::lock_guard lock(chunk.Mutex);
            chunk.Done = true;
            chunk.Reading = none;
        }
        chunk.Changed.notify_all();
    }
}

void TBlockPrefetch::ReadChunk(Chunk& chunk)
{
    TTokenReader reader(data_);
    reader.SetStop(&chunk.Stop);
    std::size_t from = chunk.Begin;
    for (;;) {
        const std::size_t at = data_.find(blockMark(), from);
        {
            const std::lock_guard lock(chunk.Mutex);
            if (at == none || at >= chunk.End || chunk.Stop)
                return;
            chunk.Reading = at;
        }
        auto list = std::make_unique<tzqlist>();
        const bool whole = reader.ReadAhead(at, *list);
        from = whole ? reader.Position() : at + 1;
        {
            const std::lock_guard lock(chunk.Mutex);
            if (whole)
                chunk.Blocks.push_back({at, from, std::move(list), reader.Steps()});
            chunk.Reading = none;
            chunk.Passed = from;
        }
        chunk.Changed.notify_all();
    }
}

std::optional<TBlockPrefetch::Block> TBlockPrefetch::Take(std::size_t begin)
{
    if (chunks_.empty() || begin >= data_.size())
        return std::nullopt;
    const std::size_t per = data_.size() / chunks_.size();
    const int k = static_cast<int>(std::min(per ? begin / per : 0, chunks_.size() - 1));
    if (k > loaderChunk_)
        loaderChunk_ = k;
    Chunk& chunk = *chunks_[static_cast<std::size_t>(k)];
    std::deque<Block> passedOver;
    std::optional<Block> taken;
    {
        std::unique_lock lock(chunk.Mutex);
        if (chunk.TakenBy == Chunk::Owner::Nobody)
            chunk.TakenBy = Chunk::Owner::Loader;
        if (chunk.TakenBy == Chunk::Owner::Loader)
            return std::nullopt;
        chunk.Changed.wait(lock, [&] { return chunk.Reading != begin; });
        while (!chunk.Blocks.empty() && chunk.Blocks.front().Begin < begin) {
            passedOver.push_back(std::move(chunk.Blocks.front()));
            chunk.Blocks.pop_front();
        }
        if (!chunk.Blocks.empty() && chunk.Blocks.front().Begin == begin) {
            taken = std::move(chunk.Blocks.front());
            chunk.Blocks.pop_front();
        } else if (!chunk.Done && chunk.Passed <= begin) {
            chunk.Stop = true; // overtaken: whatever it reads from here on would come too late
        }
    }
    return taken; // blocks passed over are freed outside the lock
}
