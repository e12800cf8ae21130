/*
 * Tests reading the grid's display settings from a GBK-encoded ini file. The first section's key
 * names the scheme section to read; widths are given in centimetres and turned into pixels at the
 * given dpi, and colours are accepted by name or number. Any missing, unparsable or out-of-range
 * value falls back to its default. The colour conversions in both directions and the calc-mode
 * section are checked as well.
 */
#include "ground/display_settings.h"

#include "core/globals/screen_units.h"
#include "core/text/cp936.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using cp936::gbk;
using mainwin::DisplaySettings;
using mainwin::ReadDisplaySettings;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void write(const std::string& utf8Text)
    {
        // Binary mode keeps the newlines as written, and gbk encodes the text the way the reader
        // expects the file.
        std::ofstream(path, std::ios::binary) << gbk(utf8Text);
    }
    testing_support::TempFolder temp{"calcora-settings"};
    // The file does not exist until write is called, which gives the missing-file case.
    std::string path = temp.path + "/settings.ini";
};

// The defaults at 96 dpi; every fallback test compares against all of them.
void ExpectDefaults(const DisplaySettings& s)
{
    EXPECT_EQ(s.NumColWidth, CmToPixels(1.2, 96));
    EXPECT_EQ(s.TypeColWidth, CmToPixels(3.0, 96));
    EXPECT_EQ(s.PartColWidth, CmToPixels(3.7, 96));
    EXPECT_EQ(s.CalcColWidth, CmToPixels(11.0, 96));
    EXPECT_EQ(s.UnitColWidth, CmToPixels(1.7, 96));
    EXPECT_EQ(s.SLColWidth, CmToPixels(2.0, 96));
    EXPECT_EQ(s.DefClr, 0x000000u);
    EXPECT_EQ(s.ErrorClr, 0x000000u);
    EXPECT_EQ(s.RightClr, 0x008000u);
    EXPECT_EQ(s.MemoBKClr, 0xFFFFFFu);
    EXPECT_EQ(s.CalcBKClr, 0xF0FBFFu);
    EXPECT_EQ(s.QdBkClr, 0xFDE7FEu);
    EXPECT_EQ(s.FoundClr, 0x0000FFu);
    EXPECT_EQ(s.ResFormat, "%0.2f");
    EXPECT_EQ(s.AutoSaveTime, 15);
}

} // namespace

TEST(StringToColor, NamesNumbersAndBadTexts)
{
    EXPECT_EQ(mainwin::StringToColor("clCream"), 0xF0FBFFu);
    // Names match whatever their case; $ and 0x read hex and plain digits decimal, so 32768 is
    // 0x8000.
    EXPECT_EQ(mainwin::StringToColor("CLRED"), 0x0000FFu);
    EXPECT_EQ(mainwin::StringToColor("$00FDE7FE"), 0xFDE7FEu);
    EXPECT_EQ(mainwin::StringToColor("0x10"), 0x10u);
    EXPECT_EQ(mainwin::StringToColor("32768"), 0x8000u);
    EXPECT_FALSE(mainwin::StringToColor("clNoSuch"));
    EXPECT_FALSE(mainwin::StringToColor(""));
    EXPECT_FALSE(mainwin::StringToColor("$zz"));
    // Beyond 0x00BBGGRR (other than "no colour"): not a colour the grid can show.
    EXPECT_FALSE(mainwin::StringToColor("$01000000"));
    EXPECT_FALSE(mainwin::StringToColor("-1"));
    EXPECT_FALSE(mainwin::StringToColor("$80000005"));
    // System colours and "none" are read back by name and written so again.
    for (const auto& [name, value] : {std::pair{"clBtnFace", 0xFF00000Fu}, std::pair{"clWindow", 0xFF000005u},
                                      std::pair{"clMenuBar", 0xFF00001Eu}, std::pair{"clNone", 0x1FFFFFFFu}}) {
        EXPECT_EQ(mainwin::StringToColor(name), value) << name;
        EXPECT_EQ(mainwin::ColorToString(value), name);
    }
}

TEST_F(SettingsFileTest, MissingFileEmptySchemeAndMissingSectionGiveTheDefaults)
{
    ExpectDefaults(ReadDisplaySettings(path, 96));
    write("[打印方案]\n默认方案=\n[A4]\nNumCol=5\n");
    ExpectDefaults(ReadDisplaySettings(path, 96));
    write("[打印方案]\n默认方案=我的方案\n[A4]\nNumCol=5\n");
    // The scheme names a section the file lacks, so the A4 values are never read.
    ExpectDefaults(ReadDisplaySettings(path, 96));
}

