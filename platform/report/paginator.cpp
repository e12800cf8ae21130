#include "platform/report/paginator.h"

#include "core/text/cp936.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The texts of one data row, one per cell part, in the order of the export columns.
using RowTexts = std::vector<std::string>;

PageBox makeBox(RectMm rect, std::string text, const TextStyle& style)
{
    PageBox box{rect, std::move(text), style, 1};
    box.fit = fitFactor(box.text, style.heightPx, rect.w);
    return box;
}

// The template's layout on another printable area: horizontal places and widths in proportion to the
// printable width; on a cover vertical places and heights in proportion to the printable height as well.
struct Relayout {
    double fx = 1, fy = 1;
    RectMm operator()(const RectMm& r) const { return {r.x * fx, r.y * fy, r.w * fx, r.h * fy}; }
};

// Places the parts of a row (header or data) at y; texts are taken in column order, two per two-part cell.
void placeRow(ReportPage& page, const std::vector<Column>& columns, const RowTexts& texts, double y, double height,
              const TextStyle* overrideStyle, const Relayout& layout)
{
    double x = 0;
    std::size_t t = 0;
    for (const Column& c : columns) {
        const TextStyle& style = overrideStyle ? *overrideStyle : c.style;
        const double w = c.widthMm * layout.fx;
        if (c.twoPart()) {
            const double half = height / 2;
            page.boxes.push_back(makeBox({x, y, w, half}, texts[t], style));
            page.boxes.push_back(makeBox({x, y + half, w, half}, texts[t + 1], style));
            t += 2;
        } else {
            page.boxes.push_back(makeBox({x, y, w, height}, texts[t], style));
            ++t;
        }
        x += w;
    }
}

RowTexts headerTexts(const std::vector<Column>& columns)
{
    RowTexts texts;
    for (const Column& c : columns) {
        texts.push_back(c.header);
        if (c.twoPart())
            texts.push_back(c.headerLower);
    }
    return texts;
}

RowTexts dataTexts(const std::vector<Column>& columns, const ExpandContext& ctx)
{
    RowTexts texts;
    for (const Column& c : columns) {
        texts.push_back(expandText(c.text, ctx));
        if (c.twoPart())
            texts.push_back(expandText(c.lower, ctx));
    }
    return texts;
}

// A row as the spreadsheet takes it: the blanks a column's own text puts before its fields pad the cell on
// paper and are left out; blanks the data itself begins with stay.
RowTexts exportTexts(const std::vector<Column>& columns, const RowTexts& printed)
{
    const auto unpadded = [](const std::string& pattern, const std::string& text) {
        std::size_t pad = 0;
        while (pad < pattern.size() && pad < text.size() && pattern[pad] == ' ' && text[pad] == ' ')
            ++pad;
        return text.substr(pad);
    };
    RowTexts texts;
    texts.reserve(printed.size());
    std::size_t t = 0;
    for (const Column& c : columns) {
        if (t < printed.size())
            texts.push_back(unpadded(c.text, printed[t++]));
        if (c.twoPart() && t < printed.size())
            texts.push_back(unpadded(c.lower, printed[t++]));
    }
    return texts;
}

void placeViews(ReportPage& page, const std::vector<View>& views, const ExpandContext& ctx, const Relayout& layout)
{
    for (const View& v : views)
        page.boxes.push_back(makeBox(layout(v.rect), expandText(v.text, ctx), v.style));
}

// A cover exports one row per line of its views, left to right.
std::vector<RowTexts> coverRows(const ReportPage& page)
{
    std::vector<const PageBox*> boxes;
    for (const PageBox& b : page.boxes)
        if (!b.text.empty())
            boxes.push_back(&b);
    std::stable_sort(boxes.begin(), boxes.end(), [](const PageBox* a, const PageBox* b) {
        return a->rect.y != b->rect.y ? a->rect.y < b->rect.y : a->rect.x < b->rect.x;
    });
    std::vector<RowTexts> rows;
    double lastY = -1;
    for (const PageBox* b : boxes) {
        if (rows.empty() || b->rect.y != lastY)
            rows.emplace_back();
        rows.back().push_back(b->text);
        lastY = b->rect.y;
    }
    return rows;
}

