#include "core/backup/file_copy.h"

#include "core/backup/name_text.h"
#include "core/io/file_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kCopyBuffer = 1 << 16;

bool copyBytes(int from, int to)
{
    char buffer[kCopyBuffer];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n))))
            return false;
    }
}

// Makes the rename itself durable; a folder that cannot be synced changes nothing about the result.
void syncFolder(const std::string& target)
{
    const std::string folder = nametext::folderOf(target);
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.isOpen())
        ::fsync(dir.get());
}

// Writes the copy into the new file; false on any failure (the caller removes it).
bool fillCopy(int source, const struct stat& sourceStat, FileDescriptor& copy, bool keepWriteTime)
{
    if (!copyBytes(source, copy.get()))
        return false;
    if (keepWriteTime) {
        const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
        if (::futimens(copy.get(), times) != 0)
            return false;
    }
    return ::fsync(copy.get()) == 0 && copy.close();
}

} // namespace

TCopyResult CopyFileThrough(const std::string& source, const std::string& temp, const std::string& target,
                            bool keepWriteTime)
{
    // Non-blocking, so that a FIFO at the source's name cannot hang the open; it is refused just below.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat sourceStat {};
    if (!in.isOpen() || ::fstat(in.get(), &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode))
        return TCopyResult::Failed;
    const int flags = ::fcntl(in.get(), F_GETFL);
    if (flags < 0 || ::fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return TCopyResult::Failed;

    FileDescriptor copy(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!copy.isOpen())
        return errno == EEXIST ? TCopyResult::TempTaken : TCopyResult::Failed;
    if (!fillCopy(in.get(), sourceStat, copy, keepWriteTime) || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return TCopyResult::Failed;
    }
    syncFolder(target);
    return TCopyResult::Copied;
}
