/*
 * Lists the names in a folder that match a prefix-plus-extension pattern. splitPattern cuts the
 * pattern at its last "/" into a folder and a name prefix. matchingNames walks that folder once,
 * keeps the names that start with the prefix and end with the extension regardless of ASCII case,
 * and sorts them. ListFileNames then strips the extension and converts each name to code page 936.
 */
#include "core/globals/file_names.h"

#include "core/text/cp936.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

struct Pattern {
    std::string folder; // UTF-8, never empty
    std::string prefix; // what the names begin with (UTF-8)
};

// "data/q/" gives folder "data/q" and prefix ""; "/x" gives "/" and "x"; "abc" has no "/" and
// gives "." and "abc".
Pattern splitPattern(const std::string& folder)
{
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return {".", folder};
    return {slash == 0 ? "/" : folder.substr(0, slash), folder.substr(slash + 1)};
}

// File names are UTF-8, where an ASCII byte is always a character of its own: fold byte by byte.
std::string upperUtf8Ascii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool startsWithNoCase(std::string_view name, std::string_view head)
{
    return name.size() >= head.size() && upperUtf8Ascii(name.substr(0, head.size())) == upperUtf8Ascii(head);
}

bool endsWithNoCase(std::string_view name, std::string_view tail)
{
    return name.size() >= tail.size() &&
           upperUtf8Ascii(name.substr(name.size() - tail.size())) == upperUtf8Ascii(tail);
}

std::vector<std::string> matchingNames(const Pattern& pattern, const std::string& extension)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder, or a failure partway through the
    // walk, from throwing; the loop just stops with what it has found.
    std::filesystem::directory_iterator it(pattern.folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        // The length check keeps the prefix and extension from sharing bytes: with prefix "." and
        // extension ".dek", the name ".dek" has 4 bytes but needs 5, so it is skipped.
        if (name == "." || name == ".." || name.size() < pattern.prefix.size() + extension.size())
            continue;
        if (startsWithNoCase(name, pattern.prefix) && endsWithNoCase(name, extension))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return upperUtf8Ascii(a) < upperUtf8Ascii(b);
    });
    return names;
}

} // namespace

bool ListFileNames(const std::string& folder, const std::string& extension, std::vector<std::string>* strings)
{
    if (!strings)
        return false;
    strings->clear();
    const auto names = matchingNames(splitPattern(folder), extension);
    for (const auto& name : names) {
        // The matched extension is the last extension.size() bytes, so cutting that many leaves
        // the stem; a name whose conversion fails is dropped.
        auto converted = cp936::fromUtf8(std::string_view(name).substr(0, name.size() - extension.size()));
        if (converted)
            strings->push_back(std::move(*converted));
    }
    return !strings->empty();
}
