/*
 * Registers TGcOb's creation date and gives TGcList a lookup by name that ignores the case of
 * single-byte letters and can append a missing entry.
 */
#include "core/model/gc_list.h"

#include "core/text/cp936.h"

ZQ_DEFINE_CLASS(TGcOb, TZqOb, ZQ_PROP(CreDate))

TGcOb::~TGcOb() = default;
TGcList::~TGcList() = default;

TGcOb* TGcList::FindGc(std::string_view name, bool create)
{
    for (int i = 0; i < Count(); ++i) {
        TGcOb* entry = GetObAs<TGcOb>(i);
        if (entry && cp936::sameTextAscii(entry->Mc, name))
            return entry;
    }
    if (!create)
        return nullptr;
    // The new entry goes last in the ledger with CreDate 0.
    auto* entry = new TGcOb();
    entry->Mc.assign(name);
    AddOb(entry);
    return entry;
}

TGcOb* TGcList::GetObject(int index) const
{
    return index >= 0 ? GetObAs<TGcOb>(index) : nullptr;
}
