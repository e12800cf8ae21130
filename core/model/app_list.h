#pragma once
// TAppList: one project, its parts in order and its attribute object; its files carry the version "1.3".

#include "core/model/app_attob.h"
#include "core/model/gg_cmd.h"
#include "core/model/part_ob.h"
#include "core/model/project_changes.h"
#include "core/model/variable_index.h"
#include "core/store/zq_list.h"

#include <vector>

class TAppList : public tzqlist {
public:
    TAppList();
    ~TAppList() override;

    TAppAttob* GetAttOb() const;
    // Nothing out of range.
    TPartOb* GetObject(int index) const;
    // A new part with the part's own properties and CopyOb copies of its items in a new item list (none when
    // the part has none); no totals list. The caller owns it.
    TPartOb* CopyObject(const TPartOb* part) const;
    // Calls proc for every item of every part, in order, until a call leaves cmd.Stop set.
    void DoOPrGGOB(const TGGOprProc& proc, TGGCMD& cmd);
    // Appends every item of every part (references) to the list.
    void PutToList(std::vector<TGGOb*>& list) const;

    // Its items naming variables, and what a change of a variable leaves to evaluate.
    TVariableIndex& Variables() { return variables_; }
    // What the commands changed in its items since what is derived from them was last brought up to date.
    TProjectChanges& Changes() { return changes_; }

private:
    TVariableIndex variables_;
    TProjectChanges changes_;
};

// Nothing for no project.
TAppAttob* GetAttOb(const TAppList* list);
