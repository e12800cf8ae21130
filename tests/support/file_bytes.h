#pragma once
// A file's bytes read and written whole, for tests that compare files before and after, and bytes of no
// format.

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The same count of bytes that follow no format, on every run: neither "PK" nor a packed file's 78 01 at
// their start, so a reader takes them as they stand.
inline std::string RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    unsigned x = 12345;
    for (char& c : bytes)
        c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    if (!bytes.empty())
        bytes[0] = 'Q';
    return bytes;
}

} // namespace testing_support
