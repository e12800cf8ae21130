#pragma once
// A whole copy of an object that holds one list of plain items (a part and its items, a chapter and its
// quotas): the object copied as CopyOb copies it, and the list it holds, when it holds one, copied item by
// item into a new list of the same kind.

#include "core/store/zq_list.h"

#include <memory>

template <class T, class List>
T* CopyObWithList(const tzqlist& owner, const T* ob, std::unique_ptr<List> T::*list)
{
    if (!ob)
        return nullptr;
    auto* copy = static_cast<T*>(owner.CopyOb(ob));
    if (const List* items = (ob->*list).get()) {
        copy->*list = std::make_unique<List>();
        for (int i = 0; i < items->Count(); ++i)
            if (TZqOb* item = items->CopyOb(items->GetOb(i)))
                (copy->*list)->AddOb(item);
    }
    return copy;
}
