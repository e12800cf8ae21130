#include "workspace/sheet/sheet_document.h"

#include "core/model/gg_list.h"

#include <algorithm>
#include <utility>

namespace sheet {

namespace {

void AddOnce(std::vector<TGGOb*>& items, TGGOb* item)
{
    if (item && std::find(items.begin(), items.end(), item) == items.end())
        items.push_back(item);
}

} // namespace

void SheetDocument::ResultChanged(TGGOb* item)
{
    AddOnce(pending_.results, item);
    if (pending_.live && pending_.live->item == item)
        pending_.live.reset();
    ShowAlone();
}

void SheetDocument::HeldResultChanged(TGGOb* item)
{
    AddOnce(pending_.heldResults, item);
    if (pending_.live && pending_.live->item == item)
        pending_.live.reset();
    ShowAlone();
}

void SheetDocument::StateChanged(TGGOb* item)
{
    AddOnce(pending_.colours, item);
    ShowAlone();
}

void SheetDocument::ResultsChanged()
{
    pending_.resultsInView = true;
    ShowAlone();
}

void SheetDocument::LiveResultChanged(TGGOb* item, long double value)
{
    if (!item)
        return;
    pending_.live = SheetChange::LiveResult{item, value};
    ShowAlone();
}

void SheetDocument::RowsChanged(bool progress)
{
    pending_.rows = true;
    pending_.rowsProgress = pending_.rowsProgress || progress;
    ShowAlone();
}

void SheetDocument::PartShownAnew()
{
    pending_.shownAnew = true;
    ShowAlone();
}

void SheetDocument::EditedRewritten()
{
    pending_.editedRewritten = true;
    ShowAlone();
}

void SheetDocument::ItemRewrapped(SheetChange::Rewrap rewrap)
{
    if (!rewrap.item)
        return;
    pending_.rewraps.push_back(std::move(rewrap));
    ShowAlone();
}

void SheetDocument::ItemCellChanged(TGGOb* item, int col, int row)
{
    if (!item)
        return;
    pending_.itemCells.push_back(SheetChange::ItemCell{item, col, row});
    ShowAlone();
}

void SheetDocument::ItemFound(TGGOb* item)
{
    AddOnce(pending_.found, item);
    ShowAlone();
}

void SheetDocument::RowsNeeded(int rows)
{
    pending_.rowsAtLeast = std::max(pending_.rowsAtLeast, rows);
    ShowAlone();
}

void SheetDocument::RowsEmptied()
{
    pending_.emptied = true;
    ShowAlone();
}

void SheetDocument::TakeAhead(SheetChange& now)
{
    now.emptied = std::exchange(pending_.emptied, false);
    now.rewraps = std::exchange(pending_.rewraps, {});
    now.itemCells = std::exchange(pending_.itemCells, {});
    now.rowsAtLeast = std::exchange(pending_.rowsAtLeast, 0);
}

void SheetDocument::Settle()
{
    if (!pending_.rows && !pending_.editedRewritten && !pending_.ShowsAhead())
        return;
    SheetChange now;
    now.ahead = true;
    now.rows = std::exchange(pending_.rows, false);
    now.rowsProgress = std::exchange(pending_.rowsProgress, false);
    now.shownAnew = std::exchange(pending_.shownAnew, false);
    now.editedRewritten = std::exchange(pending_.editedRewritten, false);
    TakeAhead(now);
    const Guard::Lock telling(telling_);
    for (SheetObserver* observer : observers_)
        observer->SheetChanged(now);
}

void SheetDocument::LaidOut(const TGGList* list) { laidOut_.Take(list); }

bool SheetDocument::RowsShow(const TGGList* list) const { return !laidOut_.Known() || laidOut_.Holds(list); }

void SheetDocument::ShowAlone()
{
    // Inside a command, or while its end is told, the change waits for the end.
    if (depth_ > 0 || telling_.IsLocked())
        return;
    Tell(std::exchange(pending_, SheetChange{}));
}

void SheetDocument::End(bool changedWindow)
{
    // A command the end's own observers run (a widget's signal as the window shows its state) joins that end.
    if (telling_.IsLocked())
        return;
    if (commandEnd_) {
        const Guard::Lock telling(telling_);
        commandEnd_(pending_);
    }
    SheetChange change = std::exchange(pending_, SheetChange{});
    change.commandEnded = true;
    change.windowUnchanged = !changedWindow;
    Tell(change);
}

void SheetDocument::Tell(const SheetChange& change)
{
    const Guard::Lock telling(telling_);
    for (SheetObserver* observer : observers_)
        observer->SheetChanged(change);
    // What the observers changed while they were told (a layout settling the variables it shows) shows too.
    if (!pending_.Empty())
        for (SheetObserver* observer : observers_)
            observer->SheetChanged(std::exchange(pending_, SheetChange{}));
}

} // namespace sheet
