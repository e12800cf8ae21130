#pragma once
// Where a list of row heights changed: the rows before `first` and the rows after the changed stretch
// (from oldEnd in the old list, from newEnd in the new one) are the same in both. A view that knows the old
// heights puts in or takes out the difference of the two stretches at their end and sets the heights of
// the new stretch again; the rest keeps what it has.

#include <vector>

namespace platform {

struct HeightsChange {
    int first = 0;
    int oldEnd = 0;
    int newEnd = 0;
};

HeightsChange DiffHeights(const std::vector<int>& before, const std::vector<int>& after);

} // namespace platform
