#pragma once
// THZList: the totals rows of a part, and how they fill the totals grid (seven columns: number, library
// type, quota number, name, quantity, unit, location; row 0 the header; row k + 1 shows totals row k and
// carries it as the row's object).

#include "core/model/hz_ob.h"
#include "core/store/zq_list.h"

namespace view {
class Grid;
}

class THZList : public tzqlist {
public:
    ~THZList() override;

    // Nothing out of range.
    THZOb* GetObject(int index) const;
    // CopyOb of the row; the caller owns it.
    THZOb* CopyObject(const THZOb* row) const;
    // In quota-direct mode a number stored with its library code in front loses that code here (the grid
    // shows the code again in front of any number with "-").
    void DisplayHZL(view::Grid& grid);
};
