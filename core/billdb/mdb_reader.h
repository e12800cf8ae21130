#pragma once
// Read-only access to the tables of an Access (Jet 3 or Jet 4) file through libmdb. Every value comes back
// as text in code page 936: Unicode text of Jet 4 files (compressed or not) is converted, Jet 3 text is
// taken as code page 936 (the code page of the libraries this program reads). Numbers come back as
// their decimal text. Nothing of a caller ever reaches the engine as a statement: a caller filters rows.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TMdbReader {
public:
    using Row = std::vector<std::string>;

    TMdbReader() = default;
    ~TMdbReader();
    TMdbReader(const TMdbReader&) = delete;
    TMdbReader& operator=(const TMdbReader&) = delete;

    // Opens the file (UTF-8 path); false for a missing or unreadable file, a path that is no regular file
    // (refused at once, never waited on), one that is no Access file, or one the reader cannot set up.
    // Nothing is printed; Error() says why.
    bool Open(const std::string& fileName);
    const std::string& Error() const { return error_; } // UTF-8; empty after a successful open
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // Every row of the table in the file's order, with the named columns (found without case) in the
    // order given; nothing when the file is not open or the table or a column is missing.
    std::optional<std::vector<Row>> ReadTable(const std::string& table, const std::vector<std::string>& columns);

    // True when the first bytes are the header of an Access file that this reader understands; *error
    // (when given) says why not.
    static bool LooksLikeAccessFile(const std::string& fileName, std::string* error = nullptr);

private:
    bool UseOwnTextConversion();

    void* handle_ = nullptr; // libmdb's handle, whose type has no name to declare ahead
    std::string error_;
};
