/*
 * Builds platform-layer widgets for the grab tool: the item grid at two font sizes and scrolled
 * sideways, a file-open dialog set from a spec, a narrow message box and the grid find dialog. The
 * grid is filled directly through its GridModel, so no project or program folder is needed.
 */
#include "grab_windows.h"

#include "core/text/cp936.h"
#include "platform/fonts.h"
#include "platform/grid_find_dialog.h"
#include "platform/qt_prompts.h"
#include "platform/string_grid.h"
#include "platform/translations.h"
#include "support/fake_prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>

using cp936::gbk;

namespace {

std::unique_ptr<platform::TStringGrid> itemGrid(int fontSize, int rowHeight, int noteHeight)
{
    auto grid = std::make_unique<platform::TStringGrid>();
    grid->setFont(platform::MapFont({gbk("宋体"), fontSize}));
    view::GridModel& g = grid->grid();
    g.setColCount(6);
    g.setRowCount(8);
    // Row 0 holds the headers; widths are set column by column.
    const char* headers[] = {"序号", "部位", "定额编号/定额名称", "单位", "数量", "计算式"};
    const int widths[] = {38, 63, 200, 40, 81, 300};
    for (int c = 0; c < 6; ++c) {
        g.setCell(c, 0, gbk(headers[c]));
        g.setColWidth(c, widths[c]);
    }
    // setCell takes column then row. Row 2 holds one item (number, code|name, unit, quantity),
    // with the part in column 5 row 1 and its expression in column 5 row 2.
    g.setCell(0, 2, "1");
    g.setCell(2, 2, gbk("TJ1-1|人工挖土方"));
    g.setCell(3, 2, gbk("立方米"));
    g.setCell(4, 2, "12.50");
    g.setCell(5, 1, gbk("基础土方"));
    g.setCell(5, 2, gbk("２.５×５"));
    g.setFontColor(5, 2, 0x00008000);
    // Odd rows 1, 3, 5 and 7 get a background colour in columns 1 to 5; column 0 keeps its own.
    for (int r = 1; r < 8; r += 2)
        for (int c = 1; c < 6; ++c)
            g.setCellColor(c, r, 0x00E0FFFF);
    // Odd rows take noteHeight, even rows rowHeight. For itemGrid(10, 21, 18), rows 1, 3, 5 and 7
    // are 18 high and rows 2, 4 and 6 are 21; row 0 is then set to 22.
    for (int r = 1; r < 8; ++r)
        g.setRowHeight(r, r % 2 ? noteHeight : rowHeight);
    g.setRowHeight(0, 22);
    // The current cell is the expression cell.
    g.setCurrentCell(5, 2);
    // Starts at the left edge.
    grid->horizontalScrollBar()->setValue(0);
    return grid;
}

std::unique_ptr<QWidget> stringGrid() { return itemGrid(10, 21, 18); }

// The grid font "大" of the tool bar: its row heights, the header row as the program sets it.
std::unique_ptr<QWidget> stringGridLargeFont() { return itemGrid(18, 35, 28); }

// Scrolled sideways to its right end: the fixed first column stays.
std::unique_ptr<QWidget> stringGridScrolled()
{
    auto grid = itemGrid(10, 21, 18);
    platform::TStringGrid* g = grid.get();
    // Deferred to the event loop, so it runs during grabOne's processEvents after resize and show,
    // when the maximum matches the final width.
    QTimer::singleShot(0, g, [g] { g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum()); });
    return grid;
}

std::unique_ptr<QWidget> openFileDialog()
{
    platform::InstallQtTranslations(*QCoreApplication::instance());
    auto dialog = std::make_unique<QFileDialog>();
    ports::FileDialogSpec spec;
    spec.title = gbk("打开工程量文件");
    // Pairs of description and pattern separated by "|".
    spec.filter = gbk("工程量文件(*.vmk)|*.vmk|所有文件|*.*");
    spec.initialDir = QDir::tempPath().toStdString();
    platform::SetUpFileDialog(*dialog, spec, false);
    return dialog;
}

std::unique_ptr<QWidget> narrowMessageBox()
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QStringLiteral("禾岚提示"));
    box->setText(QStringLiteral("完成"));
    box->setIcon(QMessageBox::Information);
    box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    platform::FitCaption(*box);
    return box;
}

std::unique_ptr<QWidget> findDialog()
{
    // Static so the prompts outlive the dialog.
    static testing_support::FakePrompts prompts;
    return std::make_unique<platform::TGridFindDialog>(prompts);
}

// Each name is what grab takes on its command line.
const GrabWindowRegistration platformWindows{
    {"string-grid", stringGrid},
    {"string-grid-large-font", stringGridLargeFont},
    {"string-grid-scrolled", stringGridScrolled},
    {"open-file-dialog", openFileDialog},
    {"message-box-narrow", narrowMessageBox},
    {"find-dialog", findDialog},
};

} // namespace
