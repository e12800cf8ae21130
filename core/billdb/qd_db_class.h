#pragma once
// The bill-item library: the Access file AppPath + "清单库/QdData.Dat", opened when the object is made
// and kept open for its life. A file that is missing or cannot be opened is not reported: every query
// then fails (no records), and GetQd leaves its item as it was.
//
// A query gives its records in the file's order, or nothing when it fails. Codes compare as the
// library's engine compares text: ASCII letters without case.

#include "core/billdb/mdb_reader.h"
#include "core/billdb/qd.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TQdDbClass {
public:
    // On the library in the program folder.
    TQdDbClass();
    // On the given file (a UTF-8 path).
    explicit TQdDbClass(const std::string& fileName);
    ~TQdDbClass();
    TQdDbClass(const TQdDbClass&) = delete;
    TQdDbClass& operator=(const TQdDbClass&) = delete;

    // The library's path below a program folder (AppPath form, with its trailing "/").
    static std::string LibraryFileName(const std::string& appPath);

    bool Connected() const { return db_.IsOpen(); }
    // Why the library could not be opened (UTF-8; empty when it was): a path that is no regular file, such
    // as a FIFO, is refused at once.
    const std::string& OpenError() const { return db_.Error(); }

    // Copies bh, dw and mc of the one record whose bh equals Code; with none or several, Qd stays.
    void GetQd(std::string_view Code, TQd& Qd);

    std::optional<std::vector<TZylbRecord>> OpenZylb();
    std::optional<std::vector<TFcbRecord>> OpenFcb(int SpecialityId);
    std::optional<std::vector<TFsbRecord>> OpenFsb(int SubdivisionId);
    // The records whose bh begins with Code: the first n characters of bh equal Code, n being the number
    // of characters of Code (a double-byte character counts once).
    std::optional<std::vector<TQdRecord>> OpenQdByPrefix(std::string_view Code);

private:
    std::optional<std::vector<TQdRecord>> OpenQdWhere(bool (*keep)(std::string_view bh, std::string_view code),
                                                      std::string_view Code);
    // Reads the named columns of every row of the table; false when anything fails.
    bool RunQuery(const std::string& table, const std::vector<std::string>& columns,
                  std::vector<TMdbReader::Row>& rows);

    TMdbReader db_;
};
