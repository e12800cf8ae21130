/*
 * Implements a project's part list. Parts come back as TPartOb through GetObAs and the attribute
 * object through a cast of AttOb. Item walks and collections go through the parts in list order.
 */
#include "core/model/app_list.h"

#include "core/store/copy_with_list.h"

namespace {
constexpr const char* kProjectVersion = "1.3";
}

TAppList::TAppList()
{
    FileVersion = kProjectVersion;
}

TAppList::~TAppList() = default;

TAppAttob* TAppList::GetAttOb() const
{
    // Null when AttOb is empty or holds another type.
    return dynamic_cast<TAppAttob*>(AttOb.get());
}

TPartOb* TAppList::GetObject(int index) const
{
    return index >= 0 ? GetObAs<TPartOb>(index) : nullptr;
}

TPartOb* TAppList::CopyObject(const TPartOb* part) const
{
    return CopyObWithList(*this, part, &TPartOb::GGList);
}

void TAppList::DoOPrGGOB(const TGGOprProc& proc, TGGCMD& cmd)
{
    for (int i = 0; i < Count(); ++i) {
        TPartOb* part = GetObject(i);
        if (!part)
            continue;
        part->DoOPrGGOB(proc, cmd);
        // Checked after each part, so a stop inside one part also skips the parts after it.
        if (cmd.Stop)
            return;
    }
}

void TAppList::PutToList(std::vector<TGGOb*>& list) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TPartOb* part = GetObject(i))
            part->PutToList(list);
}

TAppAttob* GetAttOb(const TAppList* list)
{
    return list ? list->GetAttOb() : nullptr;
}
