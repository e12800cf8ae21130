/*
 * Reads the grid's display settings from an INI file, checks each value against what the grid can
 * show, and copies the result into the program's globals. ReadDisplaySettings starts from Defaults
 * and takes the scheme name from the settings section. It then reads each width, colour, result
 * format and auto-save time from that scheme's section; a value that does not read or lies outside
 * the bounds keeps its default. Colour text goes through StringToColor, which tries both name
 * tables before a number, and ColorToString turns a colour back into text. ApplyDisplaySettings
 * copies a result into the globals, calling ApplyColumnWidths for the widths.
 */
#include "ground/display_settings.h"

#include "core/globals/screen_units.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "core/text/number_format.h"
#include "core/text/res_format.h"
#include "core/view/grid.h"

#include <array>
#include <cstdio>
#include <utility>

using cp936::gbk;

namespace mainwin {

namespace {

// Lookups scan in table order and stop at the first hit. clSilver and clLtGray share 0xC0C0C0, and
// clGray and clDkGray share 0x808080, so ColorToString names those two colours clSilver and
// clGray, while every name still reads.
constexpr std::array<NamedColour, 22> kColourNames{{
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},   {"clGreen", 0x008000},  {"clOlive", 0x008080},
    {"clNavy", 0x800000},      {"clPurple", 0x800080},   {"clTeal", 0x808000},   {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},    {"clRed", 0x0000FF},      {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},    {"clDkGray", 0x808080},
}};

// The system colours in the order of their indices, then "clNone" (not a system colour, named all the same).
constexpr std::array<NamedColour, 31> kSystemColourNames{{
    {"clScrollBar", kSystemColour | 0},
    {"clBackground", kSystemColour | 1},
    {"clActiveCaption", kSystemColour | 2},
    {"clInactiveCaption", kSystemColour | 3},
    {"clMenu", kSystemColour | 4},
    {"clWindow", kSystemColour | 5},
    {"clWindowFrame", kSystemColour | 6},
    {"clMenuText", kSystemColour | 7},
    {"clWindowText", kSystemColour | 8},
    {"clCaptionText", kSystemColour | 9},
    {"clActiveBorder", kSystemColour | 10},
    {"clInactiveBorder", kSystemColour | 11},
    {"clAppWorkSpace", kSystemColour | 12},
    {"clHighlight", kSystemColour | 13},
    {"clHighlightText", kSystemColour | 14},
    {"clBtnFace", kSystemColour | 15},
    {"clBtnShadow", kSystemColour | 16},
    {"clGrayText", kSystemColour | 17},
    {"clBtnText", kSystemColour | 18},
    {"clInactiveCaptionText", kSystemColour | 19},
    {"clBtnHighlight", kSystemColour | 20},
    {"cl3DDkShadow", kSystemColour | 21},
    {"cl3DLight", kSystemColour | 22},
    {"clInfoText", kSystemColour | 23},
    {"clInfoBk", kSystemColour | 24},
    {"clHotLight", kSystemColour | 26},
    {"clGradientActiveCaption", kSystemColour | 27},
    {"clGradientInactiveCaption", kSystemColour | 28},
    {"clMenuHighlight", kSystemColour | 29},
    {"clMenuBar", kSystemColour | 30},
    {"clNone", kNoColour},
}};

// Pairs a scheme key with its default in centimetres and the member it fills, so that one loop in
// Defaults and one in ReadDisplaySettings cover every column alike.
struct WidthKey {
    const char* key;
    double defaultCm;
    int DisplaySettings::*field;
};

constexpr WidthKey kWidths[] = {
    {"NumCol", 1.2, &DisplaySettings::NumColWidth},   {"TypeCol", 3.0, &DisplaySettings::TypeColWidth},
    {"PartCol", 3.7, &DisplaySettings::PartColWidth}, {"CalcCol", 11.0, &DisplaySettings::CalcColWidth},
    {"UnitCol", 1.7, &DisplaySettings::UnitColWidth}, {"SLCol", 2.0, &DisplaySettings::SLColWidth},
};

// The default comes twice: defaultText is the text ReadString returns for a missing key, and
// defaultValue applies when the text read does not convert. QdBkClr's default text is the
// hexadecimal form, since its colour has no name.
struct ColourKey {
    const char* key;
    const char* defaultText;
    TColor defaultValue;
    TColor DisplaySettings::*field;
};

constexpr ColourKey kColours[] = {
    {"DefClr", "clBlack", 0x000000, &DisplaySettings::DefClr},
    {"ErrorClr", "clBlack", 0x000000, &DisplaySettings::ErrorClr},
    {"RightClr", "clGreen", 0x008000, &DisplaySettings::RightClr},
    {"MemoBKClr", "clWhite", 0xFFFFFF, &DisplaySettings::MemoBKClr},
    {"CalcBKClr", "clCream", 0xF0FBFF, &DisplaySettings::CalcBKClr},
    {"QdBkClr", "$00FDE7FE", 0xFDE7FE, &DisplaySettings::QdBkClr},
    {"FoundClr", "clRed", 0x0000FF, &DisplaySettings::FoundClr},
};

// Applied after reading when the SL column's width comes out as 0 pixels, for instance from a
// stored 0 cm. So this column is never hidden the way a 0 width hides the others.
constexpr double kSlColFallbackCm = 2.0;
constexpr const char* kDefaultResFormat = "%0.2f";
constexpr int kDefaultAutoSaveTime = 15;

// The whole result when the scheme name is empty, and the base that every rejected value falls
// back to otherwise.
DisplaySettings Defaults(int ppi)
{
    DisplaySettings s;
    for (const WidthKey& w : kWidths)
        s.*w.field = CmToPixels(w.defaultCm, ppi);
    for (const ColourKey& c : kColours)
        s.*c.field = c.defaultValue;
    s.ResFormat = kDefaultResFormat;
    s.AutoSaveTime = kDefaultAutoSaveTime;
    return s;
}

} // namespace

