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

void SheetDocument::FormatChanged()
{
    pending_.formatChanged = true;
    ShowAlone();
}

void SheetDocument::Settle()
{
    if (!pending_.rows && !pending_.editedRewritten)
        return;
    SheetChange now;
    now.ahead = true;
    now.rows = std::exchange(pending_.rows, false);
    now.rowsProgress = std::exchange(pending_.rowsProgress, false);
    now.shownAnew = std::exchange(pending_.shownAnew, false);
    now.editedRewritten = std::exchange(pending_.editedRewritten, false);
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
