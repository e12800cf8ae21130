#pragma once
// Upper-case pinyin initials of Chinese text, the search key of quotas. Stored library keys were made with
// these exact tables, odd initials included, so they must not be "corrected".
//
// The text (code page 936) is walked byte by byte: a byte below 0xA0, or one whose next byte is below 0xA0 or
// missing, is copied and the walk moves one byte. Otherwise the two bytes are one GB2312 character and the walk
// moves two: twelve characters have fixed initials (铵 A, 枋 F, 萘 L, 纤 Q, 砼 碲 T, 酰 X, 曰 Y, 碴 酯 Z,
// 瓯 欧 O); any other gets the letter of the first zone-position range (a to z, none for i, u, v) that holds
// (first byte - 0xA0) x 100 + (second byte - 0xA0), and a character in no range (symbols, full-width letters,
// level-2 characters) is copied unchanged.

#include <string>

class TVEXGetHzPy {
public:
    void GetHzPy(const std::string& text, std::string& result) const;
};
