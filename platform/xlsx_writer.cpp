/*
 * Writes a SpreadsheetTable to an .xlsx file with libxlsxwriter. WriteXlsx reserves a temporary
 * file beside the target and opens a Workbook on it. writeCells then lays down the column widths,
 * the framed blanks, the spans and finally the cells, with formats made once per distinct
 * CellLook. Only after the workbook closes cleanly is the temporary renamed over the target. Any
 * failure throws XlsxWriteError through fail, and the catch in WriteXlsx deletes the temporary
 * before rethrowing.
 */
#include "platform/xlsx_writer.h"

#include "core/io/file_io.h"
#include "core/io/write_failure.h"
#include "core/text/cp936.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The message is built in code page 936: the heading, the path, the cause and the unchanged-file
// notice, separated by CRLF. The path and the cause are converted from UTF-8 lossily.
XlsxWriteError::XlsxWriteError(const std::string& causeUtf8, const std::string& path)
    : std::runtime_error(cp936::gbk("电子表格文件写入失败：") + cp936::fromUtf8Lossy(path) + "\r\n" +
                         cp936::fromUtf8Lossy(causeUtf8) + "\r\n" + cp936::gbk(kFileUnchangedText)),
      cause(cp936::fromUtf8Lossy(causeUtf8))
{
}

void SpreadsheetTable::set(int row, int col, std::string text, CellKind kind)
{
    // Negative positions are dropped silently; setting a cell that is already set replaces it.
    if (row < 0 || col < 0)
        return;
    cells_[{row, col}] = SheetCell{std::move(text), kind};
}

// Worked example: " -3.25e+4 " is trimmed to "-3.25e+4". The digit passes find 1 digit, then 2
// decimals, then an exponent digit after the '+', giving value 32500, decimals 2 and scientific
// true.
std::optional<CellNumber> ParseCellNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // The '-' is skipped only for digit counting; from_chars still parses it as part of the text.
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return static_cast<int>(i - from);
    };
    if (digits() == 0)
        return std::nullopt;
    int decimals = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        decimals = digits();
        // "5." is rejected here, and ".5" is rejected earlier because no digits come before the
        // dot.
        if (decimals == 0)
            return std::nullopt;
    }
    bool scientific = false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
        scientific = true;
    }
    if (i != text.size())
        return std::nullopt;
    CellNumber number;
    number.decimals = decimals;
    number.scientific = scientific;
    // The hand-written scan only checks the text's shape; from_chars gives the value and rejects
    // it when it is out of range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number.value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

SpreadsheetTable TableFromGrid(const view::Grid& grid, int startRow, int startCol)
{
    SpreadsheetTable table;
    table.borders = true;
    for (int r = std::max(startRow, 0); r < grid.rowCount(); ++r)
        for (int c = std::max(startCol, 0); c < grid.colCount(); ++c)
            table.set(r - startRow, c - startCol, grid.cell(c, r));
    return table;
}

namespace {

[[noreturn]] void fail(const std::string& causeUtf8, const std::string& path)
{
    throw XlsxWriteError(causeUtf8, path);
}

// What libxlsxwriter's error means for the user: memory, a cell beyond the format's limits, or the file.
std::string causeOf(lxw_error e, const std::string& path, int err)
{
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "内存不足";
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    // An errno of 0 is replaced by EIO, so a file error always gets a reason from the system.
    case LXW_ERROR_ZIP_CLOSE: return WriteFailureReason(path, err ? err : EIO);
    default: return "表格内容超出电子表格文件的限制";
    }
}

// A free temporary name in the target's folder.
std::string temporaryBeside(const std::string& path)
{
    std::string pattern = path + ".tmp-XXXXXX";
    // mkstemp replaces XXXXXX in place and creates the file, so the name is reserved in the
    // target's folder before the workbook is written.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        fail(WriteFailureReason(path, errno), path);
    // mkstemp makes the file private; the export gets the mode any new file of the user gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    // Only the name is needed: libxlsxwriter opens the path itself.
    close(fd);
    return pattern;
}

