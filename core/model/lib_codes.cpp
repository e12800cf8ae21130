/*
 * Maps between the two-letter library codes, the type words and the library names, using one table
 * whose UTF-8 words are converted to code page 936 on each call. Code lookups compare in capitals,
 * so "tj" finds TJ. Word lookups take the first entry whose word the text contains.
 */
#include "core/model/lib_codes.h"

#include "core/text/cp936.h"
#include "core/text/text_helpers.h"

#include <array>

namespace {

struct LibType {
    const char* code;
    const char* word;        // UTF-8 source literal
    const char* dashLibrary; // UTF-8 source literal
};

constexpr std::array<LibType, 8> kLibTypes{{
    {"TJ", "土建", "土建2002定额库"},
    {"JZ", "建筑", "建筑1998定额库"},
    {"YL", "园林", "园林2002定额库"},
    {"ZS", "装饰", "装饰2002定额库"},
    {"XS", "修缮", "修缮2002定额库"},
    {"SZ", "市政", "市政2002定额库"},
    {"YB", "用户", "用户补充定额库"},
    {"AZ", "安装", "安装2002定额库"},
}};

const LibType* libTypeOfCode(std::string_view code)
{
    // Only ASCII letters are capitalised and the match is exact, so "TJ1" is no code.
    const std::string upper = cp936::toUpperAscii(code);
    for (const LibType& t : kLibTypes)
        if (upper == t.code)
            return &t;
    return nullptr;
}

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
    const LibType* t = libTypeOfCode(code);
    return t ? cp936::gbk(t->word) : std::string();
}

std::string DashLibraryOfCode(std::string_view code)
{
    const LibType* t = libTypeOfCode(code);
    return t ? cp936::gbk(t->dashLibrary) : std::string();
}

std::string QuotaTypeOfLibraryName(std::string_view libraryName)
{
    // This order differs from the code table's: a name containing both 建筑 and 土建 gives 建筑 here,
    // while LibCodeOfType gives TJ.
    for (const char* word : kQuotaTypes) {
        std::string w = cp936::gbk(word);
        if (contains(libraryName, w))
            return w;
    }
    return {};
}
