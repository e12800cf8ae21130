/*
 * Opens an Access file through libmdb after its own header check, replaces libmdb's text
 * converters, and reads whole tables by binding one buffer to each requested column. Open closes
 * any earlier file first. ReadTable needs an open file and returns each row's values in the order
 * of the requested columns, converted from UTF-8 to code page 936. The reader owns the libmdb
 * handle; Close releases it, and the destructor calls Close.
 */
#include "core/billdb/mdb_reader.h"

#include "core/billdb/jet_text.h"
#include "core/io/file_descriptor.h"
#include "core/io/file_io.h"
#include "core/text/cp936.h"

#include <mdbtools.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kHeaderSize = 0x20;
constexpr std::size_t kVersionOffset = 0x14;
constexpr std::size_t kJet3PageSize = 2048;
constexpr std::size_t kJet4PageSize = 4096;

struct TableDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDeleter>;

MdbColumn* findColumn(MdbTableDef* table, const std::string& name)
{
    // Names are compared with strcasecmp, so only ASCII letters ignore case.
    for (unsigned i = 0; i < table->columns->len; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        if (strcasecmp(col->name, name.c_str()) == 0)
            return col;
    }
    return nullptr;
}

// mdb_bind_column takes a 1-based column number; 0 means col is not in the table.
int columnNumber(MdbTableDef* table, MdbColumn* col)
{
    for (unsigned i = 0; i < table->columns->len; ++i)
        if (g_ptr_array_index(table->columns, i) == col)
            return static_cast<int>(i) + 1;
    return 0;
}

MdbHandle* mdb(void* handle) { return static_cast<MdbHandle*>(handle); }

} // namespace

TMdbReader::~TMdbReader() { Close(); }

bool TMdbReader::LooksLikeAccessFile(const std::string& fileName, std::string* error)
{
    const FileDescriptor fd(OpenRegularFile(fileName, error));
    if (!fd.isOpen())
        return false;
    const auto notAccess = [&] {
        if (error)
            *error = "\"" + fileName + "\" is no Access file";
        return false;
    };
    std::array<char, kHeaderSize> header{};
    // A file shorter than the header gives a short read and is refused.
    if (::pread(fd.get(), header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
        return notAccess();
    static constexpr unsigned char magic[4] = {0x00, 0x01, 0x00, 0x00};
    if (std::memcmp(header.data(), magic, sizeof magic) != 0)
        return notAccess();
    // Both accepted format names are 15 characters long, so a fixed 15-byte view compares them
    // exactly.
    const std::string_view format(header.data() + 4, 15);
    if (format != "Standard Jet DB" && format != "Standard ACE DB")
        return notAccess();
    // libmdb reads the whole first page before it looks at anything else.
    const std::size_t pageSize = header[kVersionOffset] == 0 ? kJet3PageSize : kJet4PageSize;
    // A zero byte at kVersionOffset selects Jet 3 pages of 2048 bytes, and any other value selects
    // 4096-byte pages; a file smaller than one page is refused.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || static_cast<std::size_t>(st.st_size) < pageSize)
        return notAccess();
    return true;
}

bool TMdbReader::Open(const std::string& fileName)
{
    // Any earlier handle is released first, so a failed Open leaves the reader closed.
    Close();
    error_.clear();
    if (!LooksLikeAccessFile(fileName, &error_))
        return false;
    handle_ = mdb_open(fileName.c_str(), MDB_NOFLAGS);
    if (!handle_) {
        error_ = "\"" + fileName + "\" cannot be opened as an Access file";
        return false;
    }
    // On failure the new handle is closed before the error is set, so IsOpen is false whenever
    // Open returns false.
    if (!UseOwnTextConversion()) {
        Close();
        error_ = "no text conversion for \"" + fileName + "\"";
        return false;
    }
    return true;
}

// libmdb converts text with iconv, by default to the encoding named in the environment and, for Jet 3,
// from a Western code page. The handles are replaced so that text always arrives as UTF-8 and Jet 3 text
// is read as code page 936, whatever the environment says.
bool TMdbReader::UseOwnTextConversion()
{
    MdbHandle* h = mdb(handle_);
    // The default converters are closed before their handles are overwritten.
    mdb_iconv_close(h);
    const char* source = IS_JET3(h) ? "CP936" : "UCS-2LE";
    h->iconv_in = iconv_open("UTF-8", source);
    h->iconv_out = iconv_open(source, "UTF-8");
    // iconv_open returns (iconv_t)-1 on failure; if either direction fails, Open fails.
    const auto failed = reinterpret_cast<iconv_t>(-1);
    return h->iconv_in != failed && h->iconv_out != failed;
}

void TMdbReader::Close()
{
    if (handle_) {
        mdb_close(mdb(handle_));
        handle_ = nullptr;
    }
}

std::optional<std::vector<TMdbReader::Row>> TMdbReader::ReadTable(const std::string& table,
                                                                 const std::vector<std::string>& columns)
{
    if (!handle_)
        return std::nullopt;
    std::string name = table;
    // mdb_read_table_by_name takes a non-const name, hence the copy; TablePtr frees the table
    // definition on every return.
    TablePtr def(mdb_read_table_by_name(mdb(handle_), name.data(), MDB_TABLE));
    if (!def || !mdb_read_columns(def.get()) || !def->columns)
        return std::nullopt;

    // One byte more than libmdb's bind size leaves room for a NUL after a value that fills the
    // whole bind size.
    const std::size_t bindSize = mdb(handle_)->bind_size + 1;
    std::vector<std::vector<char>> buffers(columns.size(), std::vector<char>(bindSize, '\0'));
    std::vector<int> lengths(columns.size(), 0);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        MdbColumn* col = findColumn(def.get(), columns[c]);
        if (!col)
            return std::nullopt;
        if (mdb_bind_column(def.get(), columnNumber(def.get(), col), buffers[c].data(), &lengths[c]) < 0)
            return std::nullopt;
    }

    std::vector<Row> rows;
    // Rewinding makes the fetch start at the table's first row.
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        // An empty column list still gives one empty Row for each table row.
        Row row;
        row.reserve(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // The bound length is not renewed by every libmdb for an empty value; the text ends at its NUL.
            const std::size_t len = strnlen(buffers[c].data(), bindSize - 1);
            row.push_back(cp936::fromUtf8Lossy(std::string_view(buffers[c].data(), len)));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