TEST_F(SettingsFileTest, SchemeValuesAreReadAndBadOnesFallBack)
{
    write("[打印方案]\n默认方案=方案一\n[方案一]\nNumCol=2.54\nSLCol=0\nCalcCol=abc\nDefClr=clBlue\n"
          "ErrorClr=not a colour\nQdBkClr=$0000FF00\nResFormat=%0.3f\nAutoSaveTime=5\n");
    const DisplaySettings s = ReadDisplaySettings(path, 96);
    // 2.54 cm is one inch, which is 96 pixels at 96 dpi.
    EXPECT_EQ(s.NumColWidth, 96);
    EXPECT_EQ(s.SLColWidth, CmToPixels(2.0, 96)) << "a width of 0 pixels is replaced";
    EXPECT_EQ(s.CalcColWidth, CmToPixels(11.0, 96));
    EXPECT_EQ(s.DefClr, 0xFF0000u);
    EXPECT_EQ(s.ErrorClr, 0x000000u);
    // $0000FF00 is read as 0x00FF00, the number stored as written.
    EXPECT_EQ(s.QdBkClr, 0x00FF00u);
    EXPECT_EQ(s.ResFormat, "%0.3f");
    EXPECT_EQ(s.AutoSaveTime, 5);
}

TEST_F(SettingsFileTest, ValuesBeyondWhatTheGridShowsFallBackToTheDefaults)
{
    write("[打印方案]\n默认方案=A4\n[A4]\nNumCol=1000000\nTypeCol=-1\nPartCol=50.1\nCalcCol=1e308\nUnitCol=nan\n"
          "SLCol=inf\nDefClr=$7FFFFFFF\nErrorClr=-5\nRightClr=$FFFFFFFF\nMemoBKClr=$01000000\nCalcBKClr=99999999\n"
          "QdBkClr=$80000005\nFoundClr=$1000000\nResFormat=%999.2f\nAutoSaveTime=61\n");
    // Widths past 50 cm, negative or not finite, colours beyond 0x00FFFFFF other than clNone, and
    // formats or save times out of range are each replaced by their own default.
    ExpectDefaults(ReadDisplaySettings(path, 96));
    for (const char* bad : {"ResFormat=%3.7f\nAutoSaveTime=-1\n", "ResFormat=%17.2f\nAutoSaveTime=2147483647\n",
                            "ResFormat=%d\nAutoSaveTime=0x7fffffff\n"}) {
        write(std::string("[打印方案]\n默认方案=A4\n[A4]\n") + bad);
        // A precision of 7, a width of 17, %d, and save times below 0 or above 60 all fall back
        // too.
        ExpectDefaults(ReadDisplaySettings(path, 96));
    }
    // The bounds themselves are shown.
    write("[打印方案]\n默认方案=A4\n[A4]\nNumCol=0\nCalcCol=50\nDefClr=$00FFFFFF\nQdBkClr=$1FFFFFFF\n"
          "ResFormat=%16.6f\nAutoSaveTime=60\n");
    const DisplaySettings s = ReadDisplaySettings(path, 96);
    // The upper bounds, and a width of 0 for NumCol, are kept as written.
    EXPECT_EQ(s.NumColWidth, 0);
    EXPECT_EQ(s.CalcColWidth, CmToPixels(50, 96));
    EXPECT_EQ(s.DefClr, 0xFFFFFFu);
    EXPECT_EQ(s.QdBkClr, 0x1FFFFFFFu);
    EXPECT_EQ(s.ResFormat, "%16.6f");
    EXPECT_EQ(s.AutoSaveTime, 60);
}

TEST_F(SettingsFileTest, CalcModeDefaultsAndValues)
{
    // With no file, tip defaults to true and isZtde to false; the [desz] values override both.
    auto m = mainwin::ReadCalcModeSettings(path);
    EXPECT_TRUE(m.tip);
    EXPECT_FALSE(m.isZtde);
    write("[desz]\ntip=0\nisztde=1\n");
    m = mainwin::ReadCalcModeSettings(path);
    EXPECT_FALSE(m.tip);
    EXPECT_TRUE(m.isZtde);
}

TEST(ColorToString, NamesWhereTheyExistHexOtherwiseAndBothReadBack)
{
    const struct {
        TColor colour;
        const char* text;
    } cases[] = {
        {0x000000, "clBlack"},   {0xF0FBFF, "clCream"},    {0xC0DCC0, "clMoneyGreen"},
        {0xC0C0C0, "clSilver"},  {0x808080, "clGray"},     {0xFDE7FE, "$00FDE7FE"},
        {0x0000FE, "$000000FE"}, {0x1FFFFFFF, "clNone"},
    };
    for (const auto& c : cases) {
        // Colours with a name are written by name, others as $ followed by eight hex digits; both
        // forms read back to the same value.
        EXPECT_EQ(mainwin::ColorToString(c.colour), c.text);
        EXPECT_EQ(mainwin::StringToColor(c.text), c.colour) << c.text;
    }
    for (const mainwin::NamedColour& named : mainwin::ColourNames())
        EXPECT_EQ(mainwin::StringToColor(mainwin::ColorToString(named.value)), named.value) << named.name;
}
