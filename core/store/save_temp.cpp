#include "core/store/save_temp.h"

#include "core/io/write_failure.h"
#include "core/store/store_error.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kHead = "~Zq";
constexpr const char* kTail = ".tmp";
// Names derived from the target: room for as many saves to one target running at the same time.
constexpr unsigned kTargetNames = 8;
// Further names, drawn at random, when all of those are taken (these a later save does not find).
constexpr int kRandomAttempts = 100;

std::string folderOf(const std::string& target)
{
    const std::string parent = std::filesystem::path(target).parent_path().string();
    return (parent.empty() ? std::string(".") : parent) + "/";
}

std::string nameWithDigits(unsigned digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s%04X%s", kHead, digits & 0xFFFFu, kTail);
    return text;
}

// FNV-1a of the file name, folded to the four digits.
unsigned digitsOf(const std::string& fileName)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : fileName) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return (hash >> 16) ^ (hash & 0xFFFFu);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Creates path and locks it; -1 (nothing left behind by this call) when it exists, is locked or was
// removed by another save between its creation and the lock.
int createLocked(const std::string& path, int& err)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    err = errno;
    if (fd < 0)
        return -1;
    struct stat made {}, there {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &made) != 0 || ::lstat(path.c_str(), &there) != 0 ||
        !sameFile(made, there)) {
        // Another save holds it to remove it as dead: it goes, and this save takes another name.
        ::close(fd);
        err = EEXIST;
        return -1;
    }
    return fd;
}

} // namespace

std::vector<std::string> SaveTempNames(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string name = std::filesystem::path(target).filename().string();
    const unsigned first = digitsOf(name);
    std::vector<std::string> names;
    for (unsigned i = 0; i < kTargetNames; ++i) {
        const std::string temp = nameWithDigits(first + i);
        if (temp != name)
            names.push_back(folder + temp);
    }
    return names;
}

int RemoveDeadSaveTemps(const std::string& target)
{
    int removed = 0;
    for (const std::string& path : SaveTempNames(target)) {
        // Never follows a link, never waits on a pipe: only a regular file is looked at.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {}, there {};
        // The lock taken here keeps a new save from taking the name until it is gone.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.c_str(), &there) == 0 && sameFile(opened, there) && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

TSaveTemp::TSaveTemp(const std::string& target)
{
    RemoveDeadSaveTemps(target);
    std::vector<std::string> names = SaveTempNames(target);
    const std::string folder = folderOf(target);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kRandomAttempts; ++attempt)
        names.push_back(folder + nameWithDigits(static_cast<unsigned>(random())));
    int err = 0;
    for (const std::string& path : names) {
        if (path == target)
            continue;
        lock_ = createLocked(path, err);
        if (lock_ >= 0) {
            path_ = path;
            return;
        }
        if (err != EEXIST && err != EINTR)
            break;
    }
    throw StoreError(TStoreErrorKind::FileError,
                     "无法在“" + folder + "”中建立临时文件：" + WriteFailureCause(err));
}

TSaveTemp::~TSaveTemp()
{
    if (!path_.empty())
        ::unlink(path_.c_str());
    if (lock_ >= 0)
        ::close(lock_);
}
