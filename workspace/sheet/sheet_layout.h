#pragma once
// The arithmetic of the item grid's layout, free of any widget: the font sizes and row heights a size name
// gives, how wide a dragged column may become, the editor offsets per font size and the auto-save interval.

#include "core/model/calc_columns.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sheet {

inline constexpr int kGridCols = calccol::Count;
// The totals grid's name column, whose header follows the calculation mode as the item grid's does.
inline constexpr int kTotalsNameCol = 3;
inline constexpr int kDesignRows = 1001;
inline constexpr int kHeaderRowHeight = 22;
inline constexpr int kMinCalcColWidth = 300;

// Header texts of the six columns (code page 936); column 2 reads "项目名称" after SetNameHeaders in item-list mode.
std::string ColumnHeader(int col);
std::string ItemListNameHeader();

struct GridFontChoice {
    int size = 9;            // points
    int jssRowHeight = 21;   // expression rows
    int memoRowHeight = 18;  // note rows
};

// The font size and row heights for a size name of the grid-font combo (code page 936): "默认" or empty, "大",
// "中", "小" from the table, a whole number N from the height the font of size N has on the screen
// (fontPixelHeight(N), its sign ignored). Nothing for any other text, a number below 1 or one no font can
// have (above 1000 points): the settings then stay as they are.
std::optional<GridFontChoice> GridFontFor(const std::string& name, const std::function<int(int size)>& fontPixelHeight);

// The widest a column may be dragged: the search strip's width less the number column and 20 pixels, and
// less the tree's width while the tree is hidden (the grid then stretches over the tree's place).
int ColumnWidthLimit(int searchPanelWidth, int numColWidth, bool treeVisible, int treeWidth);

// Where the expression editor's text sits inside its cell, per font size, from "调整.ini" in the program
// folder (section = the size as decimal text). A missing file, section or key, or an offset beyond
// kMaxEditorOffset pixels either way, gives the defaults.
inline constexpr int kMaxEditorOffset = 50;
struct EditorOffsets {
    int JTop = 1;
    int MTop = 2;
    int JLeft = 3;
    int MLeft = 3;
};
EditorOffsets ReadEditorOffsets(const std::string& appPath, int fontSize);

// The auto-save interval in milliseconds, or nothing when the timer must not run (minutes outside 1..120).
std::optional<int> AutoSaveIntervalMs(int minutes);

// The lines of the quick-help memo "操作手册" (UTF-8, shown as they stand).
const std::vector<std::string>& QuickHelpLines();

} // namespace sheet
