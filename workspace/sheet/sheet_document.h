#pragma once
// The project's items as the sheet's views follow them. A command changes the items and says here what it
// changed that shows: an item's result or state, the current part's rows, the texts of the item being edited
// rewritten, its rows as it is re-wrapped while typed, a cell of an item's first row. When the outermost command ends, everything derived from the items is brought up to date first
// (the command's end: variables, types and head totals, then the rows' layout, which may add to what shows),
// and only then are the observers told once, in the order they were added: the item grid, the item being
// edited, the window. Observers show; they change neither the items nor what is derived from them, so the
// order they are told in changes nothing they show. A change said outside any command is shown at once, as a
// change of its own that ends no command (the window is not told).
//
// A command's end never throws: what fails in a step run by Command, in the end or in an observer is reported
// through the failure report once the observers were told, and the next command starts afresh.
//
// The items named are the current part's, or items joining it in the same command. They are only compared
// until the grid shows them: an item named here and freed before the end is not followed (the observer that
// shows it keeps to the items the current part holds, which takes a look at the list only when it changed).

#include "workspace/sheet/guard.h"

#include "core/model/list_mark.h"
#include "core/model/project_changes.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TGGOb;
class TGGList;

namespace sheet {

// What one transaction changed that shows.
struct SheetChange {
    bool rows = false;              // the current part is laid out anew (rows, texts, results, colours)
    bool rowsProgress = false;      //   with the progress bar moving
    std::vector<TGGOb*> results;    // items whose quantity cell shows their result, unless being edited
    std::vector<TGGOb*> heldResults; // items whose quantity cell shows their result, edited or not
    std::vector<TGGOb*> colours;    // items whose expression lines take the colour of their state
    bool resultsInView = false;     // every item in view shows its result
    struct LiveResult {
        TGGOb* item;
        long double value;
    };
    std::optional<LiveResult> live; // the expression being typed, evaluated as it stands ("动态更新")
    bool editedRewritten = false;   // the item being edited reads its texts again
    // The item being edited, its lines wrapped anew as it is typed: `lineDelta` expression lines (a note row
    // and an expression row each) added at `rowBelow`, the first row below the item as it stood, or taken away
    // just above it; then the item's rows show the lines. In the order they came, each on the rows the one
    // before left.
    struct Rewrap {
        TGGOb* item;
        int rowBelow;
        int lineDelta;
        std::vector<std::string> expression; // the line each expression row shows, one per row of the item
        std::vector<std::string> note;
    };
    std::vector<Rewrap> rewraps;
    // A cell of an item's first row (location, name or unit) shows what the item holds now.
    struct ItemCell {
        TGGOb* item;
        int col;
        int row;
    };
    std::vector<ItemCell> itemCells;
    std::vector<TGGOb*> found;      // items a search found: their number cell in the colour of a find
    int rowsAtLeast = 0;            // the grid holds at least so many rows (a row for the next item's name)
    bool emptied = false;           // no part shows: the rows below the header hold nothing (before any layout)
    bool shownAnew = false;         // the part shown anew as the user refreshes it: block selection ends
    bool formatChanged = false;     // the result format changed: every number shown takes it
    bool commandEnded = false;      // the end of a command, not a change shown on its own
    bool ahead = false;             // told ahead of the end (Settle): the layout and reload asked so far
    // At a command's end: what it changed in the project's items, and the items of the part shown whose result
    // or state the variables changed as they settled.
    TProjectChanges::Record items;
    std::vector<TGGOb*> settled;
    bool windowUnchanged = false;   // the command changed nothing the window shows (a key the control kept)

    bool Empty() const
    {
        return !rows && results.empty() && heldResults.empty() && colours.empty() && !resultsInView && !live && !editedRewritten && !shownAnew &&
               !formatChanged && !ShowsAhead() && found.empty();
    }
    // Something a step reads from the rows before the command ends: told ahead by Settle.
    bool ShowsAhead() const { return !rewraps.empty() || !itemCells.empty() || rowsAtLeast > 0 || emptied;
    }
};

class SheetObserver {
public:
    virtual void SheetChanged(const SheetChange& change) = 0;

protected:
    ~SheetObserver() = default;
};

class SheetDocument {
public:
    SheetDocument() = default;
    SheetDocument(const SheetDocument&) = delete;
    SheetDocument& operator=(const SheetDocument&) = delete;

    // One command, or a step inside one: the observers are told when the outermost ends, also when a step
    // throws (the step's exception goes on to the caller; what fails in the end is reported).
    class Transaction {
    public:
        explicit Transaction(SheetDocument& document) : document_(document) { ++document_.depth_; }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction()
        {
            if (--document_.depth_ == 0)
                document_.End(changedWindow_);
        }
        // The command changed nothing the window shows (a key left to the edit control).
        void ChangedNothing() { changedWindow_ = false; }

