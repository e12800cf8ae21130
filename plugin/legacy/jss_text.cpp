/*
 * Text helpers over code page 936 strings. Searches step through whole characters with
 * cp936::charLengthAt, and expression lines are split at the name colon and the first result mark.
 * Notes are trimmed by the byte length of the name prefix, and result lines are counted over a
 * list of TJssOb. Quota numbers and library names are mapped to a kind of quota library.
 */
#include "plugin/legacy/jss_text.h"

#include "plugin/legacy/legacy_model.h"

#include "core/text/cp936.h"

#include <algorithm>

namespace impora {

namespace {

const std::string& fullWidthColon()
{
    // The GBK bytes are built once, on first use, and shared afterwards.
    static const std::string text = cp936::gbk("：");
    return text;
}

const std::string& fullWidthEquals()
{
    static const std::string text = cp936::gbk("＝");
    return text;
}

struct Colon {
    std::size_t pos = std::string_view::npos;
    std::size_t length = 0;
};

Colon findColon(std::string_view text)
{
    // An ASCII colon wins even when a full-width one comes earlier: in "甲：a:b" the name is "甲：a".
    if (const std::size_t ascii = FindCharText(text, ":"); ascii != std::string_view::npos)
        return {ascii, 1};
    if (const std::size_t wide = FindCharText(text, fullWidthColon()); wide != std::string_view::npos)
        return {wide, fullWidthColon().size()};
    return {};
}

std::size_t findResultMark(std::string_view text)
{
    // The smaller of two positions is the earlier mark; npos, the largest value, comes out only
    // when neither is present.
    return std::min(FindCharText(text, "="), FindCharText(text, fullWidthEquals()));
}

bool contains(std::string_view text, const char* utf8Word)
{
    return FindCharText(text, cp936::gbk(utf8Word)) != std::string_view::npos;
}

} // namespace

std::size_t FindCharText(std::string_view text, std::string_view needle)
{
    // An empty needle matches at position 0.
    if (needle.empty())
        return 0;
    // Advancing by whole characters means a match is tried only where a character starts, so a
    // trail byte equal to an ASCII sign never matches.
    for (std::size_t i = 0; i < text.size(); i += cp936::charLengthAt(text, i))
        if (text.substr(i, needle.size()) == needle)
            return i;
    return std::string_view::npos;
}

bool HasResultMark(std::string_view jss)
{
    return findResultMark(jss) != std::string_view::npos;
}

JssParts SplitJssName(std::string_view text)
{
    JssParts parts;
    const Colon colon = findColon(text);
    std::string_view expression = text;
    if (colon.pos != std::string_view::npos) {
        // Example: "墙:3*4=12" gives Name "墙" and Expression "3*4"; without a colon the name stays
        // empty and the whole text is the expression.
        parts.Name = std::string(text.substr(0, colon.pos));
        expression = text.substr(colon.pos + colon.length);
    }
    // Without a result mark the expression is kept to its end.
    parts.Expression = std::string(expression.substr(0, findResultMark(expression)));
    return parts;
}

std::string GetJssMemo(std::string_view exprText, std::string_view descText)
{
    const Colon colon = findColon(exprText);
    if (colon.pos == std::string_view::npos)
        return std::string(descText);
    // The prefix is measured in bytes of exprText: "墙:" takes 3 bytes (2 for 墙, 1 for the colon),
    // so the description is read from its byte 3.
    const std::size_t prefix = colon.pos + colon.length;
    // A description no longer than the prefix leaves an empty note.
    if (prefix >= descText.size())
        return {};
    // A prefix that ends inside a character of the description keeps that character whole.
    return std::string(descText.substr(cp936::charStartOf(descText, prefix)));
}

int GetJssResultCount(const TZqBase* lines)
{
    if (!lines)
        return 0;
    int count = 0;
    for (std::size_t i = 0; i < lines->Count(); ++i)
        if (const auto* line = lines->ItemAs<TJssOb>(i); line && HasResultMark(line->JSS))
            ++count;
    return count;
}

std::string GetDeLbByBh(std::string_view quotaNumber)
{
    // Upper-casing lets "tj1-1" match like "TJ1-1".
    const std::string upper = cp936::toUpperAscii(quotaNumber);
    const std::string_view c2 = std::string_view(upper).substr(0, 2);
    const std::string_view c1 = std::string_view(upper).substr(0, 1);
    struct Rule {
        const char* c2;
        const char* c1;
        const char* kind;
    };
    static constexpr Rule rules[] = {{"TJ", "J", "建筑"}, {"ZS", "Z", "装饰"}, {"SZ", "S", "市政"},
                                     {"AZ", "A", "安装"}, {"YL", "Y", "园林"}, {"XS", "X", "修缮"}};
    // Rules are tried in order and the first one whose two-letter or one-letter prefix matches
    // wins: "TJ1-1" and "J2" both give 建筑, "SZ3" gives 市政, and "B1" gives empty.
    for (const Rule& rule : rules)
        if (c2 == rule.c2 || c1 == rule.c1)
            return cp936::gbk(rule.kind);
    return {};
}

std::string GetDeLbByDek(std::string_view libraryName)
{
    // Checked before the other kinds, so "建筑装饰" gives 建筑; a name that also holds "2002" gives 土建
    // instead.
    if (contains(libraryName, "建筑") || contains(libraryName, "土建"))
        return cp936::gbk(contains(libraryName, "2002") ? "土建" : "建筑");
    // The remaining kinds are tried in this order, so "市政园林" gives 市政.
    for (const char* kind : {"修缮", "市政", "园林", "装饰", "安装"})
        if (contains(libraryName, kind))
            return cp936::gbk(kind);
    return {};
}

} // namespace impora
