#pragma once
// The text layer of a PDF names each glyph by a character (the ToUnicode map of its font). Qt's PDF writer
// takes the lowest code point the font maps to a glyph, and the program's CJK font draws many ideographs with
// the glyph of a radical (工 and ⼯ U+2F2F, 土 and ⼟): searched or copied text would hold the radicals. This
// rewrites the maps of a PDF that Qt wrote so that each glyph names the character the program printed.
// Without Qt: bytes in, bytes out.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace report {

// For a code point a map names, the code point to name instead (the same one to keep it).
using CodePointChoice = std::function<char32_t(char32_t)>;

// The PDF with every ToUnicode map rewritten through choose, its cross-reference table moved with the
// bytes. A PDF whose maps or table cannot be read is returned unchanged.
std::string RenameGlyphCharacters(std::string_view pdf, const CodePointChoice& choose);

} // namespace report
