/*
 * Checks the plug-in's helpers for expression text on code page 936 bytes. Every UTF-8 literal
 * goes through gbk first, so splitting, cutting and counting all work on double-byte text.
 */
#include "plugin/legacy/jss_text.h"
#include "plugin/legacy/legacy_model.h"

#include "core/text/cp936.h"

#include <gtest/gtest.h>

#include <cmath>

namespace impora {
namespace {

using cp936::gbk;

TEST(JssText, SplitJssNameTakesTheNameBeforeTheColonAndCutsAtTheResultMark)
{
    struct Case {
        const char* text;
        const char* name;
        const char* expression;
    };
    // Only the first colon, ASCII or full-width, ends the name, so in "a:b：c=d" the later
    // full-width colon stays in the expression. Without a colon the name is empty, and without a
    // result mark the whole text is the expression.
    const Case cases[] = {
        {"墙:2*3=6", "墙", "2*3"},
        {"柱：4+5=9", "柱", "4+5"},
        {"2*3+4=10", "", "2*3+4"},
        {"板：1＋2＝3", "板", "1＋2"},
        {"a:b：c=d", "a", "b：c"},
        {"无结果", "", "无结果"},
        // "保海" is B1 A3 BA A3 and "保剑" B1 A3 BD A3: neither holds "：" or "＝", whatever the bytes say.
        {"保海2=1", "", "保海2"},
        {"保剑+1", "", "保剑+1"},
    };
    for (const Case& c : cases) {
        const JssParts parts = SplitJssName(gbk(c.text));
        EXPECT_EQ(parts.Name, gbk(c.name)) << c.text;
        EXPECT_EQ(parts.Expression, gbk(c.expression)) << c.text;
    }
}

TEST(JssText, GetJssMemoDropsTheNamePrefixLengthWithoutSplittingACharacter)
{
    struct Case {
        const char* expr;
        const char* desc;
        const char* memo;
    };
    // The name prefix includes its colon: "墙：" is four GBK bytes, and dropping four bytes from
    // "墙：外墙" leaves "外墙". A prefix longer than the description, as in the last case, leaves
    // nothing.
    const Case cases[] = {
        {"墙：2*3=6", "墙：外墙", "外墙"},
        {"墙:2*3=6", "ab说明", "说明"},
        {"墙:2*3=6", "墙体说明", "体说明"}, // 3 bytes end inside "体": it stays whole
        {"2*3=6", "说明", "说明"},
        {"很长的名字:1=1", "短", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetJssMemo(gbk(c.expr), gbk(c.desc)), gbk(c.memo)) << c.expr << " / " << c.desc;
}

TEST(JssText, ResultLinesCountBothEqualsSigns)
{
    EXPECT_EQ(GetJssResultCount(nullptr), 0);
    TJssClass lines;
    // Two of the five texts hold a result mark, one ASCII and one full-width.
    for (const char* jss : {"1+2", "a:3=3", "4＝4", "", "保剑"}) {
        auto line = std::make_unique<TJssOb>();
        line->JSS = gbk(jss);
        lines.Add(std::move(line));
    }
    EXPECT_EQ(GetJssResultCount(&lines), 2);
}

TEST(JssText, LibraryKindFromQuotaNumber)
{
    struct Case {
        const char* number;
        const char* kind;
    };
    // The first letter alone decides, in either case: "ZS1-2" and "Z9" give the Z kind, while
    // "SZ1" gives the S kind. A digit, an empty number or a non-ASCII start gives an empty kind.
    const Case cases[] = {
        {"ZS1-2", "装饰"}, {"s3-4", "市政"}, {"TJ1-1", "建筑"}, {"j2", "建筑"}, {"AZ3", "安装"}, {"a1", "安装"},
        {"YL1", "园林"},   {"y", "园林"},     {"XS2", "修缮"},   {"x", "修缮"}, {"SZ1", "市政"}, {"Z9", "装饰"},
        {"1-1", ""},       {"", ""},         {"混1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDeLbByBh(gbk(c.number)), gbk(c.kind)) << c.number;
}

TEST(JssText, LibraryKindFromLibraryName)
{
    struct Case {
        const char* library;
        const char* kind;
    };
    // In these cases a name holding 土建 or 建筑 gives 土建 only when it also holds 2002, and 建筑
    // otherwise.
    const Case cases[] = {
        {"土建2002定额库", "土建"}, {"建筑工程2005", "建筑"}, {"建筑2002", "土建"}, {"土建定额", "建筑"},
        {"房屋修缮", "修缮"},       {"市政工程", "市政"},     {"园林绿化", "园林"}, {"装饰装修", "装饰"},
        {"安装工程", "安装"},       {"其他", ""},             {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDeLbByDek(gbk(c.library)), gbk(c.kind)) << c.library;
}

} // namespace
} // namespace impora
