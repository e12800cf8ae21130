/*
 * Holds INI text as Line records, each parsed once as a section header, a key or another line, and
 * answers lookups through an index built on first use. index() maps upper-cased section names to
 * the line range of their first occurrence. keyLine fills a section's key map the first time that
 * section is asked for a key. Both live in the mutable index_, which linesChanged drops after
 * lines are inserted or removed, because line numbers shift. Edits change lines_ in place, and
 * Text() joins each line with its own end, so untouched lines come back byte for byte.
 */
#include "core/text/ini_document.h"

#include "core/text/cp936.h"

#include <unordered_set>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Position of the last "]" that is a character of its own, walking from the start; npos when none.
std::size_t lastClosingBracket(std::string_view text)
{
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); i += cp936::charLengthAt(text, i))
        if (text[i] == ']')
            found = i;
    return found;
}

std::string unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

TIniDocument::TIniDocument(std::string_view text)
{
    bool newlineSeen = false;
    while (!text.empty()) {
        // Each line keeps its own end, so "a\r\nb\nc" is read as lines a, b and c with ends
        // "\r\n", "\n" and "". A text ending in "\n" gives no empty last line. The first end seen
        // becomes the one that new lines get.
        const std::size_t nl = text.find('\n');
        std::string_view body = text.substr(0, nl);
        std::string end;
        if (nl != std::string_view::npos) {
            if (!body.empty() && body.back() == '\r') {
                body.remove_suffix(1);
                end += '\r';
            }
            end += '\n';
            if (!newlineSeen)
                newline_ = end;
            newlineSeen = true;
        }
        lines_.push_back(parseLine(std::string(body), std::move(end)));
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
}

TIniDocument::Line TIniDocument::parseLine(std::string text, std::string end)
{
    Line line{std::move(text), std::move(end), Kind::Other, {}};
    // The line is classified by its trimmed body, but it keeps its original text for Text().
    const std::string_view body = trim(line.text);
    if (body.empty() || body.front() == ';')
        return line;
    if (body.front() == '[') {
        const std::size_t close = lastClosingBracket(body);
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            // The name runs from after "[" to the last "]" found as a character of its own; "[]"
            // gives a section with an empty name.
            line.name = std::string(trim(body.substr(1, close - 1)));
        }
        return line;
    }
    // The first "=" splits the name from the value, so a value may hold "=" but a key name never
    // does.
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos)
        return line;
    const std::string_view name = trim(body.substr(0, eq));
    if (!name.empty()) {
        line.kind = Kind::Key;
        line.name = std::string(name);
    }
    return line;
}

std::string TIniDocument::Text() const
{
    std::string out;
    for (const auto& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

TIniDocument::SectionIndex& TIniDocument::index() const
{
    if (index_)
        return *index_;
    index_.emplace();
    SectionEntry* open = nullptr; // the section being walked, when it is the first of its name
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section)
            continue;
        if (open)
            open->end = i;
        const auto [it, added] = index_->try_emplace(cp936::toUpperAscii(lines_[i].name));
        open = added ? &it->second : nullptr;
        if (open)
            open->header = i;
    }
    if (open)
        open->end = lines_.size();
    return *index_;
}

TIniDocument::SectionEntry* TIniDocument::findSection(std::string_view section) const
{
    SectionIndex& sections = index();
    const auto it = sections.find(cp936::toUpperAscii(trim(section)));
    return it == sections.end() ? nullptr : &it->second;
}

std::optional<std::pair<std::size_t, std::size_t>> TIniDocument::sectionRange(std::string_view section) const
{
    const SectionEntry* entry = findSection(section);
    if (!entry)
        return std::nullopt;
    return std::make_pair(entry->header, entry->end);
}

