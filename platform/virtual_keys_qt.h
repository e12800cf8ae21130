#pragma once
// Qt's key codes and the virtual-key numbers the program's key handlers speak, both ways.

#include "core/view/virtual_keys.h"

#include <Qt>

namespace platform {

// 0 for a key without a virtual-key number of its own.
int VirtualKeyOf(int qtKey);

struct QtKeyStroke {
    int key = 0; // 0: no Qt key for that number
    Qt::KeyboardModifiers modifiers;
};
QtKeyStroke QtKeyOf(TVirtualKey key);

} // namespace platform
