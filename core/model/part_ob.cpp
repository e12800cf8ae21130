/*
 * Stores a part's reference flag and its two lists, and walks its items for collectors and
 * callbacks. Both walks do nothing while the part has no item list.
 */
#include "core/model/part_ob.h"

ZQ_DEFINE_CLASS(TPartOb, TZqOb, ZQ_PROP(IsRefer), ZQ_PROP(GGList), ZQ_PROP(HZList))

TPartOb::~TPartOb() = default;

void TPartOb::PutToList(std::vector<TGGOb*>& list) const
{
    if (!GGList)
        return;
    // The target is appended to, never cleared.
    for (int i = 0; i < GGList->Count(); ++i)
        if (TGGOb* item = GGList->GetObject(i))
            list.push_back(item);
}

void TPartOb::DoOPrGGOB(const TGGOprProc& proc, TGGCMD& cmd)
{
    if (!GGList)
        return;
    const int count = GGList->Count();
    // Stop is only read after a call, so a cmd that arrives already stopped still runs proc on the
    // first present item.
    for (int i = 0; i < count; ++i) {
        // The callback may have removed items (or the whole list): what is gone is skipped, never touched.
        TGGOb* item = GGList ? GGList->GetObject(i) : nullptr;
        if (!item)
            continue;
        proc(*item, cmd);
        if (cmd.Stop)
            return;
    }
}

TGGList* GetGgList(const TPartOb* part)
{
    return part ? part->GetGgList() : nullptr;
}

THZList* GetHZList(const TPartOb* part)
{
    return part ? part->GetHZList() : nullptr;
}