std::span<const NamedColour> ColourNames() { return kColourNames; }
// Drops the last entry, clNone, which is not a system colour; StringToColor and ColorToString
// still scan the full table and so still know that name.
std::span<const NamedColour> SystemColourNames() { return std::span(kSystemColourNames).first(kSystemColourNames.size() - 1); }

bool IsShowableColumnCm(double cm) { return cm >= kMinColumnCm && cm <= kMaxColumnCm; } // false for NaN

// The bounds are checked before converting, so a width of 60 cm gives nothing rather than a huge
// pixel count.
std::optional<int> ColumnPixels(double cm, int pixelsPerInch)
{
    if (!IsShowableColumnCm(cm))
        return std::nullopt;
    return CmToPixels(cm, pixelsPerInch);
}

bool IsShowableAutoSave(int minutes) { return minutes >= kMinAutoSaveMinutes && minutes <= kMaxAutoSaveMinutes; }

// A format that ParseResFormat refuses is not showable; otherwise only the width and the decimals
// are compared against their upper bounds.
bool IsShowableResFormat(std::string_view format)
{
    const std::optional<numtext::TResFormat> parsed = numtext::ParseResFormat(format);
    return parsed && parsed->Width <= kMaxResFormatWidth && parsed->Decimals <= kMaxResFormatDecimals;
}

