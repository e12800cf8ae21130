/*
 * Reads the palette's INI file through TIniFile, creating it empty when it is missing, and splits
 * a section's "Char" value into entries. The section and entry lists are members refilled on each
 * call, so a returned reference shows the latest read.
 */
#include "tools/logic/const_char.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr char kCharKey[] = "Char";

// Any byte up to the space counts, control characters included; the unsigned cast keeps bytes from
// 0x80 up from counting as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string PathOf(std::string_view fileName)
{
    if (fileName == kConstCharFile)
        return AppPath + std::string(kConstCharFile);
    return std::string(fileName);
}

// A missing file becomes an empty one; a file that cannot be made reads as empty all the same.
void CreateWhenMissing(const std::string& path)
{
    std::error_code ec;
    // When existence cannot be checked (ec set), nothing is created either.
    if (std::filesystem::exists(std::filesystem::path(path), ec) || ec)
        return;
    if (std::FILE* f = std::fopen(path.c_str(), "ab"))
        std::fclose(f);
}

void AddEntry(std::vector<std::string>& entries, std::string_view entry)
{
    while (!entry.empty() && (entry.front() == '\r' || entry.front() == '\n'))
        entry.remove_prefix(1);
    if (!entry.empty())
        entries.emplace_back(entry);
}

} // namespace

std::vector<std::string> SplitConstChars(std::string_view value)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    char quote = 0;
    // Stepping by whole characters keeps the second byte of a double-byte character from being
    // taken for a comma or quote. For example, `a,"b,c",,d` gives a, "b,c" and d; the empty entry
    // between the commas is dropped.
    for (std::size_t i = 0; i < value.size(); i += cp936::charLengthAt(value, i)) {
        const char c = value[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ',') {
            AddEntry(entries, value.substr(start, i - start));
            start = i + 1;
        }
    }
    AddEntry(entries, value.substr(std::min(start, value.size())));
    return entries;
}

TConstChar::TConstChar(std::string_view fileName)
    : ini_(PathOf(fileName))
{
    CreateWhenMissing(ini_.FileName());
    GetSections();
}

const std::vector<std::string>& TConstChar::GetSections()
{
    sections_ = ini_.ReadSections();
    return sections_;
}

const std::vector<std::string>& TConstChar::GetChars(std::string_view section)
{
    chars_ = SplitConstChars(ini_.ReadString(TrimBlanks(section), kCharKey, ""));
    return chars_;
}

const std::vector<std::string>& TConstChar::EmptyChars()
{
    chars_.assign(1, std::string());
    return chars_;
}