std::optional<std::size_t> TIniDocument::keyLine(std::string_view section, std::string_view key) const
{
    SectionEntry* entry = findSection(section);
    if (!entry)
        return std::nullopt;
    if (!entry->keysIndexed) {
        // Keys are indexed once per section, only within its range; try_emplace keeps the first
        // line of a key that repeats.
        for (std::size_t i = entry->header + 1; i < entry->end; ++i)
            if (lines_[i].kind == Kind::Key)
                entry->keys.try_emplace(cp936::toUpperAscii(lines_[i].name), i);
        entry->keysIndexed = true;
    }
    const auto it = entry->keys.find(cp936::toUpperAscii(trim(key)));
    if (it == entry->keys.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> TIniDocument::Value(std::string_view section, std::string_view key) const
{
    const auto at = keyLine(section, key);
    if (!at)
        return std::nullopt;
    const std::string& text = lines_[*at].text;
    // No key name holds "=", so the first "=" on the line starts the value.
    return unquote(trim(std::string_view(text).substr(text.find('=') + 1)));
}

std::vector<std::string> TIniDocument::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    const auto range = sectionRange(section);
    if (!range)
        return keys;
    std::unordered_set<std::string> seen;
    for (std::size_t i = range->first + 1; i < range->second; ++i)
        if (lines_[i].kind == Kind::Key && seen.insert(cp936::toUpperAscii(lines_[i].name)).second)
            keys.push_back(lines_[i].name);
    return keys;
}

std::vector<std::string> TIniDocument::Sections() const
{
    std::vector<std::string> sections;
    std::unordered_set<std::string> seen;
    for (const auto& line : lines_)
        if (line.kind == Kind::Section && seen.insert(cp936::toUpperAscii(line.name)).second)
            sections.push_back(line.name);
    return sections;
}

void TIniDocument::insertLine(std::size_t at, std::string text)
{
    // The line before may have no end (the last line of a file without a final line end); it gets
    // one so that the new line does not join it.
    if (at > 0 && lines_[at - 1].end.empty())
        lines_[at - 1].end = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), parseLine(std::move(text), newline_));
    linesChanged();
}

bool TIniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    const std::string_view name = trim(key);
    std::string keyText(name);
    keyText += '=';
    keyText += value;
    // The write is refused unless the would-be line parses back as a key of exactly this name.
    // Example: "a=b" parses as key "a", and ";x" as a comment, so both are refused.
    const Line asKey = parseLine(keyText, {});
    if (asKey.kind != Kind::Key || asKey.name != name)
        return false;
    if (const auto at = keyLine(section, key)) {
        std::string& text = lines_[*at].text;
        // Everything up to and including the first "=" stays; the new value replaces the rest as
        // given, untrimmed.
        text.erase(text.find('=') + 1);
        text += value;
        return true;
    }
    if (const auto range = sectionRange(section)) {
        std::size_t after = range->first;
        // The new key goes after the last non-blank line, so blank lines before the next section
        // stay after it. In an empty section it goes right after the header.
        for (std::size_t i = range->first + 1; i < range->second; ++i)
            if (!trim(lines_[i].text).empty())
                after = i;
        insertLine(after + 1, keyText);
        return true;
    }
    std::string header(1, '[');
    header += trim(section);
    header += ']';
    // The header must parse back as a section of the same name. A name ending in a lone lead byte
    // pairs that byte with "]", so the line does not parse as a section and the write is refused.
    const Line asHeader = parseLine(header, {});
    if (asHeader.kind != Kind::Section || asHeader.name != trim(section))
        return false;
    insertLine(lines_.size(), std::move(header));
    insertLine(lines_.size(), keyText);
    return true;
}

bool TIniDocument::EraseSection(std::string_view section)
{
    if (!findSection(section))
        return false;
    const std::string wanted = cp936::toUpperAscii(trim(section));
    std::vector<Line> kept;
    // Lines before the first header are kept. Every header of the wanted name, repeats included,
    // drops lines until the next header with another name.
    bool dropping = false;
    for (auto& line : lines_) {
        if (line.kind == Kind::Section)
            dropping = cp936::toUpperAscii(line.name) == wanted;
        if (!dropping)
            kept.push_back(std::move(line));
    }
    lines_ = std::move(kept);
    linesChanged();
    return true;
}

bool TIniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    const auto at = keyLine(section, key);
    if (!at)
        return false;
    // Only the first occurrence is removed; once the index is rebuilt, a later line with the same
    // key in that section is found instead.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
    linesChanged();
    return true;
}
