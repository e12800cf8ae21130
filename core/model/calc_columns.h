#pragma once
// The columns of the calculation sheet's item grid, as the sheet lays them out and the items display
// themselves in it.

namespace calccol {

inline constexpr int Number = 0;     // "序号": the item's number on its first expression row
inline constexpr int Location = 1;   // "部位"
inline constexpr int Name = 2;       // "定额编号/定额名称", or "项目名称" in item-list mode
inline constexpr int Unit = 3;       // "单位"
inline constexpr int Quantity = 4;   // "数量": the item's result
inline constexpr int Expression = 5; // "计算式": note lines on odd rows, expression lines on even rows
inline constexpr int Count = 6;

} // namespace calccol
