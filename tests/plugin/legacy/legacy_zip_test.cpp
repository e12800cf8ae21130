/*
 * Tests the legacy archive helpers. Entry names are flattened to base names, and extraction writes
 * only into the target folder. Lookup folds the case of ASCII letters, and damaged, oversized or
 * non-regular archives are refused. Extraction folders remove themselves with their contents.
 * Archives are built in code with the writer support helpers and checked through TempFolder
 * listings and readFile.
 */
#include "legacy_writer_support.h"
#include "support/temp_folder.h"

#include "plugin/legacy/extraction_folder.h"
#include "plugin/legacy/legacy_import.h"
#include "plugin/legacy/legacy_model.h"
#include "plugin/legacy/legacy_zip.h"

#include "core/text/cp936.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <iterator>

namespace impora {
namespace {

using testing_support::TempFolder;
using testing::ZipEntry;

std::string readFile(const std::string& path)
{
    // Reads the whole file as bytes; a missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LegacyZip, EntryNamesAreFlattenedToBaseNamesThatStayInTheFolder)
{
    struct Case {
        std::string raw;
        bool utf8;
        std::optional<std::string> expected;
    };
    // Each case pairs a raw name and its encoding flag with the expected base name. The
    // expectation is nullopt where no file is to be made: a directory, dot names and the empty
    // name.
    const Case cases[] = {
        {"proj.idx", false, "proj.idx"},
        {"a/b/c.dat", false, "c.dat"},
        {"..\\..\\x.idx", false, "x.idx"},
        {"../../../etc/evil", false, "evil"},
        {"/abs/path.dat", false, "path.dat"},
        {"dir/", false, std::nullopt},
        {"..", false, std::nullopt},
        {"sub/.", false, std::nullopt},
        {"", false, std::nullopt},
        {cp936::gbk("工程.idx"), false, "工程.idx"},
        // "乗" is 81 5C: its trail byte is no "\".
        {cp936::gbk("乗.dat"), false, "乗.dat"},
        {"目录/工程.dat", true, "工程.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlattenEntryName(c.raw, c.utf8), c.expected) << c.raw;
}

TEST(LegacyZip, ExtractsCodePage936AndUtf8NamesFlatIntoTheFolderOnly)
{
    TempFolder dir;
    const std::string archive = dir.path + "/a.vmk";
    const std::string target = dir.path + "/out";
    std::filesystem::create_directory(target);
    // The fields are name, data and the UTF-8 flag. The entries mix GBK and UTF-8 names, climbing
    // and absolute paths, a duplicate base name and a directory.
    testing::WriteZip(archive, {
        {cp936::gbk("工程.idx"), "index", false},
        {"sub/" + cp936::gbk("乗.dat"), "trail", false},
        {"目录/第一节.DAT", "utf8", true},
        {"../../escape.txt", "up", false},
        {"/tmp/absolute.txt", "abs", false},
        {"a/same.dat", "first", false},
        {"b/same.dat", "second", false},
        {"folder/", "", false},
    });
    ASSERT_TRUE(UnZipFile(archive, target));
    // List sorts the names byte-wise. The directory entry made no file, and the two same.dat
    // entries left one.
    EXPECT_EQ(TempFolder::List(target),
              (std::vector<std::string>{"absolute.txt", "escape.txt", "same.dat", "乗.dat", "工程.idx", "第一节.DAT"}));
    // The parent holds only the archive and the target, so no entry landed outside the target.
    EXPECT_EQ(TempFolder::List(dir.path), (std::vector<std::string>{"a.vmk", "out"})) << "nothing escaped";
    EXPECT_EQ(readFile(target + "/工程.idx"), "index");
    EXPECT_EQ(readFile(target + "/same.dat"), "second") << "a later entry replaces an earlier one";

    // The lookup finds the UTF-8 name when its extension is in another case, and a shorter name
    // does not match it.
    const auto found = FindFileNoCase(target, "第一节.dat");
    ASSERT_TRUE(found);
    EXPECT_EQ(readFile(*found), "utf8");
    EXPECT_FALSE(FindFileNoCase(target, "第一.dat"));
}

TEST(LegacyZip, LookupPrefersTheExactSpellingAndFoldsOnlyAsciiLetters)
{
    TempFolder dir;
    // The two files differ only in letter case, so the exact spelling must decide between them.
    testing::WriteFile(dir.path + "/Sec.DAT", "upper");
    testing::WriteFile(dir.path + "/sec.dat", "lower");
    testing::WriteFile(dir.path + "/中a.idx", "x");
    EXPECT_EQ(readFile(*FindFileNoCase(dir.path, "sec.dat")), "lower");
    EXPECT_EQ(readFile(*FindFileNoCase(dir.path, "Sec.DAT")), "upper");
    // Neither file has this spelling, so a case-folded match is enough.
    EXPECT_TRUE(FindFileNoCase(dir.path, "SEC.Dat"));
    EXPECT_TRUE(FindFileNoCase(dir.path, "中A.IDX")) << "a letter after a multi-byte character folds too";
    // A folder that does not exist gives no result rather than an error.
    EXPECT_FALSE(FindFileNoCase(dir.path + "/missing", "sec.dat"));
}

TEST(LegacyZip, UnreadableArchivesAndDamagedEntriesFail)
{
    TempFolder dir;
    const std::string garbage = dir.path + "/g.vmk";
    // Starts with a local header signature but is no archive.
    testing::WriteFile(garbage, "PK\x03\x04 not really a zip file");
    EXPECT_FALSE(UnZipFile(garbage, dir.path));
    EXPECT_FALSE(UnZipFile(dir.path + "/missing.vmk", dir.path));

    const std::string damaged = dir.path + "/d.vmk";
    // The fourth field stores the entry uncompressed, so its bytes appear verbatim in the file and
    // can be found and altered.
    testing::WriteZip(damaged, {{"x.dat", "0123456789abcdef", false, true}});
    std::string bytes = readFile(damaged);
    const std::size_t data = bytes.find("0123456789");
    ASSERT_NE(data, std::string::npos);
    bytes[data] = 'X'; // the checksum no longer matches
    testing::WriteFile(damaged, bytes);
    const std::string out = dir.path + "/out";
    std::filesystem::create_directory(out);
    EXPECT_FALSE(UnZipFile(damaged, out));
}

TEST(LegacyZip, AnEntryBeyondTheCapIsRefusedWithoutWritingIt)
{
    TempFolder dir;
    const std::string archive = dir.path + "/big.vmk";
    // 1 GiB of zeros, built from repeated deflate blocks without being held in memory.
    testing::WriteZeroZip(archive, "zeros.dat", std::uint64_t {1} << 30);
    // The archive stays under 2 MiB although it declares 1 GiB.
    ASSERT_LT(std::filesystem::file_size(archive), std::uintmax_t {2} << 20);
    const std::string out = dir.path + "/out";
    std::filesystem::create_directory(out);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(UnZipFile(archive, out));
    // The one-second bound checks that the refusal comes before a gigabyte is inflated.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_TRUE(TempFolder::List(out).empty()) << "nothing written";

    // Within the cap the same kind of entry extracts whole.
    testing::WriteZeroZip(archive, "zeros.dat", std::uint64_t {4} << 20);
    ASSERT_TRUE(UnZipFile(archive, out));
    // A 4 MiB entry extracts whole, so the cap lies between 4 MiB and 1 GiB.
    EXPECT_EQ(std::filesystem::file_size(out + "/zeros.dat"), std::uintmax_t {4} << 20);
}

TEST(LegacyZip, AnArchivePathThatIsNoRegularFileIsRefusedAtOnce)
{
    TempFolder dir;
    const std::string fifo = dir.path + "/fifo.vmk";
    // Reading a named pipe waits for a writer, and /dev/zero never ends, so every entry point
    // tested here must refuse both paths at once.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        EXPECT_FALSE(UnZipFile(path, dir.path)) << path;
        const ImportOutcome outcome = ImportLegacyArchive(path, dir.path);
        EXPECT_EQ(outcome.Status, ImportStatus::UnreadableArchive) << path;
        EXPECT_EQ(outcome.Message, kUnreadableArchiveText);
        // The legacy tree loader must refuse these paths as well.
        TGcClass tree;
        EXPECT_FALSE(tree.LoadFromFile(path)) << path;
    }
}

TEST(LegacyZip, AnExtractionFolderIsNewEmptyAndGoesAwayWithEverythingInIt)
{
    TempFolder dir;
    const std::string parent = dir.path + "/Temp";
    std::string first;
    {
        // Create makes a new folder under parent, and the handle removes it when the handle goes
        // out of scope.
        auto folder = ExtractionFolder::Create(parent);
        ASSERT_TRUE(folder);
        first = folder->path();
        EXPECT_TRUE(TempFolder::List(first).empty());
        // A file left inside must not keep the folder from going away.
        testing::WriteFile(first + "/left.dat", "x");
        auto second = ExtractionFolder::Create(parent);
        ASSERT_TRUE(second);
        EXPECT_NE(second->path(), first);
        EXPECT_TRUE(TempFolder::List(second->path()).empty());
    }
    // Both folders are gone once their handles end, the first together with its file, and the
    // parent is left empty.
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(TempFolder::List(parent).empty());
}

} // namespace
} // namespace impora
