#pragma once
// Pre-processing of an expression before it is scanned: full-width characters folded to ASCII and
// comments blanked. Both work in place on code page 936 text, walking double-byte characters from the
// start, and never make a text longer.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zqcalc {

// The full-width form (two bytes) of each ASCII character from blank to "~", in code order; {0, 0} for
// "," ":" ";", which have none. "$" is "＄" (A1 E7), "." is "。" (A1 A3), "~" is "～" (A1 AB) and blank
// is "　" (A1 A1), so "￥" (A3 A4) and "￣" (A3 FE) stay as they are.
struct TWideForm {
    std::uint8_t Lead;
    std::uint8_t Trail;
};
inline constexpr int FoldFirst = 0x20;
inline constexpr int FoldCount = 95;
extern const std::array<TWideForm, FoldCount> FoldTable;

// The ASCII character a double-byte character folds to, or 0 when it stays. Besides the table, "．"
// (A3 AE) folds to ".".
char FoldedChar(std::uint8_t lead, std::uint8_t trail);

void ToHalfWidth(std::string& text);

// Whether a delimiter text can match at all: only one single-byte character can.
inline bool IsUsableDelimiter(std::string_view delimiter)
{
    return delimiter.size() == 1 && !(static_cast<unsigned char>(delimiter[0]) >= 0x81 &&
                                      static_cast<unsigned char>(delimiter[0]) <= 0xFE);
}

// Blanks each comment between memB and memE together with both delimiters; nested pairs count. A text
// where closers ever outnumber openers, or that ends inside a comment, is left unchanged. When both are the
// same character its occurrences alternate as opener and closer (no nesting); an odd number of them leaves
// the text unchanged. The pair "*" "*" means no comments: the text stays as it is.
void BlankComments(std::string& text, std::string_view memB, std::string_view memE);

} // namespace zqcalc
