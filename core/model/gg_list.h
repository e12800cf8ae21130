#pragma once
// TGGList: the items of one part, and their layout in the item grid (six columns: number, location, name,
// unit, quantity, expression and note lines; row 0 the header, items from row 1 on). The layout state of
// the items holds for the grid filled last as laid out by LayOut or adjusted by RearrangePos; the row lookups
// use it. BeRow and RowCout of a listed item are written by those two (or before the item joins the list): while
// the items' rows rise with their index, a row's owner is found by halving instead of a walk.

#include "core/model/gg_ob.h"
#include "core/store/zq_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace view {
class Grid;
class ProgressBar;
} // namespace view

class TGGList : public tzqlist {
public:
    ~TGGList() override;

    // Nothing out of range.
    TGGOb* GetObject(int index) const;
    // CopyOb of the item (scalar properties only); the caller owns it.
    TGGOb* CopyObject(const TGGOb* item) const;

    // The layout of the items in the grid: the types and head totals refreshed, then every item's rows
    // (BeRow, RowCout, jssCont) one below the other from row 1 on.
    void LayOut();
    // Fills the item grid as the items are laid out (the list and its items stay as they are): every item's
    // lines, its number, location, name, unit and result, the row heights (note rows hidden while the grid's
    // tag is set), and 27 rows at least. The bar shows progress when show is set and is hidden at the end.
    // Nothing without a grid or a bar.
    void ShowLaidOut(view::Grid* grid, view::ProgressBar* bar, bool show) const;
    // LayOut, then ShowLaidOut; nothing without a grid or a bar.
    void DisplayAll(view::Grid* grid, view::ProgressBar* bar, bool show);
    // The first item that owns the grid row; nothing when none does.
    TGGOb* GetObByRow(int row) const;
    // The item's RowCout becomes the number of wrapped lines (one more when the last one is longer than
    // CharsPerLine), jssCont too unless keepCount; every later item moves by twice the change, which is the
    // result (the caller inserts or removes that many row pairs).
    int RearrangePos(const std::vector<std::string>& lines, int index, bool keepCount);
    // The value of the expression variable name ("<" + item name + ">"); a second pass reads full-width
    // operators in the variable as their ASCII forms. False, value untouched, when no item has that name.
    bool FindBl(std::string_view name, double& value) const;
    // The item FindBl takes its value from; none when no item has that name.
    const TGGOb* FindBlItem(std::string_view name) const;
    // Totals of the summary head at the index into its JG and HzJss; its sum (0 for no head there). A sum
    // beyond the range of a double is an error: JG 0 and the state failed (a total that fits clears it).
    double DoTotleHzGG(int index);
    // JG of a summary head of this list := DoTotleHzGG; False for anything else.
    bool DoRefGG(TGGOb* item);
    // Orders the items by their code (the name before "|"): first by the text before the first "-", then by
    // the text up to the second "-", compared as bytes with single-byte letters folded; equal keys keep
    // their order.
    void DefaultSort(bool ascending);
    // Refreshes every item's stored type and the totals of every summary head.
    void DoRefGGType();
    // What DoRefGGType does when only this item changed since the list was last refreshed: its own type
    // and result, the head that totals it, and the stored types after it as far as they change. False,
    // nothing done, when the list does not hold the item.
    bool RefreshTypesOf(const TGGOb* item);
    // The index of the item; -1 when the list does not hold it.
    int IndexOfItem(const TGGOb* item) const;
    // Frees the items that own the given rows (each at most once; the layout as before the call).
    void DeleteByRow(const std::vector<int>& rows);
    // Empties target (dropping its references: free its items first with ClearGgob), then appends a whole
    // copy of each item owning one of the rows, each item at most once.
    void CopyByRow(const std::vector<int>& rows, TGGList& target) const;
    // Frees every item and empties the list.
    void ClearGgob();
    // Collapse mark of an item; with collapseAll every item is marked first.
    void SetExpand(view::Grid& grid, TGGOb* item, bool expanded, bool collapseAll);

private:
    TGGOb* OwnerOfRow(int row, bool fromLast) const;
    // True when every item is a TGGOb and each one's rows lie below the rows of the one before.
    bool RowsRiseWithIndex() const;
    // The last index whose first row (BeRow - 1) is at or above the row; -1 for none. Rows must rise.
    int LastStartingAtOrBefore(long long row) const;
    void RefreshTypesAt(int index);

    // Version() at which the rows were last checked, and what the check found.
    mutable std::uint64_t rowsCheckedAt_ = 0;
    mutable bool rowsRise_ = false;
};

// A part's item list is absent until its first item: these treat an absent list as an empty one.
void DisplayAll(TGGList* list, view::Grid* grid, view::ProgressBar* bar, bool show);
void LayOut(TGGList* list);
void ShowLaidOut(const TGGList* list, view::Grid* grid, view::ProgressBar* bar, bool show);
TGGOb* GetObByRow(const TGGList* list, int row);
