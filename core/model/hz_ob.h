#pragma once
// THZOb: one totals row of a part (built and merged by the totals page).

#include "core/store/zq_ob.h"

#include <string>

class THZOb : public TZqOb {
    ZQ_CLASS(THZOb)
public:
    ~THZOb() override;

    std::string GG;   // item name (item-list mode)
    std::string BW;   // location
    std::string DEMC; // quota name
    std::string DEBH; // quota number
    double SL = 0;    // quantity
    std::string DW;   // unit
    std::string DELB; // library type

    // Not stored (it is no property of the class): set by a merge whose summed quantity does not fit a
    // double, whose row then holds 0. A row built, copied or loaded again is without it.
    bool SumFailed = false;
};