// A name from the standard table comes first, then a system name, clNone included; any other
// colour is printed in hexadecimal, so 0x123456 gives "$00123456".
std::string ColorToString(TColor colour)
{
    for (const auto& [name, value] : kColourNames)
        if (value == colour)
            return name;
    for (const auto& [name, value] : kSystemColourNames)
        if (value == colour)
            return name;
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

// Names match with ASCII case folded. A number is accepted when it is non-negative and at most
// kMaxColour, or equals view::clNone. Failing that, it is accepted when it is exactly one of the
// system table's values, whatever its sign.
std::optional<TColor> StringToColor(std::string_view text)
{
    for (const auto& [name, value] : kColourNames)
        if (cp936::sameTextAscii(text, name))
            return value;
    for (const auto& [name, value] : kSystemColourNames)
        if (cp936::sameTextAscii(text, name))
            return value;
    if (const std::optional<int> number = numtext::TryStrToInt(text)) {
        const auto colour = static_cast<TColor>(*number);
        if (*number >= 0 && (colour <= kMaxColour || colour == view::clNone))
            return colour;
        for (const auto& [name, value] : kSystemColourNames)
            if (value == colour)
                return colour;
    }
    return std::nullopt;
}

DisplaySettings ReadDisplaySettings(const std::string& iniPath, int pixelsPerInch)
{
    DisplaySettings s = Defaults(pixelsPerInch);
    TIniFile ini(iniPath);
    // With no scheme name stored, the "A4" scheme is read.
    const std::string scheme = ini.ReadString(gbk("打印方案"), gbk("默认方案"), "A4");
    // An empty stored name reads no other key, so every setting is its default.
    if (scheme.empty())
        return s;
    // Out of bounds, NaN and an unreadable number all become the default centimetres at the given
    // pixels per inch.
    for (const WidthKey& w : kWidths)
        s.*w.field = ColumnPixels(ini.ReadFloat(scheme, w.key, w.defaultCm), pixelsPerInch)
                         .value_or(CmToPixels(w.defaultCm, pixelsPerInch));
    if (s.SLColWidth == 0)
        s.SLColWidth = CmToPixels(kSlColFallbackCm, pixelsPerInch);
    // A missing key yields the default text, which converts to the default colour; text that does
    // not convert also gets defaultValue.
    for (const ColourKey& c : kColours)
        s.*c.field = StringToColor(ini.ReadString(scheme, c.key, c.defaultText)).value_or(c.defaultValue);
    // A format that is not showable leaves the default that Defaults already set.
    if (std::string format = ini.ReadString(scheme, "ResFormat", kDefaultResFormat); IsShowableResFormat(format))
        s.ResFormat = std::move(format);
    // Minutes outside 0 to 60 keep the 15 from Defaults.
    if (const int minutes = ini.ReadInteger(scheme, "AutoSaveTime", kDefaultAutoSaveTime); IsShowableAutoSave(minutes))
        s.AutoSaveTime = minutes;
    return s;
}

// Writes only the six width globals, leaving colours, format and auto-save untouched.
void ApplyColumnWidths(const DisplaySettings& s)
{
    NumColWidth = s.NumColWidth;
    TypeColWidth = s.TypeColWidth;
    PartColWidth = s.PartColWidth;
    CalcColWidth = s.CalcColWidth;
    UnitColWidth = s.UnitColWidth;
    SLColWidth = s.SLColWidth;
}

void ApplyDisplaySettings(const DisplaySettings& s)
{
    ApplyColumnWidths(s);
    DefClr = s.DefClr;
    ErrorClr = s.ErrorClr;
    RightClr = s.RightClr;
    MemoBKClr = s.MemoBKClr;
    CalcBKClr = s.CalcBKClr;
    QdBkClr = s.QdBkClr;
    FoundClr = s.FoundClr;
    ResFormat = s.ResFormat;
    AutoSaveTime = s.AutoSaveTime;
}

// Reads the [desz] section directly, with no scheme lookup, each flag with its own default.
CalcModeSettings ReadCalcModeSettings(const std::string& iniPath)
{
    TIniFile ini(iniPath);
    CalcModeSettings s;
    s.tip = ini.ReadBool("desz", "tip", true);
    s.isZtde = ini.ReadBool("desz", "isztde", false);
    return s;
}

// No separator is added, so AppPath must end with one for the file to lie inside that folder.
std::string SettingsFile() { return AppPath + "系统设置.ini"; }

} // namespace mainwin
