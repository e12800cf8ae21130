#pragma once
// Finding a quota among the rows a grid shows: the number in column 1, the name in column 2. Texts are code
// page 936 and compared by characters, so that an ASCII letter never matches the trail byte of a
// double-byte character; letter case counts.

#include "libraries/logic/dek_dialogs.h"

#include <string_view>

namespace view {
class Grid;
}

// The columns of the editor's quota grids.
enum DeGridColumn { kDeNumberCol = 0, kDeBhCol = 1, kDeMcCol = 2, kDeDwCol = 3, kDeGridCols = 4 };
// Their titles (UTF-8), shown in the title row.
inline constexpr const char* kDeGridHeaders[kDeGridCols] = {"序号", "定额编号", "定额名称", "单位"};

// Whether a cell holds the text: equal to it when exact, else the text occurring in it (an empty text never
// occurs).
bool DeCellMatches(std::string_view cell, std::string_view text, bool exact);

// The first row after `afterRow` whose cell in the field's column matches; -1 when none does.
int FindDeRow(const view::Grid& grid, DeSearchField field, std::string_view text, bool exact, int afterRow);

// The grid column of a field.
constexpr int ColumnOf(DeSearchField field) { return field == DeSearchField::Number ? kDeBhCol : kDeMcCol; }
