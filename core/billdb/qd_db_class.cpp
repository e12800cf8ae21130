/*
 * Wraps a TMdbReader that is opened once on the bill-item library, and turns its tables into
 * records. Every query reads all rows of one table through RunQuery and then filters them in
 * memory: Data by a jettext code comparison, Fcb and Fsb by their parent's number column. Number
 * columns arrive as decimal text and are parsed here.
 */
#include "core/billdb/qd_db_class.h"

#include "core/billdb/jet_text.h"
#include "core/globals/global_var.h"

#include <charconv>

namespace {

// A number column as the engine compares it with a number; text that is no whole number equals none.
std::optional<long long> asNumber(std::string_view text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    // Base 10, with "-" as the only sign accepted; the whole text must parse, so "3.0", " 3" and
    // "+3" are not numbers.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

int asId(std::string_view text)
{
    const auto value = asNumber(text);
    // Text that is not a number, or a value outside 32 bits, gives ID 0.
    return value && *value >= INT32_MIN && *value <= INT32_MAX ? static_cast<int>(*value) : 0;
}

bool numberEquals(std::string_view text, int number)
{
    const auto value = asNumber(text);
    // e.g. zyid "7" matches speciality 7, while "7.0" matches none.
    return value && *value == number;
}

} // namespace

std::string TQdDbClass::LibraryFileName(const std::string& appPath)
{
    return appPath + "清单库/QdData.Dat";
}

// Reads the global AppPath at the moment the object is constructed.
TQdDbClass::TQdDbClass() : TQdDbClass(LibraryFileName(AppPath)) {}

TQdDbClass::TQdDbClass(const std::string& fileName)
{
    // The result is ignored here; Connected and OpenError report it.
    db_.Open(fileName);
}

TQdDbClass::~TQdDbClass() = default;

bool TQdDbClass::RunQuery(const std::string& table, const std::vector<std::string>& columns,
                          std::vector<TMdbReader::Row>& rows)
{
    auto result = db_.ReadTable(table, columns);
    if (!result)
        return false;
    // rows is replaced only on success.
    rows = std::move(*result);
    return true;
}

void TQdDbClass::GetQd(std::string_view Code, TQd& Qd)
{
    // Captureless lambdas convert to the function pointer that OpenQdWhere takes.
    const auto records = OpenQdWhere(
        [](std::string_view bh, std::string_view code) { return jettext::equalsNoCase(bh, code); }, Code);
    // No match and duplicate codes both leave Qd untouched.
    if (!records || records->size() != 1)
        return;
    const TQdRecord& r = records->front();
    Qd.bh = r.bh;
    Qd.dw = r.dw;
    Qd.mc = r.mc;
}

std::optional<std::vector<TQdRecord>> TQdDbClass::OpenQdByPrefix(std::string_view Code)
{
    return OpenQdWhere(
        [](std::string_view bh, std::string_view code) { return jettext::startsWithNoCase(bh, code); }, Code);
}

std::optional<std::vector<TQdRecord>>
TQdDbClass::OpenQdWhere(bool (*keep)(std::string_view bh, std::string_view code), std::string_view Code)
{
    std::vector<TMdbReader::Row> rows;
    if (!RunQuery("Data", {"bh", "mc", "dw"}, rows))
        return std::nullopt;
    std::vector<TQdRecord> records;
    // Row indices follow the column list {"bh", "mc", "dw"}.
    for (auto& row : rows)
        if (keep(row[0], Code))
            records.push_back({std::move(row[0]), std::move(row[1]), std::move(row[2])});
    return records;
}

std::optional<std::vector<TZylbRecord>> TQdDbClass::OpenZylb()
{
    std::vector<TMdbReader::Row> rows;
    if (!RunQuery("Zylb", {"ID", "zymc", "bh"}, rows))
        return std::nullopt;
    std::vector<TZylbRecord> records;
    for (auto& row : rows)
        records.push_back({asId(row[0]), std::move(row[1]), std::move(row[2])});
    return records;
}

std::optional<std::vector<TFcbRecord>> TQdDbClass::OpenFcb(int SpecialityId)
{
    std::vector<TMdbReader::Row> rows;
    if (!RunQuery("Fcb", {"ID", "fc", "bh", "zyid"}, rows))
        return std::nullopt;
    std::vector<TFcbRecord> records;
    // zyid is the fourth column read, and only rows of the given speciality are kept.
    for (auto& row : rows)
        if (numberEquals(row[3], SpecialityId))
            records.push_back({asId(row[0]), std::move(row[1]), std::move(row[2])});
    return records;
}

std::optional<std::vector<TFsbRecord>> TQdDbClass::OpenFsb(int SubdivisionId)
{
    std::vector<TMdbReader::Row> rows;
    if (!RunQuery("Fsb", {"fs", "bh", "fcid"}, rows))
        return std::nullopt;
    std::vector<TFsbRecord> records;
    // fcid is the third column read, and it is matched against the sub-division's ID.
    for (auto& row : rows)
        if (numberEquals(row[2], SubdivisionId))
            records.push_back({std::move(row[0]), std::move(row[1])});
    return records;
}
