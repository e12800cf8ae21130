/*
 * Moves the layout dialog's values between the settings file, the program-wide globals and the
 * open project. Two tables, kWidths and kColours, tie each key to its default, its TSchemeValues
 * member and its global, and DialogDefaults, InForce, Load and Save each loop over both tables.
 * Widths are kept in centimetres in schemes and in pixels in the globals, converted at the
 * caller's pixels per inch. Load falls back key by key. Save first applies the values to the
 * program, then records the name and writes the section.
 */
#include "printing/settings/scheme_store.h"

#include "core/globals/screen_units.h"
#include "core/model/app_attob.h"
#include "core/text/cp936.h"
#include "core/text/number_format.h"
#include "ground/display_settings.h"
#include "printing/settings/comma_list.h"
#include "printing/settings/scheme_names.h"

#include <cmath>

using cp936::gbk;

namespace layoutscheme {

namespace {

struct WidthKey {
    const char* key;
    double defaultCm;
    double TSchemeValues::*cm;
    int* pixels;              // the program-wide width
    double TAppAttob::*project; // the open project's width
};

// In the order the section is written.
const WidthKey kWidths[] = {
    {"NumCol", 1.2, &TSchemeValues::NumCol, &NumColWidth, &TAppAttob::XHK},
    {"TypeCol", 3.7, &TSchemeValues::TypeCol, &TypeColWidth, &TAppAttob::GGK},
    {"PartCol", 3.0, &TSchemeValues::PartCol, &PartColWidth, &TAppAttob::BWK},
    {"CalcCol", 11.0, &TSchemeValues::CalcCol, &CalcColWidth, &TAppAttob::JSK},
    {"UnitCol", 1.7, &TSchemeValues::UnitCol, &UnitColWidth, &TAppAttob::DWK},
    {"SLCol", 2.0, &TSchemeValues::SLCol, &SLColWidth, &TAppAttob::SLK},
};

struct ColourKey {
    const char* key;
    const char* defaultText;
    TColor TSchemeValues::*value;
    TColor* global;
};

const ColourKey kColours[] = {
    {"DefClr", "clBlack", &TSchemeValues::DefClr, &DefClr},
    {"ErrorClr", "clBlack", &TSchemeValues::ErrorClr, &ErrorClr},
    {"RightClr", "clGreen", &TSchemeValues::RightClr, &RightClr},
    {"MemoBKClr", "clCream", &TSchemeValues::MemoBKClr, &MemoBKClr},
    {"CalcBKClr", "clCream", &TSchemeValues::CalcBKClr, &CalcBKClr},
    {"FoundClr", "clRed", &TSchemeValues::FoundClr, &FoundClr},
    {"QdBkClr", "$00FDE7FE", &TSchemeValues::QdBkClr, &QdBkClr},
};

// The dialog's "SetDefaults" gives the bill-item rows another background than a missing key does.
constexpr const char* kDefaultsQdBkClr = "clMoneyGreen";
constexpr const char* kDefaultResFormat = "%0.2f";
constexpr int kDefaultAutoSaveTime = 0;

std::string SchemeSection() { return gbk("打印方案"); }
std::string NamesKey() { return gbk("方案名称"); }
std::string DefaultSchemeKey() { return gbk("默认方案"); }

TColor ColourOf(const std::string& text) { return mainwin::StringToColor(text).value_or(0); }

// One decimal by rounding tenths: 1.26 cm gives round(12.6) / 10 = 1.3.
double OneDecimal(double cm) { return std::round(cm * 10) / 10; }

} // namespace

TSchemeValues DialogDefaults()
{
    TSchemeValues v;
    for (const WidthKey& w : kWidths)
        v.*w.cm = w.defaultCm;
    for (const ColourKey& c : kColours)
        v.*c.value = ColourOf(c.defaultText);
    // Replaces the table's "$00FDE7FE" for the bill-item background with the dialog's own default.
    v.QdBkClr = ColourOf(kDefaultsQdBkClr);
    v.AutoSaveTime = kDefaultAutoSaveTime;
    return v;
}

TSchemeValues InForce(int pixelsPerInch)
{
    TSchemeValues v;
    for (const WidthKey& w : kWidths)
        v.*w.cm = OneDecimal(PixelsToCm(*w.pixels, pixelsPerInch));
    for (const ColourKey& c : kColours)
        v.*c.value = *c.global;
    v.Res = ResFormatFields(ResFormat);
    v.AutoSaveTime = AutoSaveTime;
    return v;
}

std::string UnnamedScheme() { return gbk("默认方案"); }

TSchemeStore::TSchemeStore(std::string iniPath) : ini_(std::move(iniPath)) {}

std::vector<std::string> TSchemeStore::SchemeNames()
{
    return SplitCommaList(ini_.ReadString(SchemeSection(), NamesKey(), "A4"));
}

TSchemeValues TSchemeStore::Load(std::string_view name)
{
    TSchemeValues v;
    // A value outside what the grid can show (mainwin's bounds) counts as missing.
    for (const WidthKey& w : kWidths) {
        const double cm = ini_.ReadFloat(name, w.key, w.defaultCm);
        // A missing key reads as the default, and a width the grid cannot show is replaced by it.
        v.*w.cm = mainwin::IsShowableColumnCm(cm) ? cm : w.defaultCm;
    }
    for (const ColourKey& c : kColours)
        v.*c.value = mainwin::StringToColor(ini_.ReadString(name, c.key, c.defaultText))
                         .value_or(ColourOf(c.defaultText));
    v.Res = ResFormatFields(ini_.ReadString(name, "ResFormat", kDefaultResFormat));
    const int minutes = ini_.ReadInteger(name, "AutoSaveTime", kDefaultAutoSaveTime);
    v.AutoSaveTime = mainwin::IsShowableAutoSave(minutes) ? minutes : kDefaultAutoSaveTime;
    return v;
}

bool TSchemeStore::Save(std::string name, const TSchemeValues& v, TAppAttob* att, int pixelsPerInch)
{
    const std::string format = ResFormatText(v.Res);
    for (const WidthKey& w : kWidths) {
        // att may be null; the globals are set either way.
        if (att)
            att->*w.project = v.*w.cm;
        *w.pixels = CmToPixels(v.*w.cm, pixelsPerInch);
    }
    ResFormat = format;
    AutoSaveTime = v.AutoSaveTime;
    for (const ColourKey& c : kColours)
        *c.global = v.*c.value;

    if (name.empty())
        name = UnnamedScheme();
    // Each later write is called first and ANDed with written afterwards, so every key is still
    // attempted after a failure, and any failure makes the result false.
    bool written = ini_.WriteString(SchemeSection(), DefaultSchemeKey(), name);
    // Read with an empty default, so on a file without the key the new list is ",name";
    // SplitCommaList skips the empty first item when it is read back.
    std::string names = ini_.ReadString(SchemeSection(), NamesKey(), "");
    // A name listed in other case, "a4" beside "A4", is not added again.
    if (!ListsName(SplitCommaList(names), name))
        written = ini_.WriteString(SchemeSection(), NamesKey(), names + "," + name) && written;
    for (const WidthKey& w : kWidths)
        written = ini_.WriteFloat(name, w.key, v.*w.cm) && written;
    for (const ColourKey& c : kColours)
        written = ini_.WriteString(name, c.key, mainwin::ColorToString(v.*c.value)) && written;
    written = ini_.WriteString(name, "ResFormat", format) && written;
    written = ini_.WriteInteger(name, "AutoSaveTime", v.AutoSaveTime) && written;
    return written;
}

} // namespace layoutscheme
