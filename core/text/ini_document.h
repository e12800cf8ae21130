#pragma once
// The text of an INI file (code page 936) held line by line, with the lookup rules of the platform's INI
// functions that the settings files rely on:
//   - a line whose first non-blank byte is "[" and that holds a "]" (as a character of its own) starts a
//     section named by the text between the "[" and the last such "]", trimmed of blanks;
//   - inside a section, a line with "=" whose text before the first "=" is not blank is a key (that text,
//     trimmed, is its name) with the value after the "=", trimmed of blanks; a value enclosed in a matching
//     pair of double or single quotes loses them on reading;
//   - lines starting with ";", blank lines, lines before the first section and any other line are kept as they
//     are and take no part in lookups;
//   - section and key names are compared without regard to the case of ASCII letters; where a name occurs
//     twice the first occurrence wins (keys of a second section of the same name are not seen);
//   - lines end with "\n" or "\r\n" (mixed is fine); the text given back is the text read, byte for byte,
//     with only the edited lines changed.
// Edits change as little as possible: an existing key's line keeps everything before its "=" and gets the new
// value; a new key goes after the last non-blank line of its section; a new section goes at the end. New lines
// end the way the first line of the file ends ("\r\n" for a file without line ends).
//
// Lookups go through a hashed index of the sections (and, once a section is asked for, of its keys) keyed by
// the upper-cased names, built on first use and dropped when lines are added or removed: reading a file and
// looking up every key of it takes time in proportion to its size, however many sections it has.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TIniDocument {
public:
    TIniDocument() = default;
    explicit TIniDocument(std::string_view text);

    std::string Text() const;

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The key names of the first section of that name, in file order, each name once.
    std::vector<std::string> Keys(std::string_view section) const;
    // Every section name in file order, each once (spelled as its first occurrence).
    std::vector<std::string> Sections() const;

    // False, and nothing changed, when the names or the value cannot be stored so that they read back: a line
    // break anywhere, an empty key, a key holding "=" or starting with ";" or "[", a section name ending in a
    // lone lead byte (it would swallow the closing "]").
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every section of that name with all its lines; false when there was none.
    bool EraseSection(std::string_view section);
    // Removes the key's line (its first occurrence); false when there was none.
    bool DeleteKey(std::string_view section, std::string_view key);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text; // without its line end
        std::string end;  // "\n", "\r\n" or "" (the last line of a file without a final line end)
        Kind kind = Kind::Other;
        std::string name; // trimmed name of a section or key
    };

    // The first section of a name: its header line, the line after its last one, and its keys' first lines
    // (filled when the section is first asked for a key).
    struct SectionEntry {
        std::size_t header = 0;
        std::size_t end = 0;
        bool keysIndexed = false;
        std::unordered_map<std::string, std::size_t> keys;
    };
    using SectionIndex = std::unordered_map<std::string, SectionEntry>;

    static Line parseLine(std::string text, std::string end);
    SectionIndex& index() const;
    SectionEntry* findSection(std::string_view section) const;
    void linesChanged() { index_.reset(); }
    // [header, end) of the first section of that name.
    std::optional<std::pair<std::size_t, std::size_t>> sectionRange(std::string_view section) const;
    std::optional<std::size_t> keyLine(std::string_view section, std::string_view key) const;
    void insertLine(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::string newline_ = "\r\n";
    // A cache over lines_, rebuilt from them on demand.
    mutable std::optional<SectionIndex> index_;
};
