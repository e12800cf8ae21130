#include "platform/xlsx_writer.h"

#include "core/io/file_io.h"
#include "core/text/cp936.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void SpreadsheetTable::set(int row, int col, std::string text, bool asText)
{
    if (row < 0 || col < 0)
        return;
    cells_[{row, col}] = SheetCell{std::move(text), asText};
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

[[noreturn]] void fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error(cp936::gbk("电子表格文件写入失败：") + cp936::fromUtf8(path).value_or(path) + " (" + what + ")");
}

// A free temporary name in the target's folder.
std::string temporaryBeside(const std::string& path)
{
    std::string pattern = path + ".tmp-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        fail("mkstemp", path);
    // mkstemp makes the file private; the export gets the mode any new file of the user gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return pattern;
}

class Workbook {
public:
    explicit Workbook(const std::string& path)
    {
        lxw_workbook_options options{};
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

void writeCells(lxw_workbook* book, const SpreadsheetTable& table, const std::string& path)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, table.sheetName.empty() ? nullptr : table.sheetName.c_str());
    if (!sheet)
        fail("worksheet", path);
    // Formats by (text format, borders).
    lxw_format* formats[2] = {nullptr, nullptr};
    for (int asText = 0; asText < 2; ++asText) {
        if (!asText && !table.borders)
            continue;
        lxw_format* f = workbook_add_format(book);
        if (asText)
            format_set_num_format_index(f, 49); // the built-in text format "@"
        if (table.borders)
            format_set_border(f, LXW_BORDER_THIN);
        formats[asText] = f;
    }
    int lastRow = -1, lastCol = -1;
    for (const auto& [pos, cell] : table.cells()) {
        lastRow = std::max(lastRow, pos.first);
        lastCol = std::max(lastCol, pos.second);
    }
    // Framing covers the used rectangle, empty cells included.
    if (table.borders) {
        for (int r = 0; r <= lastRow; ++r)
            for (int c = 0; c <= lastCol; ++c)
                if (!table.cells().count({r, c}))
                    worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), formats[0]);
    }
    for (const auto& [pos, cell] : table.cells()) {
        const std::string utf8 = cp936::toUtf8Lossy(cell.text);
        lxw_format* f = formats[cell.asText ? 1 : 0];
        const lxw_error e = utf8.empty()
                                ? worksheet_write_blank(sheet, lxw_row_t(pos.first), lxw_col_t(pos.second), f)
                                : worksheet_write_string(sheet, lxw_row_t(pos.first), lxw_col_t(pos.second), utf8.c_str(), f);
        if (e != LXW_NO_ERROR)
            fail(lxw_strerror(e), path);
    }
}

} // namespace

void WriteXlsx(const SpreadsheetTable& table, const std::string& chosen)
{
    const std::string path = SaveTarget(chosen); // a link the user chose stays; its file is replaced
    const std::string temp = temporaryBeside(path);
    try {
        Workbook book(temp);
        if (!book.get())
            fail("workbook", path);
        writeCells(book.get(), table, path);
        const lxw_error e = book.close();
        if (e != LXW_NO_ERROR)
            fail(lxw_strerror(e), path);
        std::error_code ec;
        std::filesystem::rename(temp, path, ec);
        if (ec)
            fail(ec.message(), path);
    } catch (...) {
        std::remove(temp.c_str());
        throw;
    }
}

} // namespace platform
