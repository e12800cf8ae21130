#pragma once
// The buttons of the sheet's typing aids: the symbol panel, whose captions are typed as text, and the
// on-screen keyboard, whose buttons press a key. Captions and hints are UTF-8; the Qt side lays them out.

#include "core/view/virtual_keys.h"

#include <span>

namespace screen_keys {

struct SymbolButton {
    const char* caption;
    const char* hint; // null: none
};

// The symbol panel's rows, top to bottom.
std::span<const std::span<const SymbolButton>> SymbolRows();

struct KeyButton {
    const char* caption;
    TVirtualKey key;
    int row, col;   // place in the keyboard's grid
    int width = 1;  // columns taken
};

// The on-screen keyboard: a number block with the operators, the editing keys and the arrows.
std::span<const KeyButton> KeyboardButtons();

} // namespace screen_keys
