#include "core/model/dek_merge.h"

#include "core/model/section_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// A chapter of at most this many quotas is searched for a number directly; a longer one gets a set of its
// numbers, built once.
constexpr int kDirectSearchQuotas = 16;

// The chapters of the library being merged into, found by name (the first of a name, as FindZJ finds it), each
// with the numbers of its quotas once a merge has needed them. Every lookup and addition costs a hash lookup
// or a bounded search, so the merge takes time in proportion to the chapters and quotas of both libraries.
// Names and numbers are viewed in place: the chapters and quotas they belong to outlive the merge unchanged.
class MergeTarget {
public:
    explicit MergeTarget(TSectionList& into) : into_(into)
    {
        for (int i = 0; i < into.Count(); ++i)
            if (TSectionOb* chapter = into.GetObject(i))
                byName_.try_emplace(chapter->SectionMC, chapter);
    }

    TSectionOb* Find(std::string_view name) const
    {
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }

    void Append(const TSectionOb& chapter)
    {
        TSectionOb* copy = into_.CopyObject(&chapter);
        into_.AddOb(copy);
        byName_.try_emplace(copy->SectionMC, copy);
    }

    // Adds copies of the quotas whose numbers the chapter does not hold yet, in their order.
    void AddNewQuotas(TSectionOb& chapter, const TDEList& quotas)
    {
        if (!chapter.DeList)
            chapter.DeList = std::make_unique<TDEList>();
        for (int k = 0; k < quotas.Count(); ++k) {
            const TDEOb* quota = quotas.GetObject(k);
            if (!quota || Holds(chapter, quota->DEBH))
                continue;
            TDEOb* copy = static_cast<TDEOb*>(quota->CopySelf());
            chapter.DeList->AddOb(copy);
            if (const auto it = numbers_.find(&chapter); it != numbers_.end())
                it->second.insert(copy->DEBH);
        }
    }

private:
    bool Holds(const TSectionOb& chapter, std::string_view number)
    {
        const TDEList& list = *chapter.DeList;
        auto it = numbers_.find(&chapter);
        if (it == numbers_.end()) {
            if (list.Count() <= kDirectSearchQuotas)
                return list.FindbyDeBh(number) != nullptr;
            it = numbers_.try_emplace(&chapter).first;
            for (int k = 0; k < list.Count(); ++k)
                if (const TDEOb* quota = list.GetObject(k))
                    it->second.insert(quota->DEBH);
        }
        return it->second.count(number) > 0;
    }

    TSectionList& into_;
    std::unordered_map<std::string_view, TSectionOb*> byName_;
    std::unordered_map<const TSectionOb*, std::unordered_set<std::string_view>> numbers_;
};

} // namespace

void MergeDek(TSectionList& into, const TSectionList& from)
{
    MergeTarget target(into);
    for (int i = 0; i < from.Count(); ++i) {
        const TSectionOb* loaded = from.GetObject(i);
        if (!loaded)
            continue;
        TSectionOb* found = target.Find(loaded->SectionMC);
        if (!found) {
            target.Append(*loaded);
            continue;
        }
        if (const TDEList* quotas = loaded->GetDeList())
            target.AddNewQuotas(*found, *quotas);
    }
}
