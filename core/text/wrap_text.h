#pragma once
// Wrapping of code page 936 text into lines of at most Width bytes that never split a double-byte character
// (for well-formed text) and that, joined in order, give the text back byte for byte: the sheet stores the
// wrapped lines and joins them again.
//
// While the rest is longer than Width bytes a line is cut off its front. With Chunk = its first Width bytes:
//   - the last byte of Chunk ends a double-byte character, or is a blank, or the byte after Chunk is a blank:
//     cut Width bytes;
//   - else the last byte of Chunk starts a double-byte character: cut Width - 1 bytes;
//   - else when the byte after Chunk starts a double-byte character, or in text mode: cut Width bytes;
//   - else (expression mode) cut just after the last byte of Chunk that ends a double-byte character (the
//     full-width operators among them), is a blank, or is one of AsciiOps "+-*/[]"; Width bytes when there is
//     none.
// The rest becomes the last line when it is not empty; an empty text gives one empty line.

#include <string>
#include <string_view>
#include <vector>

// Clears *list and fills it with the lines. False, and *list untouched, when list is null or width is below 2
// (a width of 1 could not hold a double-byte character).
bool WrapText(std::string_view text, int width, std::vector<std::string>* list, bool textMode);

// The lines of WrapText in a new list (empty when width is below 2).
std::vector<std::string> WrapTextList(std::string_view text, int width, bool textMode);
