/*
 * Checks typed scheme names and asks for a new one. AskNewSchemeName trims blanks, then uses
 * SchemeNameProblem to refuse a name that is empty, that toUtf8 rejects, or that holds a forbidden
 * single-byte character. It then uses ListsName to refuse a name already listed, and each refusal
 * shows a warning box.
 */
#include "printing/settings/scheme_names.h"

#include "core/text/cp936.h"

#include <algorithm>

using cp936::gbk;

namespace layoutscheme {

namespace {

constexpr std::string_view kForbidden = ",\"'[]=";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

void Warn(ports::Prompts& prompts, const std::string& text)
{
    prompts.messageBox(text, gbk("禾岚提示"), ports::MsgIcon::Warning, ports::MsgButtons::OK);
}

} // namespace

std::optional<std::string> SchemeNameProblem(std::string_view name)
{
    if (name.empty())
        return gbk("方案名称不能为空！");
    if (!cp936::toUtf8(name))
        return gbk("方案名称含有无法保存的字符！");
    // Steps by whole characters and tests only single-byte ones, so the trail byte of a
    // double-byte character is never read as a comma or bracket.
    for (std::size_t i = 0; i < name.size(); i += cp936::charLengthAt(name, i)) {
        if (cp936::charLengthAt(name, i) != 1)
            continue;
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < ' ' || c == 0x7F || kForbidden.find(static_cast<char>(c)) != std::string_view::npos)
            return gbk("方案名称不能含有逗号、引号、方括号、等号或换行！");
    }
    return std::nullopt;
}

bool ListsName(const std::vector<std::string>& names, std::string_view name)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return cp936::sameTextAscii(n, name); });
}

std::optional<std::string> AskNewSchemeName(ports::Prompts& prompts, const std::vector<std::string>& listed)
{
    std::string typed;
    // Cancel returns nothing without a warning.
    if (!prompts.inputQuery(gbk("方案另存为"), gbk("请输入新布局方案名称："), typed))
        return std::nullopt;
    const std::string name = Trimmed(typed);
    if (const std::optional<std::string> problem = SchemeNameProblem(name)) {
        Warn(prompts, *problem);
        return std::nullopt;
    }
    // The listed check runs on the trimmed name, so " A4 " is refused when "A4" is listed.
    if (ListsName(listed, name)) {
        Warn(prompts, gbk("方案已存在！"));
        return std::nullopt;
    }
    return name;
}

} // namespace layoutscheme
