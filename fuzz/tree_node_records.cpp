// Reading node records from arbitrary bytes: damage is refused with the tree's error, never read past, and
// what was read writes back to records that read again to the same tree.
#include "core/view/tree_error.h"
#include "core/view/tree_view.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TNodeRecords records{std::string(reinterpret_cast<const char*>(data), size), {}};
    TMyCustomTreeView tree;
    try {
        tree.Items().ReadData(records);
    } catch (const ETreeViewError&) {
        return 0;
    }
    const TNodeRecords written = tree.Items().WriteData();
    TMyCustomTreeView copy;
    copy.Items().ReadData(written);
    if (copy.Items().WriteData().Bytes != written.Bytes)
        std::abort();
    return 0;
}
