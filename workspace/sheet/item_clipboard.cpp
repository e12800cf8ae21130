/*
 * Keeps the sheet's copied items and part in the shared sheet state and puts text on the system
 * clipboard. Create must run before copyspdClick, which empties and refills the copied list;
 * Release frees both.
 */
#include "workspace/sheet/item_clipboard.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/grid_input.h"
#include "workspace/sheet/item_messages.h"

#include "core/globals/global_var.h"
#include "core/globals/platform_hooks.h"
#include "core/model/model.h"
#include "core/text/number_format.h"

#include <algorithm>

namespace sheet {

void ItemClipboard::Create() { S.CopiedItems = std::make_unique<TGGList>(); }

void ItemClipboard::Release()
{
    S.CopiedItems = nullptr;
    S.CopiedPart = nullptr;
}

std::vector<int> ItemClipboard::GetSelectedRows() const
{
    std::vector<int> rows;
    // The header row and rows beyond the grid are dropped.
    for (int row : grid_.selectedRows())
        if (row >= 1 && row < grid_.rowCount())
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool ItemClipboard::copyspdClick()
{
    cells_.HideCellEditors();
    if (!S.CurPart) {
        ShowRefusal(prompts_, msg::NoPart);
        return false;
    }
    S.CopiedItems->ClearGgob();
    if (const TGGList* list = S.CurList())
        list->CopyByRow(GetSelectedRows(), *S.CopiedItems);
    return true;
}

// Zero before Create and after Release.
int ItemClipboard::CopiedCount() const { return S.CopiedItems ? S.CopiedItems->Count() : 0; }

TGGOb* ItemClipboard::SingleCopiedItem() const { return CopiedCount() == 1 ? S.CopiedItems->GetObject(0) : nullptr; }

void ItemClipboard::CopyPart(const TPartOb* part)
{
    S.CopiedPart = std::unique_ptr<TPartOb>(CurAppList->CopyObject(part));
    S.CopiedPart->IsRefer = false;
}

void ItemClipboard::pmJgCopyClick()
{
    if (E.Item())
        CopyTextToClipboard(numtext::FloatToStr(E.Item()->JG));
}

void ItemClipboard::CopyBlockRows(bool expressionRows, bool ctrlHeld)
{
    const view::GridRect r = grid_.selection();
    std::string text;
    // Expression rows are the even rows and note rows the odd ones; cells are read column by
    // column, so columns 2 to 3 and rows 3 to 6 for expressions give (2,4), (2,6), (3,4), (3,6).
    const int wantOdd = expressionRows ? 0 : 1;
    for (int col = std::max(0, r.left); col <= r.right && col < grid_.colCount(); ++col)
        for (int row = std::max(0, r.top); row <= r.bottom && row < grid_.rowCount(); ++row)
            if (row % 2 == wantOdd)
                text += grid_.cell(col, row);
    CopyTextToClipboard(text);
    if (!ctrlHeld)
        input_.EndBlockMode();
}

} // namespace sheet
