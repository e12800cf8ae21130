/*
 * Holds the fixed button tables for the symbol panel and the on-screen keyboard. They are handed
 * out as spans over static arrays, so callers neither own nor copy them.
 */
#include "tools/logic/screen_keys.h"

namespace screen_keys {

namespace {

constexpr SymbolButton kBrackets[] = {
    {"(", nullptr}, {")", nullptr}, {"[", nullptr}, {"]", nullptr}, {"{", nullptr}, {"}", nullptr},
    {"轴", nullptr}, {"①", nullptr}, {"②", nullptr}, {"③", nullptr}, {"④", nullptr}, {"⑤", nullptr},
    {"⑥", nullptr}, {"⑦", nullptr}, {"⑧", nullptr}, {"⑨", nullptr}, {"⑩", nullptr}};
// Only the square and square-root entries carry a hint; the rest leave it null.
constexpr SymbolButton kSigns[] = {
    {"^", "平方"}, {"%", nullptr}, {".", nullptr}, {"/", nullptr}, {"=", nullptr}, {"～", nullptr},
    {"φ", nullptr}, {"-", nullptr}, {"SQRT()", "平方根函数"}, {"层", nullptr}, {"墙", nullptr},
    {"板", nullptr}, {"梁", nullptr}, {"柱", nullptr}, {"砼", nullptr}, {"桩", nullptr}};
constexpr SymbolButton kMembers[] = {
    {"KL", nullptr}, {"KZ", nullptr}, {"JL", nullptr}, {"TZ", nullptr}, {"GZ", nullptr}, {"GL", nullptr},
    {"JC", nullptr}, {"阳台", nullptr}, {"楼梯", nullptr}, {"基础", nullptr}, {"地面", nullptr}, {"承台", nullptr}};
constexpr SymbolButton kWorks[] = {
    {"±", nullptr}, {"填土", nullptr}, {"抹灰", nullptr}, {"油漆", nullptr}, {"涂料", nullptr},
    {"设备", nullptr}, {"安装", nullptr}, {"调试", nullptr}, {"平整", nullptr}, {"次梁", nullptr}};

// Each row is a span sized from its own array. The panel shows kBrackets first and kWorks last.
constexpr std::span<const SymbolButton> kRows[] = {kBrackets, kSigns, kMembers, kWorks};

// The grid has five rows and six columns, and digits are given as offsets from vk::Numpad0. The
// "0" key takes two columns, which is why "." sits at column 2 and row 3 has five buttons. Row 4
// holds only the four arrows.
constexpr KeyButton kKeys[] = {
    {"7", vk::Numpad0 + 7, 0, 0},  {"8", vk::Numpad0 + 8, 0, 1}, {"9", vk::Numpad0 + 9, 0, 2},
    {"÷", vk::Divide, 0, 3},       {"<=", vk::Back, 0, 4},       {"Delete", vk::Delete, 0, 5},
    {"4", vk::Numpad0 + 4, 1, 0},  {"5", vk::Numpad0 + 5, 1, 1}, {"6", vk::Numpad0 + 6, 1, 2},
    {"×", vk::Multiply, 1, 3},     {"Home", vk::Home, 1, 4},     {"End", vk::End, 1, 5},
    {"1", vk::Numpad0 + 1, 2, 0},  {"2", vk::Numpad0 + 2, 2, 1}, {"3", vk::Numpad0 + 3, 2, 2},
    {"－", vk::Subtract, 2, 3},    {"PgUp", vk::Prior, 2, 4},    {"PgDown", vk::Next, 2, 5},
    {"0", vk::Numpad0, 3, 0, 2},   {".", vk::Decimal, 3, 2},     {"＋", vk::Add, 3, 3},
    {"ESC", vk::Escape, 3, 4},     {"Enter", vk::Return, 3, 5},
    {"←", vk::Left, 4, 0},         {"↑", vk::Up, 4, 1},          {"↓", vk::Down, 4, 2},
    {"→", vk::Right, 4, 3},
};

} // namespace

std::span<const std::span<const SymbolButton>> SymbolRows() { return kRows; }

std::span<const KeyButton> KeyboardButtons() { return kKeys; }

} // namespace screen_keys
