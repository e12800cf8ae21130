// File-name masks: the input is "<mask>\n<name>". Every result is checked against a plain memoised
// matcher on short inputs, and a few laws are checked on all of them.

#include "core/backup/wildcard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Splits text into UTF-8 sequences by their lead byte. A byte that starts no sequence, or a
// sequence cut short or broken by a non-continuation byte, stands alone: C3 A9 gives one two-byte
// element, while C3 41 gives C3 and then A.
std::vector<std::string_view> characters(std::string_view s)
{
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        if (i + len > s.size())
            len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                len = 1;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// ASCII letters are folded to lower case; any other byte, including each byte of a multi-byte
// character, must match exactly.
bool same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The plain matcher, memoised over (mask position, name position): polynomial whatever the stars.
bool reference(const std::vector<std::string_view>& m, const std::vector<std::string_view>& s)
{
    // Positions run from 0 to the size inclusive, so a row has one more cell than the name has
    // characters.
    const std::size_t width = s.size() + 1;
    // at[i * width + j]: mask from i matches name from j; filled from the ends backwards.
    std::vector<char> at((m.size() + 1) * width, 0);
    // A used-up mask matches only a used-up name; the rest of the last row stays 0.
    at[m.size() * width + s.size()] = 1;
    for (std::size_t i = m.size(); i-- > 0;)
        for (std::size_t j = s.size() + 1; j-- > 0;) {
            const bool more = j < s.size();
            // A star matches nothing, or takes one character and stays. A question mark takes one
            // character, or nothing once the name is used up, so "a?" matches "a". Any other
            // character needs one equal under same.
            bool r;
            if (m[i] == "*")
                r = at[(i + 1) * width + j] || (more && at[i * width + j + 1]);
            else if (m[i] == "?")
                r = more ? at[(i + 1) * width + j + 1] : at[(i + 1) * width + j];
            else
                r = more && same(m[i], s[j]) && at[(i + 1) * width + j + 1];
            at[i * width + j] = r ? 1 : 0;
        }
    return at[0] != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a newline the whole input is the mask and the name is empty.
    const std::size_t cut = input.find('\n');
    const std::string_view mask = cut == std::string_view::npos ? input : input.substr(0, cut);
    const std::string_view name = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    const bool result = MatchesMask(name, mask);
    const auto m = characters(mask);
    const auto s = characters(name);
    // The reference runs only on short inputs, keeping its table to at most 13 by 17 cells.
    if (m.size() <= 12 && s.size() <= 16 && result != reference(m, s))
        std::abort();
    // A lone star matches every name, the empty one included.
    if (!MatchesMask(name, "*"))
        std::abort();
    // A mask without star or question mark matches exactly the names with as many characters, each
    // equal to its counterpart under same.
    if (mask.find_first_of("*?") == std::string_view::npos && result != (m.size() == s.size() && [&] {
            for (std::size_t k = 0; k < m.size(); ++k)
                if (!same(m[k], s[k]))
                    return false;
            return true;
        }()))
        std::abort();
    // Appending a star never turns a match into a miss.
    if (result && !MatchesMask(name, std::string(mask) + "*"))
        std::abort();
    return 0;
}
