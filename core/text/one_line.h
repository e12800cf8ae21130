#pragma once
// What may enter a one-line field (an item's expression, note, name, unit or location, a cell of a grid): no
// line break, tab or other control character. Text that arrives any other way than a typed key (a paste, a drop,
// an input method, a tool's text) is cleaned as it goes in: an expression's pieces are joined, any other text
// gets one blank for each run of control characters, and a run at the end of what came in goes ("+6\r\n" is
// "+6"). A field may also admit only some units (the characters its file can hold): the others that come in,
// typed or not, are left out as if they never came. What the field held already, read from a file perhaps,
// stays as it is.
//
// The same for the units of any text: bytes of code page 936 or of UTF-8, where a control character is one byte
// and never part of a longer character, and UTF-16 units, where the C1 controls and the line and paragraph
// separators count too.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace oneline {

// What a run of control characters becomes inside the text that came in.
enum class Breaks {
    Join, // nothing: the pieces of an expression join up
    Blank // one blank
};

constexpr bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

constexpr bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The units two texts share at their start (head) and, short of that, at their end (tail).
struct CommonEnds {
    std::size_t head = 0;
    std::size_t tail = 0;
};

// The tail is measured first and never reaches before `after`'s unit `keepFrom`: an edit leaves the caret at the
// end of what it put in, so the text the caret stands behind is taken as put in where the two readings differ
// ("b\n" pasted between "a" and "b" is "b\n", not "\nb").
template <class Char>
CommonEnds FindCommonEnds(std::basic_string_view<Char> before, std::basic_string_view<Char> after,
                          std::size_t keepFrom = 0)
{
    CommonEnds ends;
    const std::size_t tailRoom = after.size() - std::min(keepFrom, after.size());
    while (ends.tail < tailRoom && ends.tail < before.size() &&
           after[after.size() - 1 - ends.tail] == before[before.size() - 1 - ends.tail])
        ++ends.tail;
    while (ends.head < before.size() - ends.tail && ends.head < after.size() - ends.tail &&
           after[ends.head] == before[ends.head])
        ++ends.head;
    return ends;
}

// A field that admits every unit.
struct AdmitAll {
    template <class Char> constexpr bool operator()(Char) const { return true; }
};

// `text` as it goes into a field.
template <class Char, class Admits = AdmitAll>
std::basic_string<Char> CleanInserted(std::basic_string_view<Char> text, Breaks rule, Admits admits = {})
{
    std::basic_string<Char> out;
    out.reserve(text.size());
    bool inRun = false; // a run of control characters waits for what follows it: at the end it goes
    for (const Char c : text) {
        if (IsControl(c)) { // a break even where the field does not admit it (a paragraph separator)
            inRun = true;
            continue;
        }
        if (!admits(c))
            continue;
        if (inRun && rule == Breaks::Blank)
            out += Char(' ');
        inRun = false;
        out += c;
    }
    return out;
}

// A field's text went from `before` to `after` by an edit, with the caret at `caret` of `after`: what came in is
// cleaned and the rest kept. `caret` moves with the text.
template <class Char, class Admits = AdmitAll>
std::basic_string<Char> CleanEdited(std::basic_string_view<Char> before, std::basic_string_view<Char> after,
                                    Breaks rule, int& caret, Admits admits = {})
{
    const std::size_t at = static_cast<std::size_t>(std::clamp<long long>(caret, 0, after.size()));
    const CommonEnds ends = FindCommonEnds(before, after, at);
    const std::size_t pieceEnd = after.size() - ends.tail;
    const std::basic_string_view<Char> piece = after.substr(ends.head, pieceEnd - ends.head);
    if (std::all_of(piece.begin(), piece.end(), [&](Char c) { return !IsControl(c) && admits(c); }))
        return std::basic_string<Char>(after);
    const std::basic_string<Char> cleaned = CleanInserted(piece, rule, admits);
    std::basic_string<Char> out(after.substr(0, ends.head));
    out += cleaned;
    out += after.substr(pieceEnd);
    if (at >= pieceEnd)
        caret = static_cast<int>(at - piece.size() + cleaned.size());
    else if (at > ends.head)
        caret = static_cast<int>(ends.head + cleaned.size());
    return out;
}

} // namespace oneline
