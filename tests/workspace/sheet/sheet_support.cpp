/*
 * Gives each sheet test a program folder of its own under the temporary directory, with fixed
 * column widths, colours and result format, and a controller over the fixture's grid, tree,
 * prompts and view with the three editor controls attached. It also steps the grid after a key as
 * the grid itself would.
 */
#include "sheet_support.h"

#include "core/globals/global_var.h"
#include "core/view/virtual_keys.h"

#include <unistd.h>

namespace sheet_test {

void SheetFixture::SetUp()
{
    ResetGlobals();
    folder = std::filesystem::temp_directory_path() /
             ("sheet_test_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "工程文件");
    SetAppPath(folder.string());
    NumColWidth = 38;
    PartColWidth = 63;
    TypeColWidth = 284;
    UnitColWidth = 40;
    SLColWidth = 81;
    CalcColWidth = 350;
    CalcBKClr = 0x00FFFFFF;
    MemoBKClr = 0x00E0FFFF;
    QdBkClr = 0x00FFE0E0;
    DefClr = 0x00000000;
    RightClr = 0x00008000;
    ErrorClr = 0x000000FF;
    ResFormat = "%0.2f";
    c = std::make_unique<sheet::TSheetController>(grid, tree, prompts, fakeView);
    for (sheet::EditorId id : {sheet::EditorId::Gg, sheet::EditorId::Jss, sheet::EditorId::BuWei})
        c->Cells().AttachControl(id, &Control(id));
}

void SheetFixture::TearDown()
{
    // The controller goes before the globals are reset and the folder removed.
    c.reset();
    ResetGlobals();
    std::filesystem::remove_all(folder);
}

void SheetFixture::GridKey(int key)
{
    int k = key;
    if (grid.events().OnKeyDown)
        grid.events().OnKeyDown(k, 0);
    // A key handler that clears k to 0 has taken the key, and then the grid does not move.
    if (k == 0)
        return;
    const int step = key == vk::Down ? 1 : key == vk::Up ? -1 : 0;
    if (step == 0)
        return;
    int row = grid.row() + step;
    // Hidden rows (height 0) are skipped: Down from row 3 past rows 4 and 5 at height 0 lands on
    // row 6. Past the fixed rows or the last row, the row stays put.
    while (row >= grid.fixedRows() && row < grid.rowCount() && grid.rowHeight(row) == 0)
        row += step;
    if (row >= grid.fixedRows() && row < grid.rowCount())
        grid.setRow(row);
}

} // namespace sheet_test
