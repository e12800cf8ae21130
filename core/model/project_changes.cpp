/*
 * Take compares the parts and list marks saved at the previous Take with the project as it is now,
 * and merges the result with what commands told. While the project's version is unchanged, parts
 * are paired by position; once it changes, they are paired by pointer, which also finds removed
 * parts. The first Take after construction or Clear reports everywhere.
 */
#include "core/model/project_changes.h"

#include "core/model/app_list.h"
#include "core/model/gg_list.h"
#include "core/model/part_ob.h"

#include <unordered_map>
#include <utility>

void TProjectChanges::ItemsChanged(const TPartOb* part)
{
    if (part)
        told_.insert(part);
}

TProjectChanges::Record TProjectChanges::Take(const TAppList& project)
{
    Record record;
    record.parts = std::move(told_);
    // A moved-from set has no guaranteed contents, so it is cleared before commands tell into it
    // again.
    told_.clear();
    record.everywhere = std::exchange(everywhere_, false) || !known_;

    std::vector<PartMark> now;
    now.reserve(static_cast<std::size_t>(project.Count()));
    for (int p = 0; p < project.Count(); ++p) {
        const TPartOb* part = project.GetObject(p);
        now.push_back(PartMark{part, {}});
        now.back().list.Take(part ? part->GetGgList() : nullptr);
    }
    if (known_) {
        record.partsChanged = project.Version() != projectVersion_;
        std::unordered_map<const TPartOb*, const PartMark*> before;
        if (record.partsChanged)
            for (const PartMark& mark : marks_)
                before.emplace(mark.part, &mark);
        // Example: a command adds an item to the second of two parts. The project's version is
        // unchanged, so the second marks are compared by position; its list version differs, so
        // that part goes into parts and lists.
        for (std::size_t i = 0; i < now.size(); ++i) {
            const PartMark& mark = now[i];
            const PartMark* was = nullptr;
            if (!record.partsChanged)
                was = i < marks_.size() ? &marks_[i] : nullptr;
            else if (const auto it = before.find(mark.part); it != before.end())
                was = it->second;
            // A part new to the project, or one whose list is another list or changed, changed its items.
            if (!was || was->list != mark.list) {
                record.parts.insert(mark.part);
                record.lists.insert(mark.part);
            }
        }
        if (record.partsChanged) {
            std::unordered_set<const TPartOb*> present;
            for (const PartMark& mark : now)
                present.insert(mark.part);
            for (const PartMark& mark : marks_)
                if (!present.count(mark.part)) {
                    record.removedParts = true;
                    break;
                }
        }
    }
    marks_ = std::move(now);
    projectVersion_ = project.Version();
    known_ = true;
    return record;
}

void TProjectChanges::Clear()
{
    told_.clear();
    everywhere_ = false;
    known_ = false;
    marks_.clear();
}
