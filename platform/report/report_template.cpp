/*
 * Checks a template's geometry when it is made, and finds or replaces header texts by name. The
 * constructor throws TemplateError, with the template's name in front, for margins leaving no
 * printable area, a row wider than the printable width beyond the tolerance, a column without
 * width, a header view outside its band, a data source without cells or with bands too high, and a
 * negative fixed count.
 */
#include "platform/report/report_template.h"

#include "core/text/cp936.h"

#include <cstdio>
#include <utility>

namespace report {

namespace {

// Lengths in messages have one decimal: a 297 mm page less two 15 mm margins prints as 267.0.
std::string mm(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

[[noreturn]] void refuse(const TemplateSpec& spec, const std::string& what)
{
    throw TemplateError(spec.name + ": " + what);
}

} // namespace

ReportTemplate::ReportTemplate(TemplateSpec spec) : spec_(std::move(spec))
{
    if (printableWidthMm() <= 0 || printableHeightMm() <= 0)
        refuse(spec_, "margins leave no printable area");
    const double width = rowWidthMm();
    if (width > printableWidthMm() + kWidthToleranceMm)
        refuse(spec_, "row " + mm(width) + " mm wider than the printable " + mm(printableWidthMm()) + " mm");
    for (const Column& c : spec_.columns)
        if (c.widthMm <= 0)
            refuse(spec_, "column without width");
    // On a cover, views may use the whole printable height; otherwise only the header band's
    // height.
    const double bandHeight = spec_.coverBand ? printableHeightMm() : spec_.headerBandMm;
    for (const View& v : spec_.headerViews) {
        // A cover's title starts a little left of the margin, as drawn; only the far edges are checked.
        if (v.rect.w <= 0 || v.rect.h <= 0 || v.rect.right() > printableWidthMm() + kWidthToleranceMm ||
            v.rect.bottom() > bandHeight + kWidthToleranceMm)
            refuse(spec_, "view " + v.name + " outside its band");
    }
    const bool hasData = spec_.source != DataSource::None;
    if (hasData && spec_.columns.empty())
        refuse(spec_, "data band without cells");
    // The header band and two data bands must fit on a page: 17 + 2 × 11.1 = 39.2 mm must not
    // exceed the printable height.
    if (hasData && spec_.headerBandMm + 2 * spec_.bandMm > printableHeightMm())
        refuse(spec_, "bands higher than the page");
    if (spec_.source == DataSource::FixedCount && spec_.fixedCount < 0)
        refuse(spec_, "negative record count");
}

double ReportTemplate::rowWidthMm() const
{
    double width = 0;
    for (const Column& c : spec_.columns)
        width += c.widthMm;
    return width;
}

// Header views are searched before column headers, so a view wins over a column header of the same
// name; a column without a header name never matches.
bool ReportTemplate::setViewText(const std::string& name, const std::string& text)
{
    for (View& v : spec_.headerViews)
        if (cp936::sameTextAscii(v.name, name)) {
            v.text = text;
            return true;
        }
    for (Column& c : spec_.columns)
        if (!c.headerName.empty() && cp936::sameTextAscii(c.headerName, name)) {
            c.header = text;
            return true;
        }
    return false;
}

// Uses the same search order as setViewText.
std::optional<std::string> ReportTemplate::viewText(const std::string& name) const
{
    for (const View& v : spec_.headerViews)
        if (cp936::sameTextAscii(v.name, name))
            return v.text;
    for (const Column& c : spec_.columns)
        if (!c.headerName.empty() && cp936::sameTextAscii(c.headerName, name))
            return c.header;
    return std::nullopt;
}

} // namespace report
