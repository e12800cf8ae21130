/*
 * Implements a calculation item's type, the split of its name at "|", and how it lays out and
 * draws its lines in the item grid. LayOutLines sets jssCont and RowCout from the wrapped
 * expression. ShowLines draws as many line pairs as RowCout allows, so Display calls the two in
 * that order. The name helpers share barPos to find the split point.
 */
#include "core/model/gg_ob.h"

#include "core/model/item_eval.h"

#include "core/globals/global_var.h"
#include "core/model/lib_codes.h"
#include "core/text/text_helpers.h"
#include "core/text/wrap_text.h"
#include "core/view/grid.h"

#include <algorithm>
#include <vector>

ZQ_DEFINE_CLASS(TGGOb, TZqOb, ZQ_PROP(Part), ZQ_PROP(Jss), ZQ_PROP(Memo), ZQ_PROP(JG), ZQ_PROP(DW), ZQ_PROP(BeRow),
                ZQ_PROP(RowCout), ZQ_PROP(State), ZQ_PROP(jssCont), ZQ_PROP(IsExpand), ZQ_PROP(isEdit),
                ZQ_PROP(DeLb), ZQ_PROP(HzJss), ZQ_PROP(GGType))

TGGOb::~TGGOb() = default;

namespace {

constexpr std::size_t kNoteExcessLimit = 1000000;

// Returns npos when the name has no "|"; otherwise it returns FindSubText's position, which the
// callers use as a byte offset for substr.
std::size_t barPos(const std::string& mc)
{
    // Most names hold no "|" byte at all; only one that does needs the walk over whole characters.
    return mc.find('|') == std::string::npos ? std::string::npos : FindSubText(mc, "|");
}

} // namespace

int TGGOb::GetGgType(int storedFlag) const
{
    // A non-zero flag returns the stored GGType as it is, which is still 0 for an item never
    // refreshed.
    if (storedFlag != 0)
        return GGType;
    // The head test comes first, so an item with a location and no expression is a head even if
    // its name holds "|".
    if (!Part.empty() && Jss.empty())
        return ggHead;
    // Both conditions are needed: Part "" with Mc "1-2|Wall" falls through to ordinary.
    if (Part.empty() && barPos(Mc) == std::string::npos)
        return ggDetail;
    return ggOrdinary;
}

void TGGOb::DoRefGGType()
{
    // Stores only the type computed from this item's own texts; no other item is looked at.
    GGType = GetGgType(0);
}

std::string TGGOb::GetDeCode() const
{
    const std::size_t bar = barPos(Mc);
    // For example, Mc "1-2|Wall" gives "1-2", and Mc "Wall" gives "".
    return bar == std::string::npos ? std::string() : Mc.substr(0, bar);
}

std::string TGGOb::GetGgName() const
{
    const std::size_t bar = barPos(Mc);
    return bar == std::string::npos ? Mc : Mc.substr(bar + 1);
}

bool TGGOb::HasDeCode() const
{
    const std::string code = GetDeCode();
    return !code.empty() && code.find('-') != std::string::npos; // '-' is never a trail byte
}

std::string TGGOb::GetLibCode() const
{
    std::string code = LibCodeOfType(DeLb);
    // The code is dropped when Mc already begins with those two bytes, so it is not shown twice.
    if (!code.empty() && Mc.compare(0, 2, code) == 0)
        code.clear();
    return code;
}

std::string TGGOb::ShownName() const
{
    // The library code goes only in front of a code containing "-"; any other name is Mc
    // unchanged.
    std::string name = GetDeCode().find('-') != std::string::npos ? GetLibCode() : std::string();
    return name + Mc;
}

int TGGOb::LayOutLines()
{
    // A note far longer than its expression can only be damage; wrapping it whole would stall the sheet.
    if (Memo.size() > Jss.size() + kNoteExcessLimit)
        Memo.resize(Jss.size() + 5);
    // Only the expression is counted, so note lines past the expression's line count are never
    // drawn by ShowLines.
    jssCont = static_cast<std::int32_t>(WrapTextList(Jss, CharsPerLine, false).size());
    RowCout = jssCont;
    // For example, 3 lines use 6 rows; no lines still reserve one row pair.
    return std::max(2, 2 * RowCout);
}

void TGGOb::ShowLines(int firstRow, view::Grid& grid) const
{
    const std::vector<std::string> jssLines = WrapTextList(Jss, CharsPerLine, false);
    const std::vector<std::string> memoLines = WrapTextList(Memo, CharsPerLine, true);
    // The min keeps the loop inside jssLines when RowCout was laid out for a longer expression.
    const int lines = std::min(RowCout, static_cast<int>(jssLines.size()));
    const int needed = firstRow + 2 * lines;
    // The grid only grows here and is never shrunk.
    if (grid.rowCount() < needed)
        grid.setRowCount(needed);

    const bool billCode = GetDeCode().size() > 8;
    const TColor textColor = ItemTextColor(State);
    for (int i = 0; i < lines; ++i) {
        const int noteRow = firstRow + 2 * i;
        const int jssRow = noteRow + 1;
        // When there are fewer note lines than expression lines, the remaining note cells are left
        // untouched.
        if (static_cast<std::size_t>(i) < memoLines.size())
            grid.setCell(5, noteRow, memoLines[static_cast<std::size_t>(i)]);
        // Items whose code is longer than eight bytes get their expression rows tinted across
        // every non-fixed column.
        if (billCode)
            for (int col = grid.fixedCols(); col < grid.colCount(); ++col)
                grid.setCellColor(col, jssRow, QdBkClr);
        grid.setCell(5, jssRow, jssLines[static_cast<std::size_t>(i)]);
        grid.setFontColor(5, jssRow, textColor);
    }
}

int TGGOb::Display(int firstRow, view::Grid& grid)
{
    const int used = LayOutLines();
    ShowLines(firstRow, grid);
    return used;
}

int DisplayItem(TGGOb* item, int firstRow, view::Grid& grid)
{
    return item ? item->Display(firstRow, grid) : -1;
}
