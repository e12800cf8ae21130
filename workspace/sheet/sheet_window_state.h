#pragma once
// What the window around the calculation sheet shows besides the grid and its editors: the parts tree's
// menu, the timers, the pages, the panes shown or hidden, the caption and the unit choices. The sheet's
// logic decides them and the window shows them; the item being edited and the editors live in SheetState.
// One instance per sheet, owned by TSheetController; only the parts that decide one of these hold it.

#include <string>
#include <vector>

namespace sheet {

// Entries of the parts tree's menu that follow the selected node.
struct TreeMenuState {
    bool rename = false;    // "重命名"
    bool setRefer = false;  // "设为引用分部"
    bool addPart = true;    // "增加分部"
    bool insertPart = false;
    bool deletePart = false;
    bool copyPart = false;
    bool pastePart = false;
};

struct TimerState {
    bool enabled = false;
    int intervalMs = 0;
};

enum class SheetPage { Items = 0, Totals = 1 };

struct SheetWindowState {
    TreeMenuState TreeMenu;
    TimerState AutoSaveTimer{false, 5000};
    TimerState FocusTimer{false, 1};
    bool WindowEnabled = true;
    bool ItemTabVisible = true;
    SheetPage ActivePage = SheetPage::Items;
    bool TreeVisible = true;        // "显示/隐藏分项工程列表" checked
    bool QuotaPaneVisible = true;   // "显示/隐藏定额导航" checked
    bool MaxInput = false;          // "最大化输入"
    bool ShowMemoRows = true;       // "显示说明行"
    std::string Caption;            // code page 936
    std::string ModeStatusText;     // panel 2 of the main window's status bar
    std::vector<std::string> UnitChoices;
};

} // namespace sheet
