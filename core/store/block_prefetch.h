#pragma once
// Reading ahead on other cores. While the loader's reader goes through a token stream from its start,
// helper threads each take a share of the rest of the stream: a helper looks for the bytes the writer
// puts at the start of a list block, reads the block from there into a list of its own and keeps it when
// it read it whole and cleanly. The loader's reader adopts a kept block only when it reaches a list value
// that starts at exactly that place, and reads everything else itself: bytes that merely look like a
// block, damaged or cut blocks, blocks holding lists of their own and blocks a helper did not reach. So a
// load gives the same objects, the same errors and the same progress with or without helpers, whatever
// the timing.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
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
    // rising positions; a helper it has overtaken stops.
    std::optional<Block> Take(std::size_t begin);

    // Waits until every helper has gone through its share.
    void Wait();

    // Helper threads worth starting for a stream of `bytes` here: none for a small stream or one core.
    static int HelpersFor(std::size_t bytes);
    // Test seam: while set, HelpersFor answers this for every stream; with readFirst the helpers go
    // through their shares before the constructor returns, so that every block they keep is adopted.
    static void SetHelpersOverride(std::optional<int> helpers, bool readFirst = false);

    static constexpr std::size_t MinBytes = std::size_t {1} << 20;
    static constexpr int MaxHelpers = 3;

private:
    struct Share;
    static void Run(Share& share, std::string_view data);
    static void ReadShare(Share& share, std::string_view data);

    std::vector<std::unique_ptr<Share>> shares_;
};
