/*
 * Registers TDEOb's six quota properties and gives TDEList typed access by index, copies through
 * CopyOb, and a front-to-back search by quota number.
 */
#include "core/model/de_list.h"

ZQ_DEFINE_CLASS(TDEOb, TZqOb, ZQ_PROP(DEMC), ZQ_PROP(DEBH), ZQ_PROP(DW), ZQ_PROP(DELB), ZQ_PROP(Sx), ZQ_PROP(PYM))

TDEOb::~TDEOb() = default;
TDEList::~TDEList() = default;

TDEOb* TDEList::GetObject(int index) const
{
    return index >= 0 ? GetObAs<TDEOb>(index) : nullptr;
}

TDEOb* TDEList::CopyObject(const TDEOb* quota) const
{
    return static_cast<TDEOb*>(CopyOb(quota));
}

TDEOb* TDEList::FindbyDeBh(std::string_view number) const
{
    for (int i = 0; i < Count(); ++i) {
        TDEOb* quota = GetObAs<TDEOb>(i);
        // Compares bytes exactly, so "1-23" and "1-23 " differ.
        if (quota && quota->DEBH == number)
            return quota;
    }
    return nullptr;
}
