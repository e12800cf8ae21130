#pragma once
// The display settings of the grid as the main window reads them from "系统设置.ini" at start: the current
// layout scheme's column widths, colours, result format and auto-save minutes, each with this reader's own
// default.

#include "core/globals/global_var.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mainwin {

// What the grid can show. A value read from a file outside these bounds is taken as missing: its reader's
// default applies, as for an absent key.
inline constexpr double kMinColumnCm = 0.0;  // 0 hides a column
inline constexpr double kMaxColumnCm = 50.0; // wider than any screen
inline constexpr TColor kMaxColour = 0xFFFFFF; // 0x00BBGGRR: no bits above blue; besides, clNone (no colour)
inline constexpr int kMinAutoSaveMinutes = 0;  // 0 switches auto-save off
inline constexpr int kMaxAutoSaveMinutes = 60;
inline constexpr int kMaxResFormatWidth = 16;   // ResFormat's minimum field width
inline constexpr int kMaxResFormatDecimals = 6; // and its number of decimals

// A column width in centimetres as pixels; nothing for a width outside the bounds (or not a number).
std::optional<int> ColumnPixels(double cm, int pixelsPerInch);
bool IsShowableColumnCm(double cm);
bool IsShowableAutoSave(int minutes);
// A ResFormat text that parses and whose width and decimals are within the bounds.
bool IsShowableResFormat(std::string_view format);

// A colour text as the settings store it: a colour name ("clCream", letters without case) or a number,
// "$" or "0x" marking hexadecimal, in the 0x00BBGGRR order (at most kMaxColour, or clNone). Nothing for any
// other text.
std::optional<TColor> StringToColor(std::string_view text);
// The colour text of a colour: its name when it has one (the first name of the table for a colour with two),
// else "$" and eight upper-case hexadecimal digits ("$00FDE7FE").
std::string ColorToString(TColor colour);

struct NamedColour {
    const char* name;
    TColor value;
};
// The colour names the settings know, the class library's standard colours first, then its extended ones.
std::span<const NamedColour> ColourNames();
// The system colours ("clBtnFace", ...), kSystemColour with the index of the desktop's colour role. "clNone"
// (kNoColour) is named as well but is none of them.
std::span<const NamedColour> SystemColourNames();

struct DisplaySettings {
    int NumColWidth = 0, TypeColWidth = 0, PartColWidth = 0, CalcColWidth = 0, UnitColWidth = 0, SLColWidth = 0;
    TColor DefClr = 0, ErrorClr = 0, RightClr = 0, MemoBKClr = 0, CalcBKClr = 0, QdBkClr = 0, FoundClr = 0;
    std::string ResFormat;
    int AutoSaveTime = 0;
};

// The settings of the scheme named by [打印方案] 默认方案 (default "A4"); widths converted to pixels at the
// screen's pixels per inch. A missing file, section or key, an empty scheme name and a value that does not
// read (a colour text above included) or lies outside the bounds above give the defaults.
DisplaySettings ReadDisplaySettings(const std::string& iniPath, int pixelsPerInch);

// Writes the settings into the program-wide globals.
void ApplyDisplaySettings(const DisplaySettings& settings);
// Only the grid's column widths of the settings into the program's globals.
void ApplyColumnWidths(const DisplaySettings& settings);

// [desz] of "系统设置.ini": whether the calculation-method dialog is shown when a project opens (tip, default
// True) and the calculation mode (isztde, default False).
struct CalcModeSettings {
    bool tip = true;
    bool isZtde = false;
};
CalcModeSettings ReadCalcModeSettings(const std::string& iniPath);

// AppPath + "系统设置.ini".
std::string SettingsFile();

} // namespace mainwin
