#include "core/text/cp936.h"
#include "core/text/pinyin.h"

#include <gtest/gtest.h>

using cp936::gbk;

namespace {

std::string initials(const std::string& text)
{
    std::string result = "stale";
    TVEXGetHzPy().GetHzPy(text, result);
    return result;
}

} // namespace

TEST(GetHzPy, GivesUpperCaseInitials)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"混凝土", "HNT"},
        {"C20混凝土", "C20HNT"},
        {"", ""},
        {"（", "（"},           // a symbol keeps its character
        {"Ａ", "Ａ"},           // so does a full-width letter
        {"啊", "A"},            // zone-position 1601, the first of a
        {"座", "Z"},            // 5589, the last of z
        {"亍", "亍"},           // a level-2 character (5601) has no range
        {"钢筋混凝土", "GJHNT"},
        // The fixed initials come first, odd ones included: stored search keys were made with them.
        {"铵枋萘纤砼碲酰曰碴酯瓯欧", "AFLQTTXYZZOO"},
        {"纤维", "QW"},
    };
    for (const auto& [text, result] : cases)
        EXPECT_EQ(initials(gbk(text)), gbk(result)) << result;
}

TEST(GetHzPy, CopiesBytesThatDoNotFormAGb2312Character)
{
    // A byte below A0, a byte followed by one below A0, and a high byte at the end are copied one by one.
    EXPECT_EQ(initials("\x81\x40"), "\x81\x40");
    EXPECT_EQ(initials("\xB0\x41z"), "\xB0\x41z");
    EXPECT_EQ(initials(gbk("混") + "\xB0"), "H\xB0");
    EXPECT_EQ(initials("\xA0\xA0"), "\xA0\xA0");
    std::string text = gbk("土");
    TVEXGetHzPy().GetHzPy(text, text);
    EXPECT_EQ(text, "T") << "the result may be the text itself";
}
