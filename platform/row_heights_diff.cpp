#include "platform/row_heights_diff.h"

#include <algorithm>
#include <cstddef>

namespace platform {

HeightsChange DiffHeights(const std::vector<int>& before, const std::vector<int>& after)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t first = 0;
    while (first < shorter && before[first] == after[first])
        ++first;
    // The same rows at the end, not reaching into the same rows at the start.
    std::size_t same = 0;
    while (same < shorter - first && before[before.size() - 1 - same] == after[after.size() - 1 - same])
        ++same;
    return {static_cast<int>(first), static_cast<int>(before.size() - same), static_cast<int>(after.size() - same)};
}

} // namespace platform
