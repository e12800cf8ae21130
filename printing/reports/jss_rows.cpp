/*
 * Turns a part's items into calculation-sheet rows. Each item gets a sort key and a location text,
 * the items are optionally stably sorted, and each item is expanded into one row per wrapped line.
 * JssLineWidth sets the wrap width from the paper or the grid's column, less room for the location
 * column.
 */
#include "printing/reports/jss_rows.h"

#include "core/model/gg_list.h"
#include "core/model/part_ob.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/text/wrap_text.h"
#include "printing/reports/quota_key.h"

#include <algorithm>

namespace printrows {

namespace {

constexpr int kA4LandscapeBytes = 92;
constexpr int kA4PortraitBytes = 54;
constexpr int kB5LandscapeBytes = 74;
constexpr int kGridMarginChars = 2; // characters per line = column width div width of "a" - 2
constexpr int kGridSpareBytes = 5;
constexpr int kWideLocationBytes = 11;
constexpr int kNarrowLocationBytes = 8;
constexpr int kMinLineBytes = 2;

// An item as the sheet prints it: the key it sorts by and the text of its location column.
struct WorkItem {
    const TGGOb* item;
    std::string sortKey;
    std::string location;
};

// Never returns an empty list, so every item yields at least its first row even when its note and
// expression are both blank.
std::vector<std::string> wrap(const std::string& text, int width, bool noteMode)
{
    std::vector<std::string> lines = WrapTextList(text, width, noteMode);
    if (lines.empty())
        lines.push_back(" ");
    return lines;
}

} // namespace

int JssLineWidth(const JssRowOptions& o)
{
    int width = kA4LandscapeBytes;
    int less = kWideLocationBytes;
    switch (o.paper) {
    case PaperChoice::A4Landscape:
        break;
    case PaperChoice::A4Portrait:
        width = kA4PortraitBytes;
        less = kNarrowLocationBytes;
        break;
    case PaperChoice::B5Landscape:
        width = kB5LandscapeBytes;
        less = kNarrowLocationBytes;
        break;
    case PaperChoice::ByGrid:
        if (o.widthOfA > 0)
            width = o.calcColWidth / o.widthOfA - kGridMarginChars - kGridSpareBytes;
        break;
    }
    if (o.withLocation)
        width -= less;
    return std::max(width, kMinLineBytes);
}

PrintRows BuildJssRows(TPartOb* part, const JssRowOptions& o)
{
    TGGList* list = GetGgList(part);
    if (!list || list->Count() == 0)
        return {};
    // Must run first: the loops below read each item's GGType to tell heads, details and plain
    // items apart.
    list->DoRefGGType();

    std::vector<WorkItem> work;
    work.reserve(static_cast<std::size_t>(list->Count()));
    // The key lives across iterations: a detail item takes the key of the nearest earlier
    // non-detail item, so a stable sort keeps it under that item; a detail before any other item
    // gets an empty key.
    std::string key;
    for (int i = 0; i < list->Count(); ++i) {
        const TGGOb* item = list->GetObject(i);
        const bool detail = item->GGType == ggDetail;
        if (!detail)
            key = o.withLocation ? item->Part : QuotaSortKey(item->Mc);
        // A detail row sorts under its head; it prints its own (empty) location.
        work.push_back({item, key, o.withLocation ? item->Part : key});
    }
    if (o.sort)
        StableSortByKey(work, [](const WorkItem& w) -> const std::string& { return w.sortKey; });

    const int width = JssLineWidth(o);
    const std::string equals = cp936::gbk("＝");
    PrintRows rows;
    int serial = 0;
    for (const WorkItem& w : work) {
        const TGGOb& item = *w.item;
        const bool detail = item.GGType == ggDetail;
        std::string expression;
        // A head prints its total expression, a detail its expression followed by the full-width
        // equals sign and its result, and any other item its bare expression.
        if (item.GGType == ggHead)
            expression = TrimRightBlanks(item.HzJss);
        else if (detail)
            expression = TrimRightBlanks(item.Jss) + equals + numtext::FormatResValue(o.resFormat, item.JG);
        else
            expression = TrimRightBlanks(item.Jss);
        const auto notes = wrap(TrimRightBlanks(item.Memo), width, true);
        const auto lines = wrap(expression, width, false);
        // The item takes as many rows as its longer wrapped text; the shorter side is padded with
        // empty strings.
        const std::size_t n = std::max(notes.size(), lines.size());
        for (std::size_t k = 0; k < n; ++k) {
            const std::string note = k < notes.size() ? notes[k] : std::string();
            const std::string line = k < lines.size() ? lines[k] : std::string();
            if (k == 0) {
                // The serial counts only non-detail items, so details neither show nor use up a
                // number.
                const std::string xh = detail ? std::string() : std::to_string(++serial);
                const std::string sl = detail ? std::string() : numtext::FormatResValue(o.resFormat, item.JG);
                rows.push_back({{xh, item.Mc, note, line, item.DW, sl, w.location}, false});
            } else {
                // A continuation row has five fields, up to the unit, and is marked continuation.
                rows.push_back({{{}, {}, note, line, {}}, true});
            }
        }
    }
    return rows;
}

} // namespace printrows
