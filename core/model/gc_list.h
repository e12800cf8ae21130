#pragma once
// The project ledger ("工程文件/GcList.bin"): its entries, most recently opened or added first.

#include "core/store/zq_list.h"
#include "core/store/zq_ob.h"

#include <string_view>

// One ledger entry: Mc is the project's name and its file's name in the project folder.
class TGcOb : public TZqOb {
    ZQ_CLASS(TGcOb)
public:
    ~TGcOb() override;

    double CreDate = 0; // when the project was created or imported (date with time of day)
};

class TGcList : public tzqlist {
public:
    ~TGcList() override;

    // The first entry named so, single-byte letters compared without case (two different Chinese names
    // never match). When none is and create is set, a new entry of that name is appended and returned
    // (its CreDate is the caller's to set).
    TGcOb* FindGc(std::string_view name, bool create);
    // Nothing out of range.
    TGcOb* GetObject(int index) const;
};
