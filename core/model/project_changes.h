#pragma once
// TProjectChanges: what the commands changed in a project's items since it was last taken, so that what
// is derived from the items (the variables' values, head totals, totals lists, the totals shown) is brought
// up to date once, at the end of a command, from what changed and from nothing else.
//
// Two ways in, so that no change goes unrecorded:
//   - what a command writes into items (an expression, a name, a note) is told where it is written
//     (ItemsChanged; AnyItemsChanged for a tool that may rewrite items anywhere);
//   - what changes a list (items or parts added, removed, moved, a part's list replaced) is found by Take
//     itself, from the lists' versions and identities, with no one having to tell.
// Lives beside the project (TAppList::Changes); pointers are only compared, never followed.

#include "core/model/list_mark.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class TAppList;
class TPartOb;

class TProjectChanges {
public:
    // What changed since the last Take.
    struct Record {
        std::unordered_set<const TPartOb*> parts; // parts whose items changed (added parts among them)
        std::unordered_set<const TPartOb*> lists; // of those, the parts whose lists changed or are new
        bool everywhere = false;                  // items may have changed in any part
        bool partsChanged = false;                // parts were added, removed or moved
        bool removedParts = false;                // some part the project held is gone

        bool Empty() const { return parts.empty() && !everywhere && !partsChanged; }
        // The part's items may have changed.
        bool Touches(const TPartOb* part) const { return everywhere || parts.count(part) != 0; }
        // Items of the part may have been added, removed or moved (by a tool too): what follows from their
        // order, the stored types and the summary heads' totals, is to be refreshed.
        bool Reorders(const TPartOb* part) const { return everywhere || lists.count(part) != 0; }
    };

    // An item of the part was written (its expression, name, note, unit or location).
    void ItemsChanged(const TPartOb* part);
    // Items may have changed in any part: a tool rewrote the project, or everything was evaluated anew.
    void AnyItemsChanged() { everywhere_ = true; }

    // What was told and what the project's lists show changed since the last Take; the record starts anew.
    Record Take(const TAppList& project);
    // Forgets what it knew of the project's lists: the next Take counts every part as changed.
    void Clear();

private:
    struct PartMark {
        const TPartOb* part;
        ListMark list;
    };

    std::unordered_set<const TPartOb*> told_;
    bool everywhere_ = false;
    bool known_ = false;
    std::uint64_t projectVersion_ = 0;
    std::vector<PartMark> marks_; // the parts and their lists as the last Take saw them, in order
};
