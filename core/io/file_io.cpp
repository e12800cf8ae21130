/*
 * Reads whole regular files and saves files by writing a temporary file beside the target and
 * renaming it over the target. OpenRegularFile refuses anything that is not a regular file,
 * without blocking on FIFOs, and backs ReadWholeFile. WriteFileAtomically resolves symbolic links
 * through SaveTarget, then writes, syncs, closes and renames in that order, and removes the
 * temporary on any failure. temporaryName and IsAtomicWriteTempName share kTempMark and the
 * three-number layout, so files left by a killed save can be recognised.
 */
#include "core/io/file_io.h"

#include "core/io/file_descriptor.h"
#include "core/io/write_failure.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno when it is called, so it must come straight after the failing system call, before
// anything that could change errno.
bool fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

constexpr std::string_view kTempMark = ".tmp";
constexpr int kTempNumbers = 3; // process, counter, attempt

// With target "a.dek", process 1234, counter 5 and attempt 0 the name is "a.dek.tmp1234-5-0"; the
// atomic counter keeps names distinct within one process, across threads too.
std::string temporaryName(const std::string& target, int attempt)
{
    static std::atomic<unsigned> counter{0};
    return target + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(attempt);
}

// Makes the rename itself durable; a folder that cannot be synced changes nothing about the result.
void syncFolderOf(const std::string& target)
{
    const std::string folder = std::filesystem::path(target).parent_path().string();
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

} // namespace

bool IsLinkLoop(const std::string& path)
{
    struct stat link {};
    struct stat target {};
    // lstat looks at the link itself; it counts as a loop only when stat through the link then
    // fails with ELOOP, so a dangling link (ENOENT) does not.
    return ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(path.c_str(), &target) != 0 &&
           errno == ELOOP;
}

std::string SaveTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40; // what the system itself follows before it gives up (ELOOP)
    fs::path at(path);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(at, ec))
            return at.string();
        const fs::path next = fs::read_symlink(at, ec);
        if (ec)
            return path;
        // A relative link is resolved from the link's own folder: "/d/a" pointing to "b" continues
        // at "/d/b". A final name that does not exist is reported as no link, so a target that
        // does not exist yet is returned.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    // Also reached after 40 hops without finding a non-link.
    return path;
}

int OpenRegularFile(const std::string& path, std::string* error)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer; the flag is dropped again for regular files.
    int raw;
    do
        raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (raw < 0 && errno == EINTR);
    if (raw < 0) {
        fail(error, "cannot open \"" + path + "\"");
        return -1;
    }
    // From here on, the FileDescriptor closes the descriptor on every early return; release hands
    // it to the caller only on success.
    FileDescriptor fd(raw);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        fail(error, "cannot read the state of \"" + path + "\"");
        return -1;
    }
    // A non-regular file gets its own message, since errno carries nothing here.
    if (!S_ISREG(st.st_mode)) {
        if (error)
            *error = "\"" + path + "\" is not a regular file";
        return -1;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    // O_NONBLOCK was needed only for the open; clearing it makes later reads block as usual.
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        fail(error, "cannot open \"" + path + "\"");
        return -1;
    }
    return fd.release();
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* error)
{
    FileDescriptor fd(OpenRegularFile(path, error));
    if (fd.get() < 0)
        return std::nullopt;
    const auto tooLarge = [&] {
        if (error)
            *error = "\"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    };
    struct stat st {};
    // The fstat size is only an early refusal and a hint for reserve. If fstat fails, st stays
    // zeroed, nothing is reserved, and only the read count below is enforced.
    if (::fstat(fd.get(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(error, "cannot read \"" + path + "\"");
            return std::nullopt;
        }
        if (n == 0)
            return bytes;
        // Checked before appending, so a file that grows while it is read never puts more than
        // maxBytes in memory: with maxBytes 10 and reads of 8 and 4 bytes, the second read fails
        // the check at 12.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return tooLarge();
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    const std::string target = SaveTarget(path);
    const auto failWith = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return false;
    };
    // A non-empty reason from WriteBlockedReason ends the save before any file is made.
    if (std::string blocked = WriteBlockedReason(target); !blocked.empty())
        return failWith(std::move(blocked));
    struct stat old {};
    // The old mode is needed only when a file already exists; otherwise the new file keeps what
    // 0666 and the umask give.
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    std::string temp;
    int raw = -1;
    // O_EXCL never reuses an existing file. A name clash (EEXIST) moves on to the next attempt
    // number, up to 100 tries, and any other error stops at once with errno left intact for the
    // message.
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = temporaryName(target, attempt);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST)
            break;
    }
    if (raw < 0)
        return failWith(WriteFailureReason(target, errno));
    FileDescriptor fd(raw);
    const auto abandon = [&] {
        // errno is saved before unlink, which may overwrite it, so the message names the step that
        // failed.
        const int saved = errno;
        ::unlink(temp.c_str());
        return failWith(WriteFailureReason(target, saved));
    };
    if (replacing && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        return abandon();
    if (!WriteAll(fd.get(), bytes))
        return abandon();
    // The data reaches the disk before the rename, and close is checked because a late write error
    // can show up there; otherwise a crash could leave the new name over incomplete bytes.
    if (::fsync(fd.get()) != 0)
        return abandon();
    if (!fd.close())
        return abandon();
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return abandon();
    // Runs only after the rename has succeeded; a failed folder sync does not change the result.
    syncFolderOf(target);
    return true;
}

bool IsAtomicWriteTempName(std::string_view fileName)
{
    // rfind finds the last ".tmp", so a target such as "a.tmp.dek" is still handled; a mark at
    // position 0 means there is no target name before it.
    const std::size_t mark = fileName.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0)
        return false;
    std::string_view rest = fileName.substr(mark + kTempMark.size());
    // Expects exactly three runs of digits joined by "-": "a.tmp12-3-0" passes, while "a.tmp12-3"
    // and "a.tmp12-3-0x" fail.
    for (int i = 0; i < kTempNumbers; ++i) {
        const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        if (digits == 0)
            return false;
        rest.remove_prefix(digits);
        if (i + 1 < kTempNumbers) {
            if (!rest.starts_with('-'))
                return false;
            rest.remove_prefix(1);
        }
    }
    return rest.empty();
}
