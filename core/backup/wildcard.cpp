#include "core/backup/wildcard.h"

#include "core/text/cp936.h"

#include <vector>

namespace {

std::vector<std::string_view> characters(std::string_view s)
{
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = cp936::utf8LengthAt(s, i);
        chars.push_back(s.substr(i, len));
        i += len;
    }
    return chars;
}

} // namespace

// A table over (mask position, name position), one mask row at a time from the end: time grows with the
// product of the lengths, never exponentially, whatever the stars.
bool MatchesMask(std::string_view nameText, std::string_view maskText)
{
    const auto name = characters(nameText);
    const auto mask = characters(maskText);
    const std::size_t n = name.size();
    // next[j]: mask[i+1..] matches name[j..]; cur[j]: mask[i..] matches name[j..].
    std::vector<char> next(n + 1, 0), cur(n + 1, 0);
    next[n] = 1;
    for (std::size_t i = mask.size(); i-- > 0;) {
        const std::string_view m = mask[i];
        for (std::size_t j = n + 1; j-- > 0;) {
            if (m == "*")
                cur[j] = next[j] || (j < n && cur[j + 1]);
            else if (m == "?")
                cur[j] = j < n ? next[j + 1] : next[n];
            else
                cur[j] = j < n && cp936::sameUtf8NameNoCase(m, name[j]) && next[j + 1];
        }
        std::swap(cur, next);
    }
    return next[0] != 0;
}
