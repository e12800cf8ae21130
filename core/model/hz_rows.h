#pragma once
// The texts of the totals grid's rows as a totals list shows them (seven columns: number, library type, quota
// number, name, quantity, unit, location), without a grid and without touching the list. The printed totals
// and the sheet's totals page both read them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class THZList;
class THZOb;

namespace hzcol {

inline constexpr int Number = 0;   // "序号": the running number
inline constexpr int LibType = 1;  // "项目类别": DELB
inline constexpr int Code = 2;     // "项目编号": quota number (quota-direct mode only)
inline constexpr int Name = 3;     // "项目名称": DEMC (quota-direct) or GG (item list)
inline constexpr int Quantity = 4; // "数量": SL in the result format
inline constexpr int Unit = 5;     // "单位"
inline constexpr int Location = 6; // "部位"
inline constexpr int Count = 7;

} // namespace hzcol

using THZRowTexts = std::array<std::string, hzcol::Count>;

// The library code of a totals row as an item finds it from its library type: the code of DELB, empty when
// the row's Mc already starts with it.
std::string HzLibCode(const THZOb& row);

// The quota number as the grid shows it in quota-direct mode: the stored number without the first occurrence of
// the row's library code, with that code in front again when the number holds "-".
std::string HzShownCode(const THZOb& row);

// The row's quantity is no number: a merge's sum beyond the range of a double (SumFailed), or a quantity no
// double holds (stored by an older merge). It shows as 0, and the totals page colours it as a failed result.
bool HzQuantityFailed(const THZOb& row);

// The texts of one totals row; number is its running number (from 1).
THZRowTexts HzRowTexts(const THZOb& row, int number, bool quotaDirect, std::string_view resFormat);

// The texts of every row of the list in order (an absent row gives a row of empty texts with its number).
std::vector<THZRowTexts> HzRowsTexts(const THZList& list, bool quotaDirect, std::string_view resFormat);
