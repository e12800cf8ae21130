/*
 * Test helpers that write a file with given bytes and stamp its times, and that read a file back
 * whole.
 */
#include "backup_support.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

void SetWriteTime(const std::string& path, std::int64_t unixSeconds)
{
    // Access and modification times are both set to whole seconds, so they equal
    // FileTimeFromUnix(t, 0) exactly.
    const struct timespec times[2] = {{static_cast<time_t>(unixSeconds), 0}, {static_cast<time_t>(unixSeconds), 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set the time of " + path);
}

void WriteFileAt(const std::string& path, const std::string& bytes, std::int64_t unixSeconds)
{
    fs::create_directories(fs::path(path).parent_path());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    SetWriteTime(path, unixSeconds);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
