/*
 * Copies converted records into the host's model. The attributes go field by field into a new
 * TAppAttob, and each converted part becomes a TPartOb. Each part gets a new TGGList holding one
 * TGGOb per converted row, appended in order.
 */
#include "plugin/legacy/host_project.h"

#include "core/model/app_attob.h"
#include "core/model/app_list.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/model/part_ob.h"

#include <memory>

namespace impora {

namespace {

std::unique_ptr<TAppAttob> attributesOf(const ConvertedAttributes& from)
{
    auto att = std::make_unique<TAppAttob>();
    att->XHK = from.XHK;
    att->GGK = from.GGK;
    att->JSK = from.JSK;
    att->DWK = from.DWK;
    att->BWK = from.BWK;
    att->SLK = from.SLK;
    att->BZDW = from.BZDW;
    att->BZR = from.BZR;
    att->JSDW = from.JSDW;
    att->DYRQ = from.DYRQ;
    att->BZLB = from.BZLB;
    att->Kua1B = from.Kua1B;
    att->Kua1E = from.Kua1E;
    att->Kua2B = from.Kua2B;
    att->Kua2E = from.Kua2E;
    att->MemB = from.MemB;
    att->MemE = from.MemE;
    return att;
}

TGGOb* rowOf(const ConvertedRow& from)
{
    // A raw object, because the item list's AddOb takes it over.
    auto* row = new TGGOb;
    row->Part = from.Part;
    row->Mc = from.Mc;
    row->DW = from.DW;
    row->JG = from.JG;
    row->DeLb = from.DeLb;
    row->Jss = from.Jss;
    row->Memo = from.Memo;
    return row;
}

} // namespace

void FillHostProject(const ConvertedProject& project, TAppList& target)
{
    // A project without information leaves target unchanged, including its attribute object.
    if (!project.HasInfo)
        return;
    // Replaces whatever attribute object target held before.
    target.AttOb = attributesOf(project.Attributes);
    for (const ConvertedPart& from : project.Parts) {
        auto part = std::make_unique<TPartOb>();
        part->Mc = from.Mc;
        part->GGList = std::make_unique<TGGList>();
        for (const ConvertedRow& row : from.Rows)
            part->GGList->AddOb(rowOf(row));
        // The part is handed to target only after its item list is complete.
        target.AddOb(part.release());
    }
}

} // namespace impora
