#pragma once
// Code page 936 text: the model, its files and INI files keep text as code page 936 bytes in std::string.
// A double-byte character is a lead byte 0x81-0xFE and the byte after it, whatever that byte is; texts are
// walked from their start, since a trail byte may equal '|', '[', ']', '{', '}' or an ASCII letter.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cp936 {

constexpr bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
constexpr bool isLeadByte(char c) { return isLeadByte(static_cast<unsigned char>(c)); }

enum class ByteKind { Single, Lead, Trail };

// Length in bytes of the character that starts at pos: 2 for a lead byte with a byte after it, else 1.
inline std::size_t charLengthAt(std::string_view text, std::size_t pos)
{
    return (isLeadByte(text[pos]) && pos + 1 < text.size()) ? 2 : 1;
}

// What the byte at pos is, found by walking the text from its start.
ByteKind byteKindAt(std::string_view text, std::size_t pos);

// Position of the start of the character that holds byte pos.
std::size_t charStartOf(std::string_view text, std::size_t pos);

// Case folding touches ASCII letters only: never a byte of a double-byte character.
std::string toUpperAscii(std::string_view text);
std::string toLowerAscii(std::string_view text);
bool sameTextAscii(std::string_view a, std::string_view b);
int compareTextAscii(std::string_view a, std::string_view b);

// Conversions report text that has no counterpart (or is malformed) by returning nothing.
std::optional<std::string> toUtf8(std::string_view gbk);
std::optional<std::string> fromUtf8(std::string_view utf8);

// A literal of this program's sources (UTF-8) as code page 936; a literal outside the code page is a
// programming error and throws std::logic_error.
std::string gbk(std::string_view utf8Literal);

// Whether the code page has the character of a UTF-16 unit. A surrogate never: the code page has no character
// beyond the basic plane.
bool holdsUnit(char16_t unit);

// UTF-8 as code page 936 where a character without a counterpart (or a malformed byte) becomes "?", as
// programs of this code page receive such text.
std::string fromUtf8Lossy(std::string_view utf8);

// Lossy display conversion for messages and file names: bytes that do not convert become U+FFFD.
std::string toUtf8Lossy(std::string_view gbk);

// UTF-8 helpers for file names, which are UTF-8 on disk.
// Length of the UTF-8 sequence that starts at pos, 1 for a byte that starts none.
std::size_t utf8LengthAt(std::string_view s, std::size_t pos);
// Two UTF-8 names equal when ASCII letters are folded. UTF-8 multi-byte sequences hold no ASCII byte, so
// folding byte by byte is safe there (a code page 936 walk would not be).
bool sameUtf8NameNoCase(std::string_view a, std::string_view b);

} // namespace cp936
