/*
 * Builds the item-list rows from a project's parts. Each covered part with a non-empty list has
 * its row types refreshed, and its non-detail items are keyed by QuotaSortKey and stably sorted.
 * Each item then becomes a six-field row in the QdField order, and one serial counter runs over
 * the whole report.
 */
#include "printing/reports/qd_rows.h"

#include "core/model/app_list.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "printing/reports/quota_key.h"

namespace printrows {

namespace {

struct KeyedItem {
    const TGGOb* item;
    std::string key;
};

} // namespace

PrintRows BuildQdRows(TAppList* project, PartChoice choice, bool quotaDirect, const std::string& resFormat)
{
    PrintRows rows;
    if (!project)
        return rows;
    // Declared outside the part loop, so serials continue across parts: a first part of three
    // items ends at 3 and the next part starts at 4.
    int serial = 0;
    for (int p = 0; p < project->Count(); ++p) {
        TPartOb* part = project->GetObject(p);
        TGGList* list = GetGgList(part);
        // A part skipped here gets no separator row either.
        if (!choice.covers(p) || !list || list->Count() == 0)
            continue;
        // Refreshed before the GGType test below, which reads it.
        list->DoRefGGType();
        std::vector<KeyedItem> items;
        for (int i = 0; i < list->Count(); ++i) {
            const TGGOb* item = list->GetObject(i);
            if (item->GGType != ggDetail)
                items.push_back({item, QuotaSortKey(item->Mc)});
        }
        StableSortByKey(items, [](const KeyedItem& k) -> const std::string& { return k.key; });
        if (choice.all)
            rows.push_back({{{}, {}, cp936::gbk("-------- 分部:") + part->Mc + cp936::gbk(" --------"), {}, {}}});
        for (const KeyedItem& k : items) {
            const TGGOb& item = *k.item;
            const std::string quantity = numtext::FormatResValue(resFormat, item.JG);
            const std::string xh = std::to_string(++serial);
            if (quotaDirect) {
                QuotaName q = SplitQuotaName(item.Mc);
                rows.push_back({{item.Part, q.code, q.name, quantity, item.DW, xh}});
            } else {
                rows.push_back({{item.Part, {}, item.Mc, quantity, item.DW, xh}});
            }
        }
    }
    return rows;
}

} // namespace printrows
