#pragma once
// A sum of results as a result holds it: a summary head's total of its details, a merged totals row. Summed
// wider than a double, a total beyond the range of a double is no result: the caller marks it as an error
// and shows 0, as an item whose expression overflows.

#include <cmath>
#include <limits>
#include <optional>

inline std::optional<double> TotalThatFits(long double sum)
{
    if (!std::isfinite(sum) || std::fabs(sum) > std::numeric_limits<double>::max())
        return std::nullopt;
    return static_cast<double>(sum);
}
