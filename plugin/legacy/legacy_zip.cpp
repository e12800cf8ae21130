#include "plugin/legacy/legacy_zip.h"

#include "core/io/file_descriptor.h"
#include "core/io/file_io.h"
#include "core/text/cp936.h"

#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// The size an entry says it has; nothing when the directory does not say.
std::optional<zip_uint64_t> statedSize(zip_t* archive, zip_uint64_t index)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return st.size;
}

// Entry sizes in the directory are only claims: an entry that says it is too large is refused before its
// file is made, and the data are copied through a fixed buffer that stops at `room` bytes (the file is
// then removed). `room` shrinks by what was written.
bool extractEntry(zip_t* archive, zip_uint64_t index, const std::string& target, std::uint64_t& room)
{
    const auto stated = statedSize(archive, index);
    if (stated && *stated > room)
        return false;
    const Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return false;
    FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out.isOpen())
        return false;
    const auto abandon = [&] {
        out.close();
        ::unlink(target.c_str());
        return false;
    };
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0)
            return abandon();
        if (n == 0)
            break;
        if (static_cast<std::uint64_t>(n) > room)
            return abandon();
        room -= static_cast<std::uint64_t>(n);
        if (!WriteAll(out.get(), std::string_view(buffer, static_cast<std::size_t>(n))))
            return abandon();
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
    const int fd = OpenRegularFile(archivePath);
    if (fd < 0)
        return false;
    int error = 0;
    const Archive archive(zip_fdopen(fd, 0, &error)); // takes the descriptor when it succeeds; never written
    if (!archive) {
        ::close(fd);
        return false;
    }
    std::uint64_t room = kMaxExtractedBytes;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const auto name = entryName(archive.get(), index);
        if (!name)
            return false;
        const auto base = FlattenEntryName(name->first, name->second);
        if (!base)
            continue;
        std::uint64_t entryRoom = std::min(room, kMaxEntryBytes);
        const std::uint64_t before = entryRoom;
        if (!extractEntry(archive.get(), index, folder + "/" + *base, entryRoom))
            return false;
        room -= before - entryRoom;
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
