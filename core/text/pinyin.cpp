/*
 * Maps GB2312 characters in code page 936 text to upper-case pinyin initials and copies everything
 * else byte for byte. GetHzPy walks the text and hands each byte pair whose two bytes are both at
 * or above 0xA0 to initialOf. initialOf checks the fixed-initial table first and then the
 * zone-position ranges.
 */
#include "core/text/pinyin.h"

#include <array>
#include <utility>

namespace {

// A character whose initial is set directly; a match here wins over zoneRanges.
struct FixedInitial {
    unsigned char first, second; // code page 936 bytes
    char initial;
};

constexpr std::array<FixedInitial, 12> fixedInitials = {{
    {0xEF, 0xA7, 'A'}, // 铵
    {0xE8, 0xCA, 'F'}, // 枋
    {0xDD, 0xC1, 'L'}, // 萘
    {0xCF, 0xCB, 'Q'}, // 纤
    {0xED, 0xC5, 'T'}, // 砼
    {0xED, 0xDA, 'T'}, // 碲
    {0xF5, 0xA3, 'X'}, // 酰
    {0xD4, 0xBB, 'Y'}, // 曰
    {0xB2, 0xEA, 'Z'}, // 碴
    {0xF5, 0xA5, 'Z'}, // 酯
    {0xEA, 0xB1, 'O'}, // 瓯
    {0xC5, 0xB7, 'O'}, // 欧
}};

struct ZoneRange {
    int low, high;
    char initial;
};

// Inclusive ranges, ascending and contiguous from 1601 to 5589, so at most one holds a position.
constexpr std::array<ZoneRange, 23> zoneRanges = {{
    {1601, 1636, 'A'}, {1637, 1832, 'B'}, {1833, 2077, 'C'}, {2078, 2273, 'D'}, {2274, 2301, 'E'},
    {2302, 2432, 'F'}, {2433, 2593, 'G'}, {2594, 2786, 'H'}, {2787, 3105, 'J'}, {3106, 3211, 'K'},
    {3212, 3471, 'L'}, {3472, 3634, 'M'}, {3635, 3722, 'N'}, {3723, 3729, 'O'}, {3730, 3857, 'P'},
    {3858, 4026, 'Q'}, {4027, 4085, 'R'}, {4086, 4389, 'S'}, {4390, 4557, 'T'}, {4558, 4683, 'W'},
    {4684, 4924, 'X'}, {4925, 5248, 'Y'}, {5249, 5589, 'Z'},
}};

// The initial of the GB2312 character first/second, or 0 when it has none.
char initialOf(unsigned char first, unsigned char second)
{
    for (const auto& fixed : fixedInitials)
        if (fixed.first == first && fixed.second == second)
            return fixed.initial;
    // Example: bytes 0xB0 0xA1 give 16 × 100 + 1 = 1601, which falls in the first range.
    const int zonePosition = (first - 0xA0) * 100 + (second - 0xA0);
    for (const auto& range : zoneRanges)
        if (zonePosition >= range.low && zonePosition <= range.high)
            return range.initial;
    return 0;
}

} // namespace

void TVEXGetHzPy::GetHzPy(const std::string& text, std::string& result) const
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto first = static_cast<unsigned char>(text[i]);
        const bool hasNext = i + 1 < text.size();
        // A missing next byte reads as 0, which is below 0xA0, so a lone final byte is copied.
        const auto second = hasNext ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (first < 0xA0 || second < 0xA0) {
            out += text[i++];
            continue;
        }
        if (const char initial = initialOf(first, second)) {
            out += initial;
        } else {
            // A pair with no initial is copied whole, so the two bytes stay together.
            out += text[i];
            out += text[i + 1];
        }
        i += 2;
    }
    // The output is built in a separate string and moved in at the end, so result may be the same
    // object as text.
    result = std::move(out);
}
