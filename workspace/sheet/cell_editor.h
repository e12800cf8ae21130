#pragma once
// What the window shows of one in-place editor of the item grid, held without a widget: the sheet's logic
// moves and fills these, and the window copies them onto its edit controls once per user action. Texts are
// code page 936 and the caret counts bytes of that text.

#include "core/globals/global_var.h"

#include <string>

namespace sheet {

// The three editors: the name cell (GgEdt), the expression and note cells (JssEdt), the location cell (BuWeiEdt).
enum class EditorId { Gg, Jss, BuWei };

struct CellRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct CellEditor {
    bool visible = false;
    std::string text;
    int caret = 0;        // bytes into text
    int selLength = 0;    // bytes selected after the caret
    bool modified = false;
    int tag = 0;          // the grid row the editor was placed on
    CellRect bounds;      // in the grid's cell coordinates
    TColor color = 0;     // background
    TColor fontColor = 0;
    int adjustTop = 1;
    int adjustLeft = 3;
};

} // namespace sheet
