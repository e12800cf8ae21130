#pragma once
// An INI file on disk (code page 936 text, lookup rules of TIniDocument). Every call sees the file as it is
// now: the file is read again whenever it changed since this object last read or wrote it, so two objects on
// one file (or an editor outside the program) never overwrite each other's keys. Writes go straight to disk
// (read, change one line, save): there is nothing to flush and no close step to forget.
//
// Saving is atomic: the new text goes to a temporary file in the same folder, is flushed to the disk and then
// renamed over the file. A file that exists but cannot be read or written, or that is read-only (no write
// permission for anyone), is never replaced; writes then return false. A missing file reads as empty and is created by the first write (its folder must exist).
//
// A file of more than 64 MB or of a million lines or more is not a settings file: it reads as unreadable
// (defaults, writes refused).
//
// Values: ReadInteger takes decimal text or hexadecimal after "0x" or "$" (numtext::TryStrToInt); ReadBool is
// ReadInteger != 0, so "true" or "yes" give the default; ReadFloat takes "." as the decimal point in any
// locale; missing or malformed values give the default. WriteBool writes "1" or "0", WriteFloat the general
// float text (numtext::FloatToStr).

#include "core/text/ini_document.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
public:
    // path is a UTF-8 file path; the file is read on the first call that needs it.
    explicit TIniFile(std::string path);

    const std::string& FileName() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def);
    int ReadInteger(std::string_view section, std::string_view key, int def);
    bool ReadBool(std::string_view section, std::string_view key, bool def);
    double ReadFloat(std::string_view section, std::string_view key, double def);

    // True when the file now holds the value. False when it could not be saved, or when the names or the value
    // cannot be stored (a line break, an empty key, a key holding "=" or starting with ";" or "[").
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    bool WriteBool(std::string_view section, std::string_view key, bool value);
    bool WriteFloat(std::string_view section, std::string_view key, double value);

    std::vector<std::string> ReadSection(std::string_view section);       // key names
    std::vector<std::string> ReadSections();                              // section names
    std::vector<std::string> ReadSectionValues(std::string_view section); // "key=value" as read
    // A section exists when it holds at least one key (an empty "[name]" does not count).
    bool SectionExists(std::string_view section);
    bool ValueExists(std::string_view section, std::string_view key);

    // False when there was nothing to remove or the file could not be saved.
    bool EraseSection(std::string_view section);
    bool DeleteKey(std::string_view section, std::string_view key);

    // Everything is written at once; kept so that callers may say where their changes end. True when the file
    // is readable (or missing).
    bool UpdateFile();

    // Why the file could not be read the last time it was looked at (UTF-8; empty when it could): e.g. a
    // path that is no regular file, which is refused without waiting on it or reading it.
    const std::string& ReadError() const { return readError_; }

private:
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    static Stamp stampOf(const std::string& path);
    // Brings document_ up to date with the file; false when the file exists but cannot be read.
    bool refresh();
    // Applies edit to the current text and saves; false when the edit refuses or saving fails.
    template <typename Edit>
    bool change(Edit edit);

    std::string path_;
    TIniDocument document_;
    Stamp stamp_;
    bool loaded_ = false;
    bool readable_ = true;
    std::string readError_;
};
