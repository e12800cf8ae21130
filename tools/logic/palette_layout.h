#pragma once
// Where the palette's character buttons go: rows from the top left corner of the panel, each button as wide as
// its text plus a padding, 20 pixels high, buttons of a row touching; a button that would pass the panel's
// right edge starts a new row. Entries that are blank give no button.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kPaletteMargin = 2;         // from the panel's left, top and right edge
inline constexpr int kPaletteButtonHeight = 20;  // also the distance of the rows
inline constexpr int kPaletteButtonPadding = 18; // added to the width of the text

struct PaletteButton {
    std::size_t entry = 0; // index into the entries laid out
    int x = 0;
    int y = 0;
    int width = 0;
    int height = kPaletteButtonHeight;
    bool operator==(const PaletteButton&) const = default;
};

// textWidth measures an entry in the palette's font (pixels). A button wider than the panel stays alone on
// its row rather than leaving an empty row above it.
std::vector<PaletteButton> LayoutPalette(const std::vector<std::string>& entries, int panelWidth,
                                         const std::function<int(const std::string&)>& textWidth);

// The caption that shows an entry as it is: "&" would mark a shortcut letter, so it is doubled.
std::string PaletteCaption(std::string_view entry);

// The text "插入" types before the mouse has moved over any button (code page 936).
std::string PaletteStartText();
