/*
 * Turns a write that failed, or is about to, into words for the user. WriteFailureCause maps errno
 * values to fixed texts and otherwise uses SystemErrorText. WriteBlockedReason checks the target
 * and its folder with stat and access beforehand. WriteFailureReason prefers what that check finds
 * over the errno the write reported.
 */
#include "core/io/write_failure.h"

#include "core/io/file_io.h"
#include "core/io/system_error_text.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a path: "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" with no slash
// gives ".".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string WriteFailureCause(int err)
{
    switch (err) {
    case EACCES:
    case EPERM: return "没有写入权限";
    case EROFS: return "磁盘是只读的";
    case EISDIR: return "同名的是一个文件夹";
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case ENOTDIR: return "路径中有一个文件占了文件夹的位置";
    case ENOENT: return "文件夹不存在";
    default: return SystemErrorText(err);
    }
}

std::string WriteBlockedReason(const std::string& path)
{
    const std::string target = SaveTarget(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return WriteFailureCause(EISDIR);
        // A rename would replace a read-only file (and root ignores the permission bits): the mode decides.
        if (!(st.st_mode & S_IWUSR))
            return "文件是只读的";
    } else if (errno == ENOTDIR || errno == ENOENT) {
        // Kept because the stat of the folder below overwrites errno.
        const int missing = errno;
        const std::string folder = folderOf(target);
        struct stat dir {};
        if (::stat(folder.c_str(), &dir) != 0)
            return WriteFailureCause(errno);
        if (!S_ISDIR(dir.st_mode))
            return WriteFailureCause(ENOTDIR);
        if (missing == ENOTDIR)
            return WriteFailureCause(ENOTDIR);
    } else {
        return WriteFailureCause(errno);
    }
    // Reached when the target exists with the owner's write bit set, or is missing inside a real
    // folder; only EACCES or EROFS from access on the folder is reported.
    if (::access(folderOf(target).c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return WriteFailureCause(errno);
    return {};
}

std::string WriteFailureReason(const std::string& path, int err)
{
    std::string blocked = WriteBlockedReason(path);
    return blocked.empty() ? WriteFailureCause(err) : blocked;
}