    private:
        SheetDocument& document_;
        bool changedWindow_ = true;
    };

    // Runs a command: the step, then its end. The outermost command catches what the step throws and reports
    // it once its end was told; a command inside another is a step of it, and what it throws goes to it.
    template <class Step>
    void Command(Step&& step)
    {
        Transaction command(*this);
        if (depth_ > 1) {
            step();
            return;
        }
        try {
            step();
        } catch (...) {
            Failed(std::current_exception());
        }
    }

    // Told in the order they were added.
    void AddObserver(SheetObserver& observer) { observers_.push_back(&observer); }
    // An observer that goes before the document is told no more.
    void RemoveObserver(SheetObserver& observer) { std::erase(observers_, &observer); }
    // The observers, in the order they are told.
    const std::vector<SheetObserver*>& Observers() const { return observers_; }
    // What is derived from the items, brought up to date at the end of a command before anything is shown; it
    // fills in the change's `items` and `settled`.
    void SetCommandEnd(std::function<void(SheetChange&)> end) { commandEnd_ = std::move(end); }
    // The rows' layout, derived before any observer is told of a change: at a command's end after the
    // command's end above, ahead of it (Settle), and for a change shown on its own. It lays the rows out when
    // the change asks for it, and may ask for it (a part whose rows show another list).
    void SetLayout(std::function<void(SheetChange&)> layout) { layout_ = std::move(layout); }
    // Told what a command, its end or an observer failed at ("what" of the exception), after the end was told.
    void SetFailureReport(std::function<void(const std::string& what)> report) { report_ = std::move(report); }

    bool InTransaction() const { return depth_ > 0; }

    // ---- what a command changed
    // The item's quantity cell shows its result; the item being edited keeps what it shows.
    void ResultChanged(TGGOb* item);
    // The item's quantity cell shows its result, also while it is being edited (an item left or emptied).
    void HeldResultChanged(TGGOb* item);
    void StateChanged(TGGOb* item);
    void ResultsChanged();
    // The item's quantity cell shows `value` (the expression being typed, as it stands) until its result shows.
    void LiveResultChanged(TGGOb* item, long double value);
    // The current part's rows are to be laid out anew: another part, items added, removed or moved, a type or
    // a head's total that shows in more than the item's own cells, the columns resized.
    void RowsChanged(bool progress);
    // The current part shown anew as on the user's refresh: block selection ends.
    void PartShownAnew();
    // The items were rewritten under the item being edited: it reads its texts again.
    void EditedRewritten();
    // The result format changed (the layout's settings): the numbers shown are written again in it.
    void FormatChanged();
    // The item being edited was wrapped anew as it is typed (its rows and lines, as SheetChange::Rewrap says).
    void ItemRewrapped(SheetChange::Rewrap rewrap);
    // A cell of an item's first row (location, name or unit) shows what the item holds.
    void ItemCellChanged(TGGOb* item, int col, int row);
    // The item was found by a search: its number shows it.
    void ItemFound(TGGOb* item);
    // The grid holds at least `rows` rows, for an editor below the last item.
    void RowsNeeded(int rows);
    // No part shows any more (the part shown was freed): nothing of its items stays in the rows.
    void RowsEmptied();

    // For a step that reads the rows (an item's row) or the texts of the item being edited before the command
    // ends: the layout and the reload the command asked for so far are derived and told now, once; the rest
    // waits.
    void Settle();
    // Before a prompt inside a command: everything the command changed so far is derived and told now, as at
    // its end (the window shows its state too); the command goes on and its end tells the rest.
    void ShowPending();
    // The part was laid out (by the layout): `list` as it is now is what the rows show.
    void LaidOut(const TGGList* list);
    // The rows no longer show `list` as it is: a part laid out anew, or another list, is laid out at the end.
    bool RowsShow(const TGGList* list) const;

private:
    void End(bool changedWindow);
    // Derives what the change waiting needs and tells it; a command's end when `ended`.
    void DeriveAndTell(bool ended, bool changedWindow);
    void ShowAlone();
    void Tell(const SheetChange& change);
    void Failed(std::exception_ptr failure);
    void ReportFailures();
    // What Settle tells ahead of the end besides the layout and the reload.
    void TakeAhead(SheetChange& now);

    std::vector<SheetObserver*> observers_;
    std::function<void(SheetChange&)> commandEnd_;
    std::function<void(SheetChange&)> layout_;
    std::function<void(const std::string&)> report_;
    SheetChange pending_;
    int depth_ = 0;
    Guard telling_; // locked while what is derived is brought up to date and while observers are told
    // A command that observers ran while they were told: its own end follows the one being told.
    bool followingEnd_ = false;
    bool followingChangedWindow_ = false;
    std::vector<std::string> failures_; // what failed, reported once the outermost end was told
    ListMark laidOut_; // the list the rows show, as it was laid out
};

} // namespace sheet
