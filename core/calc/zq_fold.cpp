/*
 * Folds full-width characters to ASCII and blanks comments, in place and without lengthening the
 * text. A compile-time table gives the two-byte form of each ASCII character. Its reverse, split
 * by the two lead bytes the table uses, lets FoldedChar map a character back in one lookup, and
 * ToHalfWidth compacts the text with it. BlankComments checks that the delimiters balance in one
 * pass before blanking anything in a second, and hands a pair of one character twice to
 * BlankQuotedComments. Every walk steps by whole code page 936 characters, so a trail byte is
 * never taken for an ASCII delimiter.
 */
#include "core/calc/zq_fold.h"

#include "core/text/cp936.h"

namespace zqcalc {
namespace {

constexpr std::array<TWideForm, FoldCount> buildFoldTable()
{
    std::array<TWideForm, FoldCount> t{};
    // Index c - FoldFirst places each character at its code minus 0x20; for example 'A' (0x41)
    // gets lead A3 and trail 0x41 + 0x80 = 0xC1.
    for (int c = FoldFirst + 1; c <= 0x7E; ++c)
        t[c - FoldFirst] = {0xA3, static_cast<std::uint8_t>(c + 0x80)};
    // Blank (index 0) is skipped by the loop and set here; these overrides move four characters to
    // lead A1, so their A3 slots are no longer produced.
    t[' ' - FoldFirst] = {0xA1, 0xA1};
    t['$' - FoldFirst] = {0xA1, 0xE7};
    t['.' - FoldFirst] = {0xA1, 0xA3};
    t['~' - FoldFirst] = {0xA1, 0xAB};
    // Lead 0 matches neither A1 nor A3, so buildFoldIndex skips these and nothing folds to them.
    for (char c : {',', ':', ';'})
        t[c - FoldFirst] = {0, 0};
    return t;
}

// The reverse of the table for the two lead bytes it uses, indexed by trail byte.
struct FoldIndex {
    std::array<char, 256> FromA1{};
    std::array<char, 256> FromA3{};
};

// Trail bytes with no entry keep the zero from value-initialisation, which FoldedChar returns as
// "stays".
constexpr FoldIndex buildFoldIndex(const std::array<TWideForm, FoldCount>& table)
{
    FoldIndex index{};
    for (int i = FoldCount - 1; i >= 0; --i) { // first entry in code order wins
        const TWideForm f = table[i];
        if (f.Lead == 0xA1)
            index.FromA1[f.Trail] = static_cast<char>(FoldFirst + i);
        else if (f.Lead == 0xA3)
            index.FromA3[f.Trail] = static_cast<char>(FoldFirst + i);
    }
    // The '.' entry was moved to lead A1, so without this line A3 AE (0x2E + 0x80) would no longer
    // fold.
    index.FromA3[0xAE] = '.';
    return index;
}

} // namespace

// This copy is not constexpr, so the index below is built from its own call to buildFoldTable at
// compile time.
const std::array<TWideForm, FoldCount> FoldTable = buildFoldTable();

namespace {
constexpr FoldIndex Folds = buildFoldIndex(buildFoldTable());
}

// Any lead byte other than A1 or A3, including a single-byte character, gives 0.
char FoldedChar(std::uint8_t lead, std::uint8_t trail)
{
    if (lead == 0xA3)
        return Folds.FromA3[trail];
    if (lead == 0xA1)
        return Folds.FromA1[trail];
    return 0;
}

// The write index out never passes the read index i, because each step writes at most the bytes it
// reads. So compacting in the same string is sound; for example A3 B1 ('1' + 0x80) becomes one
// '1', and out falls one behind i.
void ToHalfWidth(std::string& text)
{
    const std::size_t n = text.size();
    std::size_t out = 0;
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x81) { // the common case: ASCII
            text[out++] = text[i++];
            continue;
        }
        // Only a two-byte character is looked up; a character of any other length is copied one
        // byte and skipped by its length.
        const std::size_t len = cp936::charLengthAt(text, i);
        const char folded = len == 2 ? FoldedChar(b, static_cast<unsigned char>(text[i + 1])) : 0;
        if (folded != 0) {
            text[out++] = folded;
        } else {
            text[out++] = text[i];
            if (len == 2)
                text[out++] = text[i + 1];
        }
        i += len;
    }
    // Drops the tail left over once folded characters took one byte in place of two.
    text.resize(out);
}

namespace {

constexpr char kCommentsOff = '*';

// A pair of one character twice cannot nest: its occurrences alternate as opener and closer. A text with an
// odd number of them (one left open) is left unchanged.
void BlankQuotedComments(std::string& text, char quote)
{
    const std::size_t n = text.size();
    std::size_t quotes = 0;
    // Only single-byte characters are counted, so a trail byte equal to the quote is not taken for
    // one.
    for (std::size_t i = 0; i < n; i += cp936::charLengthAt(text, i))
        if (cp936::charLengthAt(text, i) == 1 && text[i] == quote)
            ++quotes;
    if (quotes == 0 || quotes % 2 != 0)
        return;
    bool inside = false;
    for (std::size_t i = 0; i < n;) {
        const std::size_t len = cp936::charLengthAt(text, i);
        const bool isQuote = len == 1 && text[i] == quote;
        // The quote itself and everything up to its partner become blanks, both bytes of a
        // double-byte character included. For example, 1+"x"2 becomes "1+   2" with the length
        // unchanged.
        if (isQuote || inside)
            for (std::size_t k = 0; k < len; ++k)
                text[i + k] = ' ';
        if (isQuote)
            inside = !inside;
        i += len;
    }
}

} // namespace

void BlankComments(std::string& text, std::string_view memB, std::string_view memE)
{
    const bool openUsable = IsUsableDelimiter(memB);
    const bool closeUsable = IsUsableDelimiter(memE);
    // A delimiter that cannot match leaves its side at 0 below; the usable flags keep that 0 from
    // ever being compared.
    if (!openUsable && !closeUsable)
        return;
    const char open = openUsable ? memB[0] : 0;
    const char close = closeUsable ? memE[0] : 0;
    if (openUsable && closeUsable && open == close) {
        // "*" twice is how a project switches comments off: its multiplication signs stay operators.
        if (open != kCommentsOff)
            BlankQuotedComments(text, open);
        return;
    }
    const std::size_t n = text.size();

    // First pass: is the text balanced? Only then is anything blanked.
    std::size_t openers = 0, closers = 0;
    // With only one usable side the text never changes: closers alone exceed the zero openers at
    // once, and openers alone leave the counts unequal.
    for (std::size_t i = 0; i < n; i += cp936::charLengthAt(text, i)) {
        if (cp936::charLengthAt(text, i) != 1)
            continue;
        if (openUsable && text[i] == open)
            ++openers;
        else if (closeUsable && text[i] == close && ++closers > openers)
            return;
    }
    if (openers != closers || openers == 0)
        return;

    openers = closers = 0;
    for (std::size_t i = 0; i < n;) {
        const std::size_t len = cp936::charLengthAt(text, i);
        bool blank = false;
        if (len == 1 && openUsable && text[i] == open) {
            ++openers;
        } else if (len == 1 && closeUsable && text[i] == close) {
            ++closers;
            // The closer that brings the counts level ends the outermost comment and is blanked
            // too.
            blank = closers == openers;
        }
        // While openers exceed closers the position is inside a comment. For example, with [ and
        // ], 1[a[b]c]+2 becomes "1       +2".
        if (blank || openers > closers)
            for (std::size_t k = 0; k < len; ++k)
                text[i + k] = ' ';
        i += len;
    }
}

} // namespace zqcalc
