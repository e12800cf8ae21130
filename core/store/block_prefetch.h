#pragma once
// Reading ahead on other cores. The token stream is cut into chunks. The loader's reader goes through the
// stream from its start; helper threads take chunks from the far end, one after another towards the
// loader, until they meet it. In its chunk a helper looks for the bytes the writer puts at the start of a
// list block, reads the block from there into a list of its own and keeps it when it read it whole and
// cleanly. The loader's reader adopts a kept block only when it reaches a list value that starts at
// exactly that place, and reads everything else itself: bytes that merely look like a block, damaged or
// cut blocks, blocks holding lists of their own and the chunks it reached first. So a load gives the same
// objects, the same errors and the same progress with or without helpers, whatever the timing.

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

class tzqlist;

class TBlockPrefetch {
public:
    // One block read ahead: the list it filled (items and attribute object), where its bytes end and how
    // many objects it read (the steps of a progress display).
    struct Block {
        std::size_t Begin = 0;
        std::size_t End = 0;
        std::unique_ptr<tzqlist> List;
        int Steps = 0;
    };

    // Starts `helpers` threads over `data` (none for 0), which must stay unchanged while this lives.
    TBlockPrefetch(std::string_view data, int helpers);
    ~TBlockPrefetch(); // stops and joins the helpers; frees the blocks nobody took
    TBlockPrefetch(const TBlockPrefetch&) = delete;
    TBlockPrefetch& operator=(const TBlockPrefetch&) = delete;

    // The block read ahead from `begin`, or nothing when the caller reads it itself. The caller asks with
    // rising positions; chunks it reaches first are its own from then on.
    std::optional<Block> Take(std::size_t begin);
    // Waits until the helpers have gone through every chunk the loader has not reached.
    void Wait();

    // Helper threads worth starting for a stream of `bytes` here: none for a small stream or one core.
    static int HelpersFor(std::size_t bytes);
    // Test seam: while set, HelpersFor answers this for every stream; with readFirst the helpers go
    // through their chunks before the constructor returns, so that every block they keep is adopted.
    static void SetHelpersOverride(std::optional<int> helpers, bool readFirst = false);

    static constexpr std::size_t MinBytes = std::size_t {1} << 20;
    static constexpr int MaxHelpers = 3;
    // Chunks per thread reading (helpers and loader): enough that whoever is quicker takes more of them.
    static constexpr int ChunksPerThread = 8;

private:
    struct Chunk;
    void Help();
    void ReadChunk(Chunk& chunk);

    std::string_view data_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::atomic<int> nextFromEnd_ {-1};  // the next chunk a helper takes, counting down
    std::atomic<int> loaderChunk_ {-1};  // the last chunk the loader's reader has reached
    std::vector<std::thread> helpers_;
};
