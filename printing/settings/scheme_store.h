#pragma once
// Layout schemes: named sets of the grid's column widths, colours, result format and auto-save minutes,
// kept in "系统设置.ini" ([打印方案] lists the names and the default scheme; each scheme is a section of its
// own). The store reads a scheme for the layout dialog and saves the dialog's values under a name, applying
// them to the program-wide settings and to the open project's column widths.

#include "core/globals/global_var.h"
#include "core/text/ini_file.h"
#include "printing/settings/res_format_fields.h"

#include <string>
#include <string_view>
#include <vector>

class TAppAttob;

namespace layoutscheme {

// What the layout dialog shows: widths in centimetres (one decimal), colours, the two numbers of the result
// format and the auto-save minutes.
struct TSchemeValues {
    double NumCol = 0, TypeCol = 0, PartCol = 0, CalcCol = 0, UnitCol = 0, SLCol = 0;
    TColor DefClr = 0, ErrorClr = 0, RightClr = 0, MemoBKClr = 0, CalcBKClr = 0, FoundClr = 0, QdBkClr = 0;
    TResFields Res;
    int AutoSaveTime = 0;
    bool operator==(const TSchemeValues&) const = default;
};

// The dialog's own defaults (its "SetDefaults"); they differ from the start-up reader's.
TSchemeValues DialogDefaults();

// The settings in force: the width globals turned into centimetres at the screen's pixels per inch and
// rounded to one decimal, the colour globals, ResFormat and AutoSaveTime.
TSchemeValues InForce(int pixelsPerInch);

// The name a scheme saved without one gets.
std::string UnnamedScheme();

class TSchemeStore {
public:
    explicit TSchemeStore(std::string iniPath);

    // The names listed in [打印方案] 方案名称 ("A4" when the key is missing).
    std::vector<std::string> SchemeNames();

    // The scheme's section; a missing section or key, or a value that does not read, gives the dialog's
    // default for that key (the bill-item background then being "$00FDE7FE").
    TSchemeValues Load(std::string_view name);

    // Applies values to the program (the open project's widths when att is given, ResFormat, AutoSaveTime,
    // the width and colour globals), makes name (empty: "默认方案") the default scheme, adds it to the list
    // unless a name equal without regard to case is listed, and writes its section, keys in a fixed order.
    // False when the settings file could not be written (the program has the values all the same).
    bool Save(std::string name, const TSchemeValues& values, TAppAttob* att, int pixelsPerInch);

private:
    TIniFile ini_;
};

} // namespace layoutscheme
