#include "core/model/app_list.h"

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
    return dynamic_cast<TAppAttob*>(AttOb.get());
}

TPartOb* TAppList::GetObject(int index) const
{
    return index >= 0 ? GetObAs<TPartOb>(index) : nullptr;
}

TPartOb* TAppList::CopyObject(const TPartOb* part) const
{
    if (!part)
        return nullptr;
    auto* copy = static_cast<TPartOb*>(CopyOb(part));
    if (const TGGList* items = part->GetGgList()) {
        copy->GGList = std::make_unique<TGGList>();
        for (int i = 0; i < items->Count(); ++i)
            if (TZqOb* item = items->CopyOb(items->GetOb(i)))
                copy->GGList->AddOb(item);
    }
    return copy;
}

void TAppList::DoOPrGGOB(const TGGOprProc& proc, TGGCMD& cmd)
{
    for (int i = 0; i < Count(); ++i) {
        TPartOb* part = GetObject(i);
        if (!part)
            continue;
        part->DoOPrGGOB(proc, cmd);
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
