#pragma once
// A file's bytes read and written whole, for tests that compare files before and after.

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

} // namespace testing_support
