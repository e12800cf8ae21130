/*
 * The same byte-based text helpers as the header describes: blank tests and trims that treat only
 * ' ' as blank, character boundaries from cp936::charLengthAt, note padding and keeping a note
 * line's length.
 */
#include "workspace/sheet/line_text.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "core/text/wrap_text.h"

namespace sheet {

namespace {

bool IsBlankByte(char c) { return c == ' '; }

} // namespace

int LengthBefore(const std::vector<std::string>& lines, int k)
{
    int n = 0;
    for (int i = 0; i < k && i < static_cast<int>(lines.size()); ++i)
        n += static_cast<int>(lines[i].size());
    return n;
}

bool IsBlank(std::string_view text)
{
    for (char c : text)
        if (!IsBlankByte(c))
            return false;
    return true;
}

std::string TrimRight(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && IsBlankByte(text[n - 1]))
        --n;
    return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text)
{
    std::size_t b = 0;
    while (b < text.size() && IsBlankByte(text[b]))
        ++b;
    return TrimRight(text.substr(b));
}

std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + cp936::charLengthAt(text, at);
        if (next > pos)
            return at;
        at = next;
    }
    return at;
}

std::string PaddedMemo(std::string_view memo, std::string_view jss, int charsPerLine)
{
    // Wraps the expression once with WrapTextList and uses its number of lines.
    return PaddedMemo(memo, static_cast<int>(WrapTextList(jss, charsPerLine, false).size()), charsPerLine);
}

std::string PaddedMemo(std::string_view memo, int jssLines, int charsPerLine)
{
    std::string m = TrimRight(memo);
    // The note is padded to two bytes short of the wrapped lines' full width; for 3 lines of 10
    // characters that is 28. A zero or negative target pads nothing.
    const long long target = static_cast<long long>(jssLines) * charsPerLine - 2;
    if (static_cast<long long>(m.size()) <= target - 1)
        m.append(static_cast<std::size_t>(target) - m.size(), ' ');
    return m;
}

void KeepNoteLength(std::string& text, int& caret, int length)
{
    if (length < 0)
        length = 0;
    // Each cut that ends inside a two-byte character replaces that character with a single blank,
    // so the loop removes one byte per step.
    while (static_cast<int>(text.size()) > length) {
        const std::size_t last = BoundaryAtOrBefore(text, text.size() - 1);
        if (text.size() - last == 2) {
            text.resize(last);
            text += ' ';
        } else {
            text.pop_back();
        }
    }
    // A caret past the shortened text is moved to its end before any padding, so it does not land
    // among the added blanks.
    if (caret > static_cast<int>(text.size()))
        caret = static_cast<int>(text.size());
    if (static_cast<int>(text.size()) < length)
        text.append(static_cast<std::size_t>(length) - text.size(), ' ');
}

} // namespace sheet
