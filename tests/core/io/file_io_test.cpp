// Reading whole files: paths that are no regular file are refused at once with a reason, and a size cap
// is kept before anything is read.

#include "core/io/file_io.h"
#include "core/text/ini_file.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

class Folder {
public:
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "file_io_XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

} // namespace

TEST(FileIo, PathsThatAreNoRegularFileAreRefusedAtOnceWithAReason)
{
    Folder folder;
    const std::string fifo = folder.path + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder.path}) {
        std::string why;
        EXPECT_FALSE(ReadWholeFile(path, 1 << 20, &why)) << path;
        EXPECT_EQ(why, "\"" + path + "\" is not a regular file");
        EXPECT_EQ(OpenRegularFile(path), -1) << path;

        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("a", "b", "default"), "default") << path;
        EXPECT_EQ(ini.ReadError(), why);
        EXPECT_FALSE(ini.WriteString("a", "b", "c")) << "an unreadable file is never replaced";
    }
}

TEST(FileIo, FilesBeyondTheCapAreRefusedBeforeTheyAreRead)
{
    Folder folder;
    const std::string big = folder.path + "/big";
    { std::ofstream(big) << "0123456789"; }
    std::string why;
    EXPECT_FALSE(ReadWholeFile(big, 9, &why));
    EXPECT_EQ(why, "\"" + big + "\" is larger than 9 bytes");
    EXPECT_EQ(ReadWholeFile(big, 10), "0123456789");

    // A sparse terabyte would take long to read; its size alone refuses it.
    ASSERT_EQ(::truncate(big.c_str(), off_t {1} << 40), 0);
    EXPECT_FALSE(ReadWholeFile(big, 1 << 20));
}
