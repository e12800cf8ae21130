/*
 * Keeps a TIniDocument in step with a file on disk. refresh compares a stat-based Stamp with the
 * one last seen and reads the file again only when they differ, and each read method calls it
 * first. Writes go through change, which edits a copy of the document and saves its text with
 * WriteFileAtomically. Only after a successful save does change adopt the copy and the new stamp,
 * so a failed save leaves the cached document as the file still holds it.
 */
#include "core/text/ini_file.h"

#include "core/io/file_io.h"
#include "core/text/number_format.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A settings file is a few kilobytes; anything beyond this is not one and is left alone.
constexpr std::size_t MaxIniBytes = 64u << 20;
// Every line is held with its parse (about a hundred bytes each): a file of more lines is not read, so that
// a file of line ends alone cannot take gigabytes.
constexpr std::size_t MaxIniLines = 1000000;

// A file without any write permission is read-only even for a user who could write it anyway (root).
bool writable(const std::string& path)
{
    struct stat st {};
    // The mode test comes first, so a file with no write bits stays read-only even when access
    // would allow writing.
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

} // namespace

TIniFile::Stamp TIniFile::stampOf(const std::string& path)
{
    struct stat st {};
    Stamp stamp;
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    // The file counts as unchanged only when device, inode, size and both nanosecond times all
    // match; a rename over the file changes its inode.
    stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

bool TIniFile::refresh()
{
    const Stamp now = stampOf(path_);
    // An unchanged stamp returns the earlier outcome, so an unreadable file is not tried again
    // until it changes. Two stamps of a missing file compare equal.
    if (loaded_ && now == stamp_)
        return readable_;
    stamp_ = now;
    loaded_ = true;
    readable_ = true;
    readError_.clear();
    // The document is emptied before reading, so a file that vanished or cannot be read gives only
    // defaults.
    document_ = TIniDocument();
    if (!now.exists)
        return true;
    auto bytes = ReadWholeFile(path_, MaxIniBytes, &readError_);
    if (!bytes) {
        readable_ = false;
        return false;
    }
    // Counting "\n" bytes limits the number of lines before any line is parsed.
    if (std::count(bytes->begin(), bytes->end(), '\n') >= static_cast<std::ptrdiff_t>(MaxIniLines)) {
        readError_ = "\"" + path_ + "\" has more than " + std::to_string(MaxIniLines) + " lines";
        readable_ = false;
        return false;
    }
    document_ = TIniDocument(*bytes);
    return true;
}

template <typename Edit>
bool TIniFile::change(Edit edit)
{
    if (!refresh())
        return false;
    // A missing file has no permissions to check, and the save creates it.
    if (stamp_.exists && !writable(path_))
        return false;
    TIniDocument edited = document_;
    if (!edit(edited))
        return false;
    const std::string text = edited.Text();
    // An edit that leaves the text as it was, such as writing the same value again, succeeds
    // without touching the file. A missing file is still written.
    if (stamp_.exists && text == document_.Text())
        return true;
    if (!WriteFileAtomically(path_, text))
        return false;
    document_ = std::move(edited);
    // The stamp is taken after saving, so this object's own write does not cause a second read.
    stamp_ = stampOf(path_);
    return true;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def)
{
    // The read methods ignore the result of refresh: an unreadable file leaves the document empty,
    // and every lookup falls back to def.
    refresh();
    return document_.Value(section, key).value_or(std::string(def));
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def)
{
    refresh();
    const auto value = document_.Value(section, key);
    return value ? numtext::StrToIntDef(*value, def) : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def)
{
    // def becomes 1 or 0, so a missing or malformed value gives it back unchanged.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double def)
{
    refresh();
    const auto value = document_.Value(section, key);
    return value ? numtext::StrToFloatDef(*value, def) : def;
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    return change([&](TIniDocument& d) { return d.SetValue(section, key, value); });
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    return WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    return WriteString(section, key, numtext::FloatToStr(value));
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section)
{
    refresh();
    return document_.Keys(section);
}

std::vector<std::string> TIniFile::ReadSections()
{
    refresh();
    return document_.Sections();
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section)
{
    refresh();
    std::vector<std::string> values;
    for (const auto& key : document_.Keys(section))
        values.push_back(key + "=" + document_.Value(section, key).value_or(std::string()));
    return values;
}

bool TIniFile::SectionExists(std::string_view section) { return !ReadSection(section).empty(); }

bool TIniFile::ValueExists(std::string_view section, std::string_view key)
{
    refresh();
    return document_.Value(section, key).has_value();
}

bool TIniFile::EraseSection(std::string_view section)
{
    return change([&](TIniDocument& d) { return d.EraseSection(section); });
}

bool TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    return change([&](TIniDocument& d) { return d.DeleteKey(section, key); });
}

bool TIniFile::UpdateFile() { return refresh(); }
