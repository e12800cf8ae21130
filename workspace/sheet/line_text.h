#pragma once
// The text rules of an item's expression and note lines: joining, trimming, padding the note to the
// expression's lines, and keeping a note line's length. Texts are code page 936; positions
// are bytes. (Folding typed operators and what is evaluated while typing are the item's own rules:
// core/model/item_eval.h.)

#include <string>
#include <string_view>
#include <vector>

namespace sheet {

// Total length of entries 0 to k-1.
int LengthBefore(const std::vector<std::string>& lines, int k);

bool IsBlank(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);
// The note as an item keeps it: trailing blanks removed, then padded with blanks to pair with the
// expression's wrapped lines.
std::string PaddedMemo(std::string_view memo, std::string_view jss, int charsPerLine);
// The same for an expression already wrapped into `jssLines` lines.
std::string PaddedMemo(std::string_view memo, int jssLines, int charsPerLine);
// The largest character boundary at or before pos.
std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t pos);

// A note line with "说明分行处理": kept at its length before the key; a double-byte character cut at the end
// leaves a blank.
void KeepNoteLength(std::string& text, int& caret, int length);

} // namespace sheet
