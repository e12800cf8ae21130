#include "platform/report/report_pages.h"

#include "core/text/cp936.h"

namespace report {

namespace {

// Whether needle occurs in text starting on a character boundary, ASCII letters without case.
bool contains(const std::string& text, const std::string& needle)
{
    if (needle.empty() || needle.size() > text.size())
        return false;
    const std::string_view hay(text);
    for (std::size_t pos = 0; pos + needle.size() <= hay.size(); pos += cp936::charLengthAt(hay, pos))
        if (cp936::sameTextAscii(hay.substr(pos, needle.size()), needle))
            return true;
    return false;
}

} // namespace

std::optional<BoxRef> PreparedReport::find(const std::string& needle, std::optional<BoxRef> after) const
{
    if (pages.empty() || needle.empty())
        return std::nullopt;
    BoxRef start = after ? BoxRef{after->page, after->box + 1} : BoxRef{0, 0};
    const int count = pageCount();
    // Pages from the start page on, then from the first page back to it; the start page's boxes before the
    // starting box are looked at last.
    for (int step = 0; step <= count; ++step) {
        const int p = (start.page + step) % count;
        const auto& boxes = pages[static_cast<std::size_t>(p)].boxes;
        const int from = step == 0 ? start.box : 0;
        const int to = step == count ? start.box : static_cast<int>(boxes.size());
        for (int b = from; b < to && b < static_cast<int>(boxes.size()); ++b)
            if (contains(boxes[static_cast<std::size_t>(b)].text, needle))
                return BoxRef{p, b};
    }
    return std::nullopt;
}

} // namespace report
