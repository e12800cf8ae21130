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
    if (layout_) {
        const Guard::Lock deriving(telling_);
        try {
            layout_(now);
        } catch (...) {
            Failed(std::current_exception());
        }
    }
    Tell(now);
}

void SheetDocument::ShowPending()
{
    // Outside a command nothing waits; while the observers are told, the end being told shows it.
    if (depth_ == 0 || telling_.IsLocked())
        return;
    DeriveAndTell(true, true);
}

void SheetDocument::LaidOut(const TGGList* list) { laidOut_.Take(list); }

bool SheetDocument::RowsShow(const TGGList* list) const { return !laidOut_.Known() || laidOut_.Holds(list); }

void SheetDocument::ShowAlone()
{
    // Inside a command, or while its end is told, the change waits for the end.
    if (depth_ > 0 || telling_.IsLocked())
        return;
    DeriveAndTell(false, false);
    ReportFailures();
}

void SheetDocument::End(bool changedWindow)
{
    // A command that the end's own observers run (a widget's signal as the window shows its state) gets its
    // own end, after the one being told.
    if (telling_.IsLocked()) {
        followingEnd_ = true;
        followingChangedWindow_ = followingChangedWindow_ || changedWindow;
        return;
    }
    DeriveAndTell(true, changedWindow);
    // Each following end is the end of one more command the observers ran; a window whose every showing runs
    // another would never stop, so the ends that follow are bounded.
    constexpr int kMostFollowingEnds = 16;
    for (int n = 0; n < kMostFollowingEnds && (followingEnd_ || !pending_.Empty()); ++n) {
        const bool ended = std::exchange(followingEnd_, false);
        DeriveAndTell(ended, std::exchange(followingChangedWindow_, false));
    }
    if (followingEnd_ || !pending_.Empty()) {
        followingEnd_ = false;
        pending_ = SheetChange{};
        failures_.emplace_back("the observers kept changing what they were told");
    }
    ReportFailures();
}

void SheetDocument::DeriveAndTell(bool ended, bool changedWindow)
{
    {
        // What the derivation says changed (the variables settled) joins what waits.
        const Guard::Lock deriving(telling_);
        pending_.commandEnded = ended;
        try {
            if (ended && commandEnd_)
                commandEnd_(pending_);
            if (layout_)
                layout_(pending_);
        } catch (...) {
            Failed(std::current_exception());
        }
    }
    SheetChange change = std::exchange(pending_, SheetChange{});
    change.commandEnded = ended;
    change.windowUnchanged = !changedWindow;
    Tell(change);
}

void SheetDocument::Tell(const SheetChange& change)
{
    const Guard::Lock telling(telling_);
    // Each observer is told, whichever of them fails.
    for (SheetObserver* observer : observers_) {
        try {
            observer->SheetChanged(change);
        } catch (...) {
            Failed(std::current_exception());
        }
    }
}

void SheetDocument::Failed(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        failures_.emplace_back(e.what());
    } catch (...) {
        failures_.emplace_back();
    }
}

void SheetDocument::ReportFailures()
{
    if (depth_ > 0 || telling_.IsLocked())
        return;
    for (std::string& what : std::exchange(failures_, {})) {
        if (!report_)
            continue;
        try {
            report_(what);
        } catch (...) {
            // The report itself failed: nothing is left to tell it to.
        }
    }
}

} // namespace sheet
