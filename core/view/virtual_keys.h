#pragma once
// Keys in the Windows virtual-key numbering, which the grid's key events, the editors and the on-screen
// keyboard speak; the Qt layer maps its own key codes to these.

#include <cstdint>

using TVirtualKey = std::uint16_t;

namespace vk {
inline constexpr TVirtualKey Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27;
inline constexpr TVirtualKey Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
inline constexpr TVirtualKey Insert = 45, Delete = 46;
inline constexpr TVirtualKey Numpad0 = 96, Numpad9 = 105, Multiply = 106, Add = 107, Subtract = 109,
                             Decimal = 110, Divide = 111;
inline constexpr TVirtualKey F1 = 112, F12 = 123;
} // namespace vk
