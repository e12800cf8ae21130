/*
 * Text helpers for an item's expression and note lines, all measured in code page 936 bytes.
 * Character boundaries come from cp936::charLengthAt, so a two-byte character is never split when
 * trimming the expression, folding operators or shortening a note. The helpers are free functions
 * that share no state; the operator tables are the only data they read.
 */
#include "workspace/sheet/line_buffers.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "core/text/wrap_text.h"

namespace sheet {

namespace {

constexpr std::string_view kArithOps = "\xA3\xAB\xA3\xAD\xA1\xC1\xA1\xC2"; // ＋－×÷
constexpr std::string_view kWideEquals = "\xA3\xBD";                        // ＝

bool IsBlankByte(char c) { return c == ' '; }

} // namespace

std::string JoinLines(const std::vector<std::string>& lines)
{
    // The lengths are summed first so the joined text is allocated once.
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size();
    std::string out;
    out.reserve(total);
    for (const auto& l : lines)
        out += l;
    return out;
}

// Each entry is emptied in place; the number of entries stays the same.
void FillEmptyStrList(std::vector<std::string>& lines)
{
    for (auto& l : lines)
        l.clear();
}

// Entries past the end of the list are skipped, so a k beyond the list gives the whole length, and
// a k of 0 or less gives 0.
int LengthBefore(const std::vector<std::string>& lines, int k)
{
    int n = 0;
    for (int i = 0; i < k && i < static_cast<int>(lines.size()); ++i)
        n += static_cast<int>(lines[i].size());
    return n;
}

// The buffer keeps its own size. Surplus entries of `from` are dropped and the result is false;
// entries of `lines` past `from` are left empty.
bool CopyIntoBuffer(const std::vector<std::string>& from, std::vector<std::string>& lines)
{
    FillEmptyStrList(lines);
    for (std::size_t i = 0; i < from.size() && i < lines.size(); ++i)
        lines[i] = from[i];
    return from.size() <= lines.size();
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

// Walks whole characters from the start, because a lead byte cannot be told from a trail byte when
// scanning backwards. For "a" followed by a two-byte character, pos 2 gives 1, the start of that
// character. A pos at or past the end gives the length.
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

// Trailing blanks are removed, then a trailing two-byte character is dropped when it equals one of
// kArithOps' two-byte entries, so an operator still waiting for its operand is not evaluated.
// Single-byte endings are kept.
std::string ExpressionToEvaluate(std::string_view jss)
{
    std::string x = TrimRight(jss);
    if (x.size() > 1) {
        const std::size_t last = BoundaryAtOrBefore(x, x.size() - 1);
        if (x.size() - last == 2) {
            const std::string_view ch = std::string_view(x).substr(last);
            // kArithOps holds two-byte entries, so it is compared in steps of 2.
            for (std::size_t k = 0; k + 1 < kArithOps.size(); k += 2)
                if (ch == kArithOps.substr(k, 2)) {
                    x.resize(last);
                    break;
                }
        }
    }
    return x;
}

std::string PaddedMemo(std::string_view memo, std::string_view jss, int charsPerLine)
{
    std::string m = TrimRight(memo);
    const std::size_t lines = WrapTextList(jss, charsPerLine, false).size();
    // With 2 wrapped lines of 20 characters the target is 38: a 10-byte note is padded to 38,
    // while a note of 38 or more is kept as it is. A target of 0 or less pads nothing.
    const long long target = static_cast<long long>(lines) * charsPerLine - 2;
    if (static_cast<long long>(m.size()) <= target - 1)
        m.append(static_cast<std::size_t>(target) - m.size(), ' ');
    return m;
}

// Each '=' or wide equals is removed, moving a caret after it back by its length. Each single-byte
// operator found in AsciiOps becomes the two-byte entry at the same index in WideOps, moving such
// a caret forward by 1. The caret is then clamped to the new text.
void FoldExpressionLine(std::string& text, int& caret)
{
    std::string out;
    out.reserve(text.size() * 2);
    int newCaret = caret;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = cp936::charLengthAt(text, pos);
        const std::string_view ch = std::string_view(text).substr(pos, len);
        const bool beforeCaret = static_cast<int>(pos) < caret;
        if (ch == "=" || ch == kWideEquals) {
            if (beforeCaret)
                newCaret -= static_cast<int>(len);
        } else if (len == 1 && AsciiOps.find(ch[0]) != std::string::npos) {
            const std::size_t k = AsciiOps.find(ch[0]);
            out.append(WideOps, 2 * k, 2);
            if (beforeCaret)
                ++newCaret;
        } else {
            out.append(ch);
        }
        pos += len;
    }
    text = std::move(out);
    caret = newCaret < 0 ? 0 : newCaret > static_cast<int>(text.size()) ? static_cast<int>(text.size()) : newCaret;
}

void KeepNoteLength(std::string& text, int& caret, int length)
{
    if (length < 0)
        length = 0;
    // A cut two-byte character gives one byte back as a blank. With length 5 and 6 bytes ending in
    // a two-byte character, 4 bytes plus a blank remain.
    while (static_cast<int>(text.size()) > length) {
        const std::size_t last = BoundaryAtOrBefore(text, text.size() - 1);
        if (text.size() - last == 2) {
            text.resize(last);
            text += ' ';
        } else {
            text.pop_back();
        }
    }
    if (caret > static_cast<int>(text.size()))
        caret = static_cast<int>(text.size());
    // A shorter note is padded with blanks up to length, so it always ends exactly length bytes
    // long.
    if (static_cast<int>(text.size()) < length)
        text.append(static_cast<std::size_t>(length) - text.size(), ' ');
}

} // namespace sheet
