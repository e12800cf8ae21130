#include "grab_windows.h"

#include "core/text/cp936.h"
#include "platform/fonts.h"
#include "platform/grid_find_dialog.h"
#include "platform/string_grid.h"
#include "support/fake_prompts.h"

#include <QScrollBar>

using cp936::gbk;

namespace {

std::unique_ptr<QWidget> stringGrid()
{
    auto grid = std::make_unique<platform::TStringGrid>();
    grid->setFont(platform::MapFont({gbk("宋体"), 10}));
    view::GridModel& g = grid->grid();
    g.setColCount(6);
    g.setRowCount(8);
    const char* headers[] = {"序号", "部位", "定额编号/定额名称", "单位", "数量", "计算式"};
    const int widths[] = {38, 63, 200, 40, 81, 300};
    for (int c = 0; c < 6; ++c) {
        g.setCell(c, 0, gbk(headers[c]));
        g.setColWidth(c, widths[c]);
    }
    g.setCell(0, 2, "1");
    g.setCell(2, 2, gbk("TJ1-1|人工挖土方"));
    g.setCell(3, 2, gbk("立方米"));
    g.setCell(4, 2, "12.50");
    g.setCell(5, 1, gbk("基础土方"));
    g.setCell(5, 2, gbk("２.５×５"));
    g.setFontColor(5, 2, 0x00008000);
    for (int r = 1; r < 8; r += 2)
        for (int c = 1; c < 6; ++c)
            g.setCellColor(c, r, 0x00E0FFFF);
    g.setCurrentCell(5, 2);
    grid->horizontalScrollBar()->setValue(0);
    return grid;
}

std::unique_ptr<QWidget> findDialog()
{
    static testing_support::FakePrompts prompts;
    return std::make_unique<platform::TGridFindDialog>(prompts);
}

const GrabWindowRegistration platformWindows{
    {"string-grid", stringGrid},
    {"find-dialog", findDialog},
};

} // namespace
