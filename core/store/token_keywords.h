#pragma once
// Keywords of the token stream. Writers write them as they stand; readers compare them with ASCII letters
// folded, except the "nil" of a list reference, which only matches exactly.

#include <string_view>

namespace zqkw {
inline constexpr std::string_view BeginHead = "BeginHead";
inline constexpr std::string_view EndHead = "EndHead";
inline constexpr std::string_view BeginObject = "BeginObject";
inline constexpr std::string_view EndObject = "EndObject";
inline constexpr std::string_view BFieldName = "BFieldName";
inline constexpr std::string_view EFieldName = "EFieldName";
inline constexpr std::string_view YChild = "ychild";
inline constexpr std::string_view NChild = "nchild";
inline constexpr std::string_view Nil = "nil";
inline constexpr std::size_t SlotSize = 15;
inline constexpr std::size_t SlotText = 14;
} // namespace zqkw
