#pragma once
// Where the sheet learns that a variable may have changed, and the project's index of the items naming
// variables (TVariableIndex, beside the project) does what that takes: the reference part settles when it
// changed, the part shown when a variable it names changed, and every other part waits until the whole
// project is read (totals, reports, exports, saving) or it is shown.

#include "core/model/variable_settle.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TGGOb;
class TPartOb;

namespace sheet {

struct SheetState;
class SheetEvaluator;

// After anything that may have changed a variable: the reference part and the part shown (the current part)
// settled. The items of the current part whose result or state changed.
std::vector<TGGOb*> SettleForShownPart(const SheetState& state, SheetEvaluator& evaluator);
// Moves on each time the reference part settled anew: what read the variables at another value of it may
// read them differently now.
std::uint64_t VariablesGeneration();
// Before what reads the whole project: every part settled.
void SettleWholeProject(const SheetState& state, SheetEvaluator& evaluator);
// Everything evaluated again at the next settling: a project shown anew, or every item recalculated.
void ForgetSettledVariables();
// The current part's item was stored with its expression and evaluated.
void VariableUserStored(const SheetState& state, TGGOb* item);
// What the commands wrote into the project's items, for the end of the command (TProjectChanges): an item
// of the part, or items of any part.
void RecordItemsChanged(const TPartOb* part);
void RecordAnyItemsChanged();
// The evaluator's variable event: the value of the reference part's variable, unless none has that name or
// it is a cycle.
bool ReadVariable(const SheetState& state, std::string_view name, long double& value);

} // namespace sheet
