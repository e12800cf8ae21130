#pragma once
// The quota number of an item's name and the key the reports sort by. A quota name is the code, a bar and
// the quota's name ("1-23|挖土方"); the bar is found by characters, since 0x7C can be the trail byte of a
// double-byte character.

#include <string>
#include <string_view>
#include <vector>

namespace printrows {

// The name split at its first "|": the code before it and the name after it. Without a bar there is no code
// and the name is the whole text.
struct QuotaName {
    bool hasBar = false;
    std::string code;
    std::string name;
};
QuotaName SplitQuotaName(std::string_view mc);

// The sort key of a name: the whole name without a bar; the code when the name holds no "-"; otherwise the
// code's part before its first "-" padded with "0" to 2 characters followed by the part after it padded to
// 3 ("1-23" gives "01023", "A-7" gives "0A007"; a code without "-" counts as the part after it).
std::string QuotaSortKey(std::string_view mc);

// Orders by keys compared byte by byte as unsigned values; equal keys keep their order.
template <class T, class KeyOf>
void StableSortByKey(std::vector<T>& items, KeyOf keyOf);

bool KeyLess(std::string_view a, std::string_view b);

} // namespace printrows

#include <algorithm>

template <class T, class KeyOf>
void printrows::StableSortByKey(std::vector<T>& items, KeyOf keyOf)
{
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return KeyLess(keyOf(a), keyOf(b)); });
}