// The lines of the page header that do not change from page to page, as the first page shows them.
std::vector<RowTexts> titleRows(const std::vector<View>& views, ExpandContext ctx, const Relayout& layout)
{
    ctx.page = 1;
    ReportPage page;
    for (const View& v : views) {
        const std::string name = cp936::toUpperAscii(v.text);
        if (name.find("[_RM_PAGE]") == std::string::npos && name.find("[_RM_TOTALPAGES]") == std::string::npos)
            placeViews(page, {v}, ctx, layout);
    }
    return coverRows(page);
}

std::vector<bool> numericColumns(const std::vector<Column>& columns)
{
    std::vector<bool> numeric;
    for (const Column& c : columns) {
        numeric.push_back(c.numeric);
        if (c.twoPart())
            numeric.push_back(c.numeric);
    }
    return numeric;
}

} // namespace

PageSetup templatePageSetup(const ReportTemplate& tpl)
{
    return {tpl.spec().paper, MarginsMm::uniform(tpl.spec().marginMm)};
}

PreparedReport paginate(const ReportTemplate& tpl, ReportDataset* dataset, const VariableSource& variables,
                        const PageSetup& setup)
{
    const TemplateSpec& spec = tpl.spec();
    PreparedReport out;
    out.name = spec.name;
    out.paper = setup.paper;
    out.margins = setup.margins;
    out.exportAllowed = spec.exportAllowed;

    const MarginsMm& m = setup.margins;
    const double setupWidth = std::max(setup.paper.pageWidthMm() - m.left - m.right, 1.0);
    const double pageHeight = std::max(setup.paper.pageHeightMm() - m.top - m.bottom, 1.0);
    Relayout layout;
    layout.fx = setupWidth / tpl.printableWidthMm();
    if (spec.source == DataSource::None)
        layout.fy = pageHeight / tpl.printableHeightMm();

    ExpandContext ctx;
    ctx.variables = &variables;

    if (spec.source == DataSource::None) {
        ctx.page = ctx.totalPages = 1;
        out.pages.emplace_back();
        placeViews(out.pages.back(), spec.headerViews, ctx, layout);
        out.exportRows = coverRows(out.pages.back());
        return out;
    }

    // Every row is read before the first page is laid out, so that every page knows the page count.
    std::vector<RowTexts> rows;
    if (spec.source == DataSource::FixedCount) {
        for (int i = 0; i < spec.fixedCount; ++i) {
            ctx.line = i + 1;
            rows.push_back(dataTexts(spec.columns, ctx));
        }
    } else if (dataset) {
        ctx.dataset = dataset;
        for (dataset->first(); !dataset->eof(); dataset->next()) {
            ctx.line = static_cast<int>(rows.size()) + 1;
            rows.push_back(dataTexts(spec.columns, ctx));
        }
        ctx.dataset = nullptr;
    }

    const double bandsTop = spec.headerBandMm + spec.bandMm;
    const int perPage = std::max(1, static_cast<int>(std::floor((pageHeight - bandsTop) / spec.bandMm + 1e-9)));
    const int pageCount = std::max(1, static_cast<int>((rows.size() + perPage - 1) / perPage));
    const RowTexts header = headerTexts(spec.columns);
    out.exportRows.reserve(rows.size() + 1);
    out.exportRows.push_back(header);
    out.exportNumeric = numericColumns(spec.columns);

    out.pages.resize(static_cast<std::size_t>(pageCount));
    ctx.totalPages = pageCount;
    out.exportTitleRows = titleRows(spec.headerViews, ctx, layout);
    for (int p = 0; p < pageCount; ++p) {
        ReportPage& page = out.pages[static_cast<std::size_t>(p)];
        const std::size_t begin = static_cast<std::size_t>(p) * perPage;
        const std::size_t end = std::min(rows.size(), begin + perPage);
        page.boxes.reserve(spec.headerViews.size() + (end - begin + 1) * (header.size()));
        ctx.page = p + 1;
        ctx.line = static_cast<int>(begin);
        placeViews(page, spec.headerViews, ctx, layout);
        placeRow(page, spec.columns, header, spec.headerBandMm, spec.bandMm, &spec.headerStyle, layout);
        for (std::size_t r = begin; r < end; ++r) {
            const double y = bandsTop + static_cast<double>(r - begin) * spec.bandMm;
            placeRow(page, spec.columns, rows[r], y, spec.bandMm, nullptr, layout);
            out.exportRows.push_back(exportTexts(spec.columns, rows[r]));
        }
    }
    return out;
}

} // namespace report
