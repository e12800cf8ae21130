#pragma once
// TPartOb: one part of a project, its items and its totals rows.

#include "core/model/gg_cmd.h"
#include "core/model/gg_list.h"
#include "core/model/hz_list.h"
#include "core/store/zq_ob.h"

#include <memory>
#include <vector>

class TPartOb : public TZqOb {
    ZQ_CLASS(TPartOb)
public:
    ~TPartOb() override;

    bool IsRefer = false;            // the reference part: its items are variables of expressions
    std::unique_ptr<TGGList> GGList; // absent until the first item
    std::unique_ptr<THZList> HZList; // absent until totals are first built

    TGGList* GetGgList() const { return GGList.get(); }
    THZList* GetHZList() const { return HZList.get(); }
    // Appends its items (references) to the list.
    void PutToList(std::vector<TGGOb*>& list) const;
    // Calls proc for every item in order until a call leaves cmd.Stop set. The count is taken when the walk
    // starts; items the callback removed are skipped.
    void DoOPrGGOB(const TGGOprProc& proc, TGGCMD& cmd);
};

// Nothing for no part.
TGGList* GetGgList(const TPartOb* part);
THZList* GetHZList(const TPartOb* part);
