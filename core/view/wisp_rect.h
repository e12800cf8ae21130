#pragma once
// Where the in-place edit control draws its one text line: at the top, centre or bottom of the box, shifted
// by a few pixels, so that the typed text sits where the grid draws the cell's text. All sums are checked;
// an overflow throws std::overflow_error("Integer overflow").

namespace wisp {

enum class TTextLayout { tlTop, tlCenter, tlBottom };

struct TRectI {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TRectI&, const TRectI&) = default;
};

struct TEditRectInput {
    TRectI Client;         // the client rectangle of the box
    int Height = 0;        // the box's whole height, border included
    int LineHeight = 0;    // height of one line of the font
    TTextLayout Layout = TTextLayout::tlTop;
    bool BorderSingle = false;
    bool Ctl3D = true;
    int ADJustLeft = 0;
    int ADJustTop = 0;
};

// Pixels the border takes: none without a border, 8 for a raised one, 6 for a flat one.
int BorderAllowance(bool BorderSingle, bool Ctl3D);

// The formatting rectangle: left and top moved, right and bottom those of the client rectangle.
TRectI EditRect(const TEditRectInput& In);

} // namespace wisp
