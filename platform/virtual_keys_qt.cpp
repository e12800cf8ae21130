/*
 * Translates key codes both ways between Qt's key numbers and the virtual-key numbers the
 * program's handlers use. VirtualKeyOf maps named keys through a switch, then maps the function
 * keys and letters and digits by offset, and gives 0 for anything else. QtKeyOf first turns the
 * number-pad keys into Qt keys with the keypad modifier, then letters and digits, then searches
 * the named Qt keys through VirtualKeyOf, so that both directions rest on one table.
 */
#include "platform/virtual_keys_qt.h"

namespace platform {

int VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: break;
    }
    // This relies on both F1 to F12 ranges being consecutive; F5, for example, gives vk::F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return vk::F1 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // Qt's codes for letters and digits are their capital ASCII codes too
    return 0;
}

QtKeyStroke QtKeyOf(TVirtualKey key)
{
    // The number-pad checks come first so that these keys carry Qt::KeypadModifier; Numpad5
    // becomes Key_5 on the keypad, not the main row's 5.
    if (key >= vk::Numpad0 && key <= vk::Numpad9)
        return {Qt::Key_0 + (key - vk::Numpad0), Qt::KeypadModifier};
    switch (key) {
    case vk::Multiply: return {Qt::Key_Asterisk, Qt::KeypadModifier};
    case vk::Add: return {Qt::Key_Plus, Qt::KeypadModifier};
    case vk::Subtract: return {Qt::Key_Minus, Qt::KeypadModifier};
    case vk::Decimal: return {Qt::Key_Period, Qt::KeypadModifier};
    case vk::Divide: return {Qt::Key_Slash, Qt::KeypadModifier};
    default: break;
    }
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return {int(key), {}};
    // The named keys: the one Qt key whose number maps back to this one.
    static constexpr int named[] = {Qt::Key_Backspace, Qt::Key_Tab,    Qt::Key_Return, Qt::Key_Shift,
                                    Qt::Key_Control,   Qt::Key_Alt,    Qt::Key_Escape, Qt::Key_PageUp,
                                    Qt::Key_PageDown,  Qt::Key_End,    Qt::Key_Home,   Qt::Key_Left,
                                    Qt::Key_Up,        Qt::Key_Right,  Qt::Key_Down,   Qt::Key_Insert,
                                    Qt::Key_Delete};
    // Tab and Return each have two Qt keys mapping to them; the array lists Key_Tab and
    // Key_Return, so those are the ones returned.
    for (int qtKey : named)
        if (VirtualKeyOf(qtKey) == key)
            return {qtKey, {}};
    if (key >= vk::F1 && key <= vk::F12)
        return {Qt::Key_F1 + (key - vk::F1), {}};
    // A number with no Qt key gives key 0, as the struct's default.
    return {};
}

} // namespace platform
