#pragma once
// The palette's characters: the INI file "ConstChar.ini" (code page 936), one section per tab, the key "Char" of
// a section holding the tab's entries separated by ",". Empty entries are skipped, line breaks at the start of an
// entry are dropped, and a part in single or double quotes stays together even when it holds a comma (the
// quotes stay in the entry).

#include "core/text/ini_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The most tabs the palette shows: a tab bar takes time growing with the square of its tabs, and a file of
// more sections than this is no palette anyone reads; the first ones are shown and the window says so.
inline constexpr std::size_t kMaxPaletteTabs = 256;

// The file name that stands for "ConstChar.ini" in the program folder.
inline constexpr std::string_view kConstCharFile = "ConstChar.ini";

// The entries of one "Char" value, split by the rules above.
std::vector<std::string> SplitConstChars(std::string_view value);

class TConstChar {
public:
    // kConstCharFile means that file in the program folder (AppPath); any other name (a UTF-8 path) is taken as
    // it is. A missing file is created empty.
    explicit TConstChar(std::string_view fileName);
    virtual ~TConstChar() = default;

    const std::string& FileName() const { return ini_.FileName(); }

    // The section names in file order. The lists returned belong to the store and stay valid until its next
    // call.
    const std::vector<std::string>& GetSections();
    // The entries of a section (name trimmed of blanks); a section without the key has none.
    const std::vector<std::string>& GetChars(std::string_view section);
    // Makes the entry list a single empty entry.
    virtual const std::vector<std::string>& EmptyChars();

private:
    TIniFile ini_;
    std::vector<std::string> sections_;
    std::vector<std::string> chars_;
};
