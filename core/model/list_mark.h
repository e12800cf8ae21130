#pragma once
// An item list as it was when last seen: which list, at which version. While a list's mark holds, the list has
// the same items in the same order (no item was added, removed or freed); a list made where a freed one lay
// is another list. Only compared, never followed.

#include "core/model/gg_list.h"

#include <cstdint>

class ListMark {
public:
    // Seen as it is now; none for no list.
    void Take(const TGGList* list)
    {
        identity_ = list ? list->Identity() : 0;
        version_ = list ? list->Version() : 0;
        known_ = true;
    }
    // The list is the one last seen, as it was then.
    bool Holds(const TGGList* list) const
    {
        return known_ && (list ? list->Identity() == identity_ && list->Version() == version_ : identity_ == 0);
    }
    bool Known() const { return known_; }
    friend bool operator==(const ListMark&, const ListMark&) = default;

private:
    std::uint64_t identity_ = 0;
    std::uint64_t version_ = 0;
    bool known_ = false;
};
