#include "plugin/legacy/legacy_zip.h"

#include "core/io/file_descriptor.h"
#include "core/text/cp936.h"

#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

namespace impora {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Entry sizes in the directory are only claims; the data is copied through a fixed buffer.
bool extractEntry(zip_t* archive, zip_uint64_t index, const std::string& target)
{
    const Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return false;
    FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out.isOpen())
        return false;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!WriteAll(out.get(), std::string_view(buffer, static_cast<std::size_t>(n))))
            return false;
    }
    return out.close();
}

// libzip converts a name from CP-437 under the strict rule unless the entry is flagged UTF-8, so a name
// that comes back unchanged is either flagged or plain ASCII, which reads the same either way.
std::optional<std::pair<std::string, bool>> entryName(zip_t* archive, zip_uint64_t index)
{
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw)
        return std::nullopt;
    std::string rawName = raw;
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (!strict)
        return std::nullopt;
    const bool utf8 = rawName == strict;
    return std::make_pair(std::move(rawName), utf8);
}

} // namespace

std::optional<std::string> FlattenEntryName(std::string_view rawName, bool utf8Flagged)
{
    // Decoding first means a trail byte 0x5C of a double-byte character is never taken for "\".
    const std::string name = utf8Flagged ? std::string(rawName) : cp936::toUtf8Lossy(rawName);
    const std::size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.empty() || base == "." || base == ".." || base.find('\0') != std::string::npos)
        return std::nullopt;
    return base;
}

bool UnZipFile(const std::string& archivePath, const std::string& folder)
{
    int error = 0;
    const Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const auto name = entryName(archive.get(), index);
        if (!name)
            return false;
        const auto base = FlattenEntryName(name->first, name->second);
        if (!base)
            continue;
        if (!extractEntry(archive.get(), index, folder + "/" + *base))
            return false;
    }
    return true;
}

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view fileName)
{
    std::error_code ec;
    std::optional<std::string> found;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == fileName)
            return it->path().string();
        if (!found && cp936::sameUtf8NameNoCase(name, fileName))
            found = it->path().string();
    }
    return found;
}

} // namespace impora
