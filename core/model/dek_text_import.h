#pragma once
// The formatted text a quota library is brought in from: one record a line, code page 936.
//
//     [SectionBH;SectionMC]      starts a chapter; text after "]" is ignored
//     DEBH;DEMC;DW               one quota of the current chapter; further fields are ignored
//
// Lines end at CR, LF or CRLF; a final line break adds no line. Lines before the first chapter line are
// ignored; any other line inside a chapter, an empty one too, is one quota. Every field is trimmed of blanks
// and control characters. A chapter line is scanned by characters, so a "]" that is the trail byte of a
// double-byte character does not close it.

#include <string>
#include <string_view>
#include <vector>

class TSectionList;

// The lines of a text, without their line breaks.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// Index and name of a chapter line (one whose first character is "["). With p the position of the first ";"
// and q that of the first "]" (from 1, 0 when absent): the index is the characters from position 2, p - 2 of
// them, the name those from position p + 1, q - p - 1 of them, both trimmed; a negative count gives an empty
// text. So "[ABC]" gives the index "" and the name "[ABC".
struct ChapterHead {
    std::string index;
    std::string name;
};
ChapterHead ParseChapterLine(std::string_view line);

// Appends the chapters of the text to the library (which the caller has emptied); each chapter gets a quota
// list, also when no quota line follows it. Returns the number of chapters appended.
int ImportFormattedText(std::string_view text, TSectionList& library);
