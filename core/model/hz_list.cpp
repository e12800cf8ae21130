/*
 * Fills the totals grid from a part's rows. DisplayHZL clears every row below the header, sizes
 * the grid to Count() + 1, and writes each row into its own grid row. In quota-direct mode it also
 * edits the stored DEBH, taking the library code out the way DropLibCode does, before showing it.
 */
#include "core/model/hz_list.h"

#include "core/globals/global_var.h"
#include "core/model/hz_rows.h"
#include "core/text/res_format.h"
#include "core/text/text_helpers.h"
#include "core/view/grid.h"

#include <string>

THZList::~THZList() = default;

THZOb* THZList::GetObject(int index) const
{
    // A negative index returns null without calling GetObAs.
    return index >= 0 ? GetObAs<THZOb>(index) : nullptr;
}

THZOb* THZList::CopyObject(const THZOb* row) const
{
    return static_cast<THZOb*>(CopyOb(row));
}

void THZList::DisplayHZL(view::Grid& grid)
{
    view::UpdateScope update(grid);
    // Row 0, the header, is kept.
    if (grid.rowCount() > 1)
        grid.clearRows(1, grid.rowCount() - 1);
    grid.setRowCount(Count() + 1);
    const std::string resFormat = ResFormat;
    for (int k = 0; k < Count(); ++k) {
        THZOb* row = GetObject(k);
        if (!row)
            continue;
        const int r = k + 1;
        grid.setRowObject(r, row);
        grid.setCell(0, r, std::to_string(k + 1));
        grid.setCell(1, r, row->DELB);
        // With IsZtde set, the library code is first taken out of the stored number, then shown
        // again in front only of a number containing "-".
        if (IsZtde) {
            const std::string code = HzLibCode(*row);
            if (!code.empty()) {
                const std::size_t at = FindSubText(row->DEBH, code);
                if (at != std::string::npos)
                    row->DEBH.erase(at, code.size());
            }
            std::string shown = row->DEBH.find('-') != std::string::npos ? code : std::string();
            shown.append(row->DEBH);
            grid.setCell(2, r, std::move(shown));
            grid.setCell(3, r, row->DEMC);
        } else {
            grid.setCell(3, r, row->GG);
        }
        grid.setCell(4, r, numtext::FormatResValue(resFormat, row->SL));
        grid.setCell(5, r, row->DW);
        grid.setCell(6, r, row->BW);
    }
}
