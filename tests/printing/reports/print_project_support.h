#pragma once
// Small projects for the report tests, built in code: parts of items given by name, location, expression,
// note, result and unit (texts UTF-8 here, code page 936 in the model).

#include "core/model/app_list.h"
#include "core/text/cp936.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace print_samples {

struct Item {
    const char* mc;
    const char* part = "";
    const char* jss = "";
    const char* memo = "";
    double jg = 0;
    const char* dw = "";
};

inline TGGOb* makeItem(const Item& i)
{
    auto* item = new TGGOb;
    item->Mc = cp936::gbk(i.mc);
    item->Part = cp936::gbk(i.part);
    item->Jss = cp936::gbk(i.jss);
    item->Memo = cp936::gbk(i.memo);
    item->JG = i.jg;
    item->DW = cp936::gbk(i.dw);
    return item;
}

inline TPartOb* addPart(TAppList& project, const char* name, std::initializer_list<Item> items)
{
    auto* part = new TPartOb;
    part->Mc = cp936::gbk(name);
    if (items.size() > 0) {
        part->GGList = std::make_unique<TGGList>();
        for (const Item& i : items)
            part->GGList->AddOb(makeItem(i));
    }
    project.AddOb(part);
    return part;
}

inline std::unique_ptr<TPartOb> makePart(const char* name, std::initializer_list<Item> items)
{
    TAppList holder;
    addPart(holder, name, items);
    return std::unique_ptr<TPartOb>(static_cast<TPartOb*>(holder.Extract(0)));
}

} // namespace print_samples
