/*
 * Collects the totals rows of the chosen parts in project order, re-totalling each part before its
 * list is read. Parts that are missing, not chosen or left with an empty list add nothing.
 */
#include "printing/reports/hzb_rows.h"

#include "core/model/app_list.h"
#include "core/model/hz_build.h"
#include "core/model/hz_rows.h"
#include "core/text/cp936.h"

namespace printrows {

PrintRows BuildHzbRows(TAppList* project, PartChoice choice, bool quotaDirect, const std::string& resFormat)
{
    PrintRows rows;
    if (!project)
        return rows;
    for (int p = 0; p < project->Count(); ++p) {
        TPartOb* part = project->GetObject(p);
        if (!part || !choice.covers(p))
            continue;
        // Runs before GetHZList, so the list read below reflects the part's current items.
        BringTotalsUpToDate(*part, quotaDirect);
        const THZList* list = GetHZList(part);
        if (!list || list->Count() == 0)
            continue;
        if (choice.all) {
            PrintRow separator;
            // The separator has every totals field, all empty except the name, so its columns line
            // up with the other rows.
            separator.fields.resize(hzcol::Count);
            separator.fields[hzcol::Name] = cp936::gbk("------ 分部:") + part->Mc + cp936::gbk(" ------");
            rows.push_back(std::move(separator));
        }
        for (const THZRowTexts& texts : HzRowsTexts(*list, quotaDirect, resFormat))
            rows.push_back({{texts.begin(), texts.end()}});
    }
    return rows;
}

} // namespace printrows