// Owns a libxlsxwriter workbook. close() clears book_ before closing, so the destructor never
// closes it twice, and the caller gets close's error, which the destructor would discard.
class Workbook {
public:
    explicit Workbook(const std::string& path)
    {
        lxw_workbook_options options{};
        // Without constant-memory mode, libxlsxwriter accepts cells in any order; writeCells
        // writes blanks, then spans, then cells, which is not row order.
        options.constant_memory = LXW_FALSE;
        book_ = workbook_new_opt(path.c_str(), &options);
    }
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    lxw_workbook* get() const { return book_; }
    lxw_error close()
    {
        lxw_workbook* b = book_;
        book_ = nullptr;
        return workbook_close(b);
    }

private:
    lxw_workbook* book_ = nullptr;
};

// The look of one cell, as far as the file's formats tell it apart.
struct CellLook {
    std::string numberFormat; // empty: general
    bool framed = false;
    bool wrap = false;
    std::optional<SheetSpan::Style> span;
    auto operator<=>(const CellLook&) const = default;
};

// The formats of one workbook, made once per look.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}
    lxw_format* get(const CellLook& look)
    {
        // The plain look gets no format; libxlsxwriter takes a null format as the default.
        if (look == CellLook{})
            return nullptr;
        // The map key is the whole look (ordered by its defaulted <=>), so two cells with equal
        // looks share one lxw_format.
        auto [it, added] = formats_.try_emplace(look, nullptr);
        if (!added)
            return it->second;
        lxw_format* f = workbook_add_format(book_);
        if (look.numberFormat == "@")
            format_set_num_format_index(f, kTextFormatIndex);
        else if (!look.numberFormat.empty())
            format_set_num_format(f, look.numberFormat.c_str());
        if (look.framed)
            format_set_border(f, LXW_BORDER_THIN);
        if (look.wrap) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        if (look.span == SheetSpan::Style::Title) {
            format_set_bold(f);
            format_set_font_size(f, kTitleFontSize);
            format_set_align(f, LXW_ALIGN_CENTER);
        }
        // Every span, title or line, is centred vertically.
        if (look.span)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return it->second = f;
    }

private:
    static constexpr uint8_t kTextFormatIndex = 49; // the built-in text format "@"
    static constexpr double kTitleFontSize = 16;
    lxw_workbook* book_;
    std::map<CellLook, lxw_format*> formats_;
};

inline constexpr double kTitleRowHeight = 24;
inline constexpr double kColumnPadding = 2;  // characters of room beside the widest text
inline constexpr double kMinColumnWidth = 4;

// Width of a text in the sheet's character units: a double-byte character takes two.
double textWidth(const std::string& text) { return static_cast<double>(text.size()); }

std::string numberFormatFor(const CellNumber& number)
{
    std::string format = "0";
    if (number.decimals > 0) {
        format += '.';
        // At most 30 decimal zeros; "12.50" gives "0.00".
        format.append(static_cast<std::size_t>(std::min(number.decimals, 30)), '0');
    }
    if (number.scientific)
        format += "E+00";
    return format;
}

