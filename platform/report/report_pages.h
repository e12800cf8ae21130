#pragma once
// A prepared report: every page as a list of positioned text boxes, laid out before anything is shown, so
// that the page count is known to every page. Painting (page_painter.h), finding text and the spreadsheet
// export all work from these boxes.

#include "platform/report/report_template.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace report {

// Room between a cell's frame and its text, on the left and on the right, inside the layout's column widths:
// a quantity does not touch the right rule nor a name the left one.
inline constexpr double kCellPaddingMm = 0.8;

// Margins of a page, in millimetres.
struct MarginsMm {
    double left = kDefaultMarginMm, top = kDefaultMarginMm, right = kDefaultMarginMm, bottom = kDefaultMarginMm;
    static MarginsMm uniform(double mm) { return {mm, mm, mm, mm}; }
    bool operator==(const MarginsMm&) const = default;
};

struct PageBox {
    RectMm rect; // millimetres from the top left corner of the printable area
    std::string text; // code page 936
    TextStyle style;
    // The text is drawn this much smaller (below 1) when it is wider than the box less its padding, so that
    // it fits the box rather than being cut.
    double fit = 1;
};

struct ReportPage {
    std::vector<PageBox> boxes;
};

// Where a text was found: the page and the box on it.
struct BoxRef {
    int page = 0;
    int box = 0;
    bool operator==(const BoxRef&) const = default;
};

struct PreparedReport {
    std::string name;
    Paper paper;       // the paper printed on
    MarginsMm margins; // the boxes are placed inside them
    bool exportAllowed = false;
    std::vector<ReportPage> pages;
    // The table a spreadsheet export writes: the column-header row, then one row per printed data row (a
    // two-part cell gives two columns; without the blanks a column's text puts before its fields to pad the
    // printed cell); on a cover, one row per line of its views.
    std::vector<std::vector<std::string>> exportRows;
    // Above that table: the title and the project-name line as the first page prints them, without the page
    // texts, one row per line. Empty on a cover.
    std::vector<std::vector<std::string>> exportTitleRows;
    // Per column of exportRows: its data rows are numbers.
    std::vector<bool> exportNumeric;

    int pageCount() const { return static_cast<int>(pages.size()); }

    // The next box after `after` (or from the first page when empty) whose text holds needle, ASCII letters
    // compared without case; wraps around to the first page once.
    std::optional<BoxRef> find(const std::string& needle, std::optional<BoxRef> after = std::nullopt) const;
};

// Width of a text in the program's CJK font: half an em per byte of code page 936.
inline double textWidthMm(const std::string& text, int heightPx) { return pxToMm(heightPx / 2.0) * text.size(); }

// How much smaller a text is drawn to fit a box of that width with its padding: 1 when it fits as it is.
inline double fitFactor(const std::string& text, int heightPx, double boxWidthMm)
{
    const double width = textWidthMm(text, heightPx);
    const double room = boxWidthMm - 2 * kCellPaddingMm;
    return width <= room || width <= 0 ? 1.0 : std::max(room, 0.0) / width;
}

} // namespace report
