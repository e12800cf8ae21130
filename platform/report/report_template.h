#pragma once
// A report template as data: the paper, the page-header band (or, on a cover, the title band that fills the
// page) with its positioned views, the column-header row and the master-data band with its cells. Texts are
// code page 936; a text may hold "[NAME]" expressions that the report fills in (see report_variables.h).
//
// Lengths are millimetres, text heights pixels at 96 pixels per inch, as the layouts are written down.
// Decisions the layouts leave open, made here once for every template:
// - Band heights: the page-header band is kPageHeaderMm high (a 32-pixel title line and one 13-pixel line
//   for the project name and the page text); the column-header row is as high as the data band.
// - Header positions: the title centred across the printable width at the band's top, kHeaderTitleMm high;
//   below it, at kHeaderLineTopMm and kHeaderLineMm high, the project-name line from the left edge at its
//   written width and the page text (or its two cells) filling the rest up to the right edge, right-aligned.
// - A text longer than its cell is drawn smaller to fit it, never wrapped nor cut: the rows are wrapped to
//   their cells' width before the report starts.
// - A data row (the sum of the cell widths) must fit the template's printable width; a template whose row is
//   wider is refused when it is made. Another page setup lays the template out again on its page (see
//   paginator.h), never scales it.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace report {

// Frame sides of a box, combined as bits.
enum FrameSide : unsigned {
    kFrameNone = 0,
    kFrameLeft = 1,
    kFrameTop = 2,
    kFrameRight = 4,
    kFrameBottom = 8,
    kFrameAll = kFrameLeft | kFrameTop | kFrameRight | kFrameBottom,
};

enum class Align { Left, Center, Right };

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kLayoutPpi = 96.0; // text heights are pixels of a 96-ppi screen

inline constexpr double pxToMm(double px) { return px * kMmPerInch / kLayoutPpi; }

struct TextStyle {
    int heightPx = 12; // the font's character height
    bool bold = false;
    Align align = Align::Left;
    unsigned frames = kFrameNone;
};

struct RectMm {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

// A text at a fixed place in its band. A name lets the caller find the view and replace its text.
struct View {
    std::string name;
    std::string text;
    RectMm rect;
    TextStyle style;
};

// One column of the data band and its header. A two-part cell shows `text` in its upper half and `lower`
// in its lower half; so does its header.
struct Column {
    std::string header;
    std::string headerLower;
    std::string headerName; // a name for the header view, or empty
    std::string text;
    std::string lower;
    double widthMm = 0;
    TextStyle style;
    bool numeric = false; // a spreadsheet export writes the texts of its rows as numbers
    bool twoPart() const { return !lower.empty() || !headerLower.empty(); }
};

enum class Orientation { Portrait, Landscape };

struct Paper {
    double widthMm = 210;  // portrait width
    double heightMm = 297; // portrait height
    Orientation orientation = Orientation::Portrait;
    double pageWidthMm() const { return orientation == Orientation::Portrait ? widthMm : heightMm; }
    double pageHeightMm() const { return orientation == Orientation::Portrait ? heightMm : widthMm; }
};

inline constexpr Paper kA4Portrait{210, 297, Orientation::Portrait};
inline constexpr Paper kA4Landscape{210, 297, Orientation::Landscape};
inline constexpr Paper kB5Portrait{182, 257, Orientation::Portrait};
inline constexpr Paper kB5Landscape{182, 257, Orientation::Landscape};

inline constexpr double kDefaultMarginMm = 15;
inline constexpr double kPageHeaderMm = 17.0;
inline constexpr double kHeaderTitleMm = 9.5;
inline constexpr double kHeaderLineTopMm = 11.0;
inline constexpr double kHeaderLineMm = 5.0;
inline constexpr double kCalcSheetBandMm = 11.1;
inline constexpr double kListBandMm = 6.3;
// A row may exceed the printable width by rounding of the written widths only.
inline constexpr double kWidthToleranceMm = 0.05;

// Where the master-data band takes its records from.
enum class DataSource {
    None,      // a cover: the title band only
    Dataset,   // one band per record of the dataset given to the report
    FixedCount // the band printed fixedCount times, without data
};

// Everything a template is made from.
struct TemplateSpec {
    std::string name;
    Paper paper = kA4Landscape;
    double marginMm = kDefaultMarginMm;
    bool exportAllowed = false;
    bool coverBand = false;      // the header views form a title band that fills the first page
    double headerBandMm = kPageHeaderMm;
    std::vector<View> headerViews; // positions relative to the band's top left corner
    DataSource source = DataSource::None;
    int fixedCount = 1;
    double bandMm = kCalcSheetBandMm;
    TextStyle headerStyle{12, true, Align::Center, kFrameAll}; // the column-header row
    std::vector<Column> columns;
};

// Thrown for a template that cannot be laid out.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReportTemplate {
public:
    // Checks the layout; throws TemplateError for a row wider than the printable width, a band higher than
    // the page, or a view outside its band.
    explicit ReportTemplate(TemplateSpec spec);

    const TemplateSpec& spec() const { return spec_; }
    double printableWidthMm() const { return spec_.paper.pageWidthMm() - 2 * spec_.marginMm; }
    double printableHeightMm() const { return spec_.paper.pageHeightMm() - 2 * spec_.marginMm; }
    double rowWidthMm() const;

    // Replaces the text of the header view or column header of that name (names without case); false when
    // the template has no such view.
    bool setViewText(const std::string& name, const std::string& text);
    std::optional<std::string> viewText(const std::string& name) const;

private:
    TemplateSpec spec_;
};

} // namespace report
