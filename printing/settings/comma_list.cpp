/*
 * Splits code page 936 text at commas outside a quoted part, stepping by whole characters so that
 * the second byte of a double-byte character is never taken for a comma, quote or line break.
 */
#include "printing/settings/comma_list.h"

#include "core/text/cp936.h"

std::vector<std::string> SplitCommaList(std::string_view text)
{
    std::vector<std::string> items;
    std::string item;
    char quote = 0;
    const auto flush = [&] {
        if (!item.empty())
            items.push_back(std::move(item));
        // Cleared after the move because a moved-from string is left unspecified; an empty item,
        // as from ",,", is never pushed.
        item.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = cp936::charLengthAt(text, i);
        const char c = text[i];
        if (len == 1 && quote == 0 && c == ',') {
            flush();
        } else if (len == 1 && item.empty() && quote == 0 && (c == '\r' || c == '\n')) {
            // dropped
        } else {
            // A quote opens only when none is open and closes only on its own kind: "a,'b",c gives
            // "a,'b" and c.
            if (len == 1 && (c == '"' || c == '\'') && (quote == 0 || quote == c))
                quote = quote == 0 ? c : 0;
            item.append(text.substr(i, len));
        }
        i += len;
    }
    flush();
    return items;
}