void writeCells(lxw_workbook* book, const SpreadsheetTable& table, const std::string& path)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, table.sheetName.empty() ? nullptr : table.sheetName.c_str());
    if (!sheet)
        fail(causeOf(LXW_ERROR_MEMORY_MALLOC_FAILED, path, 0), path);
    Formats formats(book);
    const auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR)
            fail(causeOf(e, path, errno), path);
    };

    // Cells covered by a span are left out of the width, blank and cell passes; their text reaches
    // the sheet only through the span's first cell.
    std::map<std::pair<int, int>, const SheetSpan*> spanned; // every cell a span covers
    for (const SheetSpan& s : table.spans)
        for (int c = s.firstCol; c <= s.lastCol; ++c)
            spanned[{s.row, c}] = &s;

    int lastRow = -1, lastCol = -1;
    std::map<int, double> widths;
    for (const auto& [pos, cell] : table.cells()) {
        lastRow = std::max(lastRow, pos.first);
        lastCol = std::max(lastCol, pos.second);
        // Widths are in bytes plus padding: "合计" is 4 bytes in code page 936, so its column wants
        // 6.
        if (!spanned.count(pos))
            widths[pos.second] = std::max(widths[pos.second], textWidth(cell.text) + kColumnPadding);
    }
    if (table.fitColumns)
        for (const auto& [col, width] : widths)
            check(worksheet_set_column(sheet, lxw_col_t(col), lxw_col_t(col),
                                       std::clamp(width, kMinColumnWidth, table.maxColumnWidth), nullptr));
    const auto isFramed = [&](int row) { return table.borders && row >= table.firstFramedRow; };

    CellLook framedBlank;
    framedBlank.framed = true;
    // Framing covers the used rectangle, empty cells included.
    for (int r = std::max(table.firstFramedRow, 0); isFramed(r) && r <= lastRow; ++r)
        for (int c = 0; c <= lastCol; ++c)
            if (!table.cells().count({r, c}) && !spanned.count({r, c}))
                check(worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), formats.get(framedBlank)));

    for (const SheetSpan& s : table.spans) {
        const auto it = table.cells().find({s.row, s.firstCol});
        // A span shows the table's cell at its row and first column, or nothing when that cell is
        // unset.
        const std::string utf8 = it == table.cells().end() ? std::string() : cp936::toUtf8Lossy(it->second.text);
        CellLook look;
        look.framed = isFramed(s.row);
        look.span = s.style;
        lxw_format* f = formats.get(look);
        // A span of one column is written as a single string with the span's format, not merged.
        if (s.lastCol > s.firstCol)
            check(worksheet_merge_range(sheet, lxw_row_t(s.row), lxw_col_t(s.firstCol), lxw_row_t(s.row),
                                        lxw_col_t(s.lastCol), utf8.c_str(), f));
        else
            check(worksheet_write_string(sheet, lxw_row_t(s.row), lxw_col_t(s.firstCol), utf8.c_str(), f));
        if (s.style == SheetSpan::Style::Title)
            check(worksheet_set_row(sheet, lxw_row_t(s.row), kTitleRowHeight, nullptr));
    }

    for (const auto& [pos, cell] : table.cells()) {
        if (spanned.count(pos))
            continue;
        const auto row = lxw_row_t(pos.first);
        const auto col = lxw_col_t(pos.second);
        CellLook look;
        look.framed = isFramed(pos.first);
        if (cell.kind == CellKind::Numeric) {
            // Numeric text that does not parse falls through and is written as a plain string.
            if (const auto number = ParseCellNumber(cell.text)) {
                look.numberFormat = numberFormatFor(*number);
                check(worksheet_write_number(sheet, row, col, number->value, formats.get(look)));
                continue;
            }
        }
        if (cell.kind == CellKind::Text)
            look.numberFormat.assign(1, '@'); // the text format
        // Wrapping starts where the width cap cuts the text: 70 bytes plus 2 of padding exceeds a
        // cap of 60.
        look.wrap = table.fitColumns && textWidth(cell.text) + kColumnPadding > table.maxColumnWidth;
        const std::string utf8 = cp936::toUtf8Lossy(cell.text);
        // Empty text is written as a blank so that the cell still carries its format, framing
        // included.
        check(utf8.empty() ? worksheet_write_blank(sheet, row, col, formats.get(look))
                           : worksheet_write_string(sheet, row, col, utf8.c_str(), formats.get(look)));
    }
}

} // namespace

void WriteXlsx(const SpreadsheetTable& table, const std::string& chosen)
{
    const std::string path = SaveTarget(chosen); // a link the user chose stays; its file is replaced
    if (std::string blocked = WriteBlockedReason(path); !blocked.empty())
        fail(blocked, path);
    // The temporary name is reserved before anything is written, so the target is untouched until
    // the rename.
    const std::string temp = temporaryBeside(path);
    try {
        Workbook book(temp);
        if (!book.get())
            fail(causeOf(LXW_ERROR_CREATING_XLSX_FILE, path, errno), path);
        writeCells(book.get(), table, path);
        // errno is cleared so that causeOf sees only an error raised while closing.
        errno = 0;
        const lxw_error e = book.close();
        if (e != LXW_NO_ERROR)
            fail(causeOf(e, path, errno), path);
        std::error_code ec;
        // The rename happens only after a clean close, so the target is never replaced by a
        // partial file.
        std::filesystem::rename(temp, path, ec);
        if (ec)
            fail(WriteFailureReason(path, ec.value()), path);
    } catch (...) {
        std::remove(temp.c_str());
        throw;
    }
}

} // namespace platform
