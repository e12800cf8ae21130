#pragma once
// Calls that need the windowing platform. The data core, the plug-in and the tests link without Qt, so the
// platform layer installs these hooks at start; until then (and in tests that install nothing) the calls do
// nothing.

#include <cstdint>
#include <functional>
#include <string>

// A key as the on-screen keyboard names it: the Windows virtual-key numbering (VK_BACK 8, VK_RETURN 13,
// VK_NUMPAD0 96, ...), which the platform layer maps to its own key codes.
using TVirtualKey = std::uint16_t;

namespace vk {
inline constexpr TVirtualKey Back = 8, Return = 13, Escape = 27, Prior = 33, Next = 34, End = 35, Home = 36,
                             Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46, Numpad0 = 96,
                             Numpad9 = 105, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110,
                             Divide = 111;
} // namespace vk

// The modifier keys held during a simulated keystroke.
struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
};

struct TPlatformHooks {
    // Puts text (code page 936) on the clipboard as plain text.
    std::function<void(const std::string& text)> CopyTextToClipboard;
    // Presses Ctrl, Shift and Alt for those in shift, presses and releases key (with the extended-key flag when
    // extended), then releases Alt, Shift and Ctrl, all inside the program, to the control with the focus.
    std::function<void(TVirtualKey key, TShiftState shift, bool extended)> SimulateKeyStroke;
};

// Replaces the installed hooks; an empty member uninstalls that call.
void InstallPlatformHooks(TPlatformHooks hooks);

void CopyTextToClipboard(const std::string& text);
void SimulateKeyStroke(TVirtualKey key, TShiftState shift, bool extended);
