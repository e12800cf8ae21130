#include "core/model/dek_merge.h"

#include "core/model/section_list.h"

#include <memory>

void MergeDek(TSectionList& into, const TSectionList& from)
{
    for (int i = 0; i < from.Count(); ++i) {
        const TSectionOb* loaded = from.GetObject(i);
        if (!loaded)
            continue;
        TSectionOb* found = into.FindZJ(loaded->SectionMC);
        if (!found) {
            into.AddOb(into.CopyObject(loaded));
            continue;
        }
        const TDEList* quotas = loaded->GetDeList();
        if (!quotas)
            continue;
        if (!found->DeList)
            found->DeList = std::make_unique<TDEList>();
        for (int k = 0; k < quotas->Count(); ++k) {
            const TDEOb* quota = quotas->GetObject(k);
            if (quota && !found->DeList->FindbyDeBh(quota->DEBH))
                found->DeList->AddOb(quota->CopySelf());
        }
    }
}
