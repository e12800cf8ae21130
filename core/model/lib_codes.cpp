#include "core/model/lib_codes.h"

#include "core/text/cp936.h"
#include "core/text/text_helpers.h"

#include <array>

namespace {

struct LibType {
    const char* code;
    const char* word; // UTF-8 source literal
};

constexpr std::array<LibType, 8> kLibTypes{{
    {"TJ", "土建"},
    {"JZ", "建筑"},
    {"YL", "园林"},
    {"ZS", "装饰"},
    {"XS", "修缮"},
    {"SZ", "市政"},
    {"YB", "用户"},
    {"AZ", "安装"},
}};

// The words a found quota takes its type from, in the order they are tested.
constexpr std::array<const char*, 7> kQuotaTypes{"建筑", "土建", "装饰", "市政", "园林", "修缮", "安装"};

bool contains(std::string_view text, std::string_view word)
{
    return FindSubText(text, word) != std::string_view::npos;
}

} // namespace

std::string LibCodeOfType(std::string_view typeText)
{
    if (typeText.empty())
        return {};
    for (const LibType& t : kLibTypes)
        if (contains(typeText, cp936::gbk(t.word)))
            return t.code;
    return {};
}

std::string LibTypeOfCode(std::string_view code)
{
    const std::string upper = cp936::toUpperAscii(code);
    for (const LibType& t : kLibTypes)
        if (upper == t.code)
            return cp936::gbk(t.word);
    return {};
}

std::string QuotaTypeOfLibraryName(std::string_view libraryName)
{
    for (const char* word : kQuotaTypes) {
        std::string w = cp936::gbk(word);
        if (contains(libraryName, w))
            return w;
    }
    return {};
}
