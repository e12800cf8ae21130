// The packed container: what zlib and the store read of each other's files, damaged zlib data, and
// hostile files that claim more than they hold, which fail at once without taking the memory they claim.

#include "store_support.h"

#include "core/store/ob_file.h"
#include "support/zero_deflate.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <zlib.h>
#include <gtest/gtest.h>

using namespace storetest;

namespace {

class StorePacking : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

// A zlib stream of `zeros` zero bytes (a multiple of kZeroBlock), cheap to make however many they are.
std::string zeroStream(std::uint64_t zeros)
{
    // Assembles the stream by hand instead of compressing: the two header bytes, one flushed block
    // per kZeroBlock zeros, an empty final block, then the checksum written most significant byte
    // first, as zlib requires.
    const std::string block = testing_support::FlushedZeroBlock();
    std::string stream("\x78\x01", 2);
    for (std::uint64_t done = 0; done < zeros; done += testing_support::kZeroBlock)
        stream += block;
    stream += testing_support::EmptyFinalBlock();
    // For n zero bytes, Adler-32 keeps its low half at 1 while its high half grows by 1 per byte
    // modulo 65521, hence (n % 65521) << 16 | 1. For n = 65536 that gives 0x000F0001.
    const std::uint32_t adler = static_cast<std::uint32_t>((zeros % 65521) << 16 | 1);
    for (int shift = 24; shift >= 0; shift -= 8)
        stream += static_cast<char>((adler >> shift) & 0xFF);
    return stream;
}

// Peak resident memory since the last reset, in bytes.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
// Reads VmHWM from /proc/self/status, a value in kB, and returns it in bytes; stoull stops at the
// unit after the number. resetPeakMemory writes 5 to clear_refs, which resets this high-water mark
// on Linux.
std::uint64_t peakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// Same three-part project as packedProject builds, left unsaved so tests can take both its token
// stream and its saved bytes.
std::unique_ptr<tzqlist> smallProject()
{
    auto list = std::make_unique<tzqlist>();
    list->FileVersion = "1.3";
    list->AttOb = std::make_unique<TAppAttob>();
    for (int i = 0; i < 3; ++i)
        list->AddOb(MakePart("part" + std::to_string(i), 40, true));
    return list;
}

} // namespace

TEST_F(StorePacking, StoreAndZlibReadEachOthersFiles)
{
    const auto project = smallProject();
    const std::string tokens = project->TokenStream(0);
    TMemoryStream written;
    project->SaveToStream(written, 0, false);
    const std::string& file = written.Bytes();
    // The saved file is a four-byte stated length followed by a zlib stream, so zlib can inflate
    // everything from offset 4 directly.
    EXPECT_EQ(file.substr(4, 2), "\x78\x01") << "fastest level";
    EXPECT_EQ(Inflate(file.substr(4)), tokens) << "zlib inflates the store's file";

    for (int level : {1, Z_DEFAULT_COMPRESSION}) { // 78 01 and 78 9C; other headers are not packed files
        tzqlist loaded;
        // The TLoadResult from LoadFromBytes serves as the condition here, as it does in the other
        // ASSERT_TRUE checks on it.
        ASSERT_TRUE(loaded.LoadFromBytes(Pack(tokens, level), false)) << level;
        EXPECT_EQ(loaded.TokenStream(0), tokens) << "level " << level;
    }
}

TEST_F(StorePacking, HeaderRecordCountIsEveryItemBelowTheList)
{
    const auto project = smallProject();
    const std::string tokens = project->TokenStream(0);
    std::int32_t count;
    // Three 15-byte slots precede the record count in the header; memcpy reads it without assuming
    // alignment.
    std::memcpy(&count, tokens.data() + 3 * 15, 4);
    EXPECT_EQ(count, project->GetMaxRecord());
    // Three parts, each with its 40 items plus one more record: 3 + 3 × 41 = 126.
    EXPECT_EQ(count, 3 + 3 * (40 + 1));
}

TEST_F(StorePacking, DamagedZlibDataFailTheRead)
{
    TMemoryStream written;
    smallProject()->SaveToStream(written, 0, false);
    const std::string good = written.Bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flippedChecksum = good;
    // Flips the lowest bit of the last byte, which belongs to the trailing checksum, so the data
    // inflate but fail the check.
    flippedChecksum.back() = static_cast<char>(flippedChecksum.back() ^ 0x01);
    std::string flippedData = good;
    flippedData[good.size() / 2] = static_cast<char>(flippedData[good.size() / 2] ^ 0x40);
    std::string shorter = good, longer = good;
    // Changing the first byte of the stated length by one either way gives a length that no longer
    // matches what the data inflate to.
    shorter[0] = static_cast<char>(shorter[0] - 1);
    longer[0] = static_cast<char>(longer[0] + 1);
    const Case cases[] = {
        {"a flipped checksum byte", flippedChecksum},
        {"no checksum", good.substr(0, good.size() - 4)},
        {"a flipped data byte", flippedData},
        {"a length one short of the data", shorter},
        {"a length one beyond the data", longer},
    };
    for (const Case& c : cases) {
        tzqlist list;
        const TLoadResult read = list.LoadFromBytes(c.bytes, false);
        EXPECT_FALSE(read.Loaded) << c.what << ": read as good";
        EXPECT_EQ(read.Kind, TStoreErrorKind::Decompression) << c.what;
        // rfind at position 0 tests for a prefix. Every decompression reason starts with this
        // text; the rest varies by cause.
        EXPECT_EQ(read.Reason.rfind("压缩数据无法解压：", 0), 0u) << c.what << ": " << read.Reason;
        EXPECT_EQ(list.Count(), 0) << c.what;
    }
}

TEST_F(StorePacking, HostileFilesFailAtOnceWithoutTakingWhatTheyClaim)
{
    // One item whose field table opens with BFieldName and then repeats empty-named type-1 fields,
    // never closed, until the stream reaches 2200 << 10 = 2252800 bytes.
    std::string emptyNames = Tokens().Header(0).Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
                                 .Slot("ychild").Int32(1).Slot("TGcOb").Slot("BFieldName").Bytes();
    while (emptyNames.size() < (std::size_t {2200} << 10))
        emptyNames += Tokens().Slot("").Int32(1).Bytes();
    struct Case {
        const char* what;
        std::string file;
        TStoreErrorKind kind;
    };
    // The zero streams stay small because each block stands for kZeroBlock zeros, yet their stated
    // lengths are 2147483647, 1073741824 and 209715200 bytes. The last claims twice the 104857600
    // the stream holds.
    const Case cases[] = {
        {"2 MB of zeros claiming 2 GB", WithLength(0x7FFFFFFF, zeroStream(std::uint64_t {2} << 30)),
         TStoreErrorKind::Decompression},
        {"100 kB claiming 1 GB", WithLength(1u << 30, zeroStream(std::uint64_t {100} << 20)),
         TStoreErrorKind::Decompression},
        {"100 kB claiming more than it can give", WithLength(200u << 20, zeroStream(std::uint64_t {100} << 20)),
         TStoreErrorKind::Decompression},
        {"2.2 MB of empty field names", emptyNames, TStoreErrorKind::ReadFailed},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WriteFile(folder.File("hostile"), c.file);
        tzqlist list;
        // Resetting and reading the mark right before the load makes the difference below count
        // only what this load took.
        resetPeakMemory();
        const std::uint64_t before = peakMemory();
        const auto start = std::chrono::steady_clock::now();
        const TLoadResult read = list.LoadFromFile(folder.File("hostile"), false);
        EXPECT_FALSE(read.Loaded) << c.what << ": read as good";
        EXPECT_EQ(read.Kind, c.kind) << c.what << ": " << read.Reason;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 1.0) << c.what;
        // A load may take at most 100 << 20 = 104857600 bytes above the mark, far less than any
        // claimed length.
        EXPECT_LT(peakMemory() - before, std::uint64_t {100} << 20) << c.what;
    }
}

TEST_F(StorePacking, PathsThatAreNoRegularFileAreRefusedAtOnce)
{
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A pipe, a character device and a folder: each must give FileError at once, and GetObFileKind
    // must still answer ofkUnpacked for each of them.
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder.Path()}) {
        tzqlist list;
        const TLoadResult read = list.LoadFromFile(path, false);
        EXPECT_FALSE(read.Loaded) << path << " read";
        EXPECT_EQ(read.Kind, TStoreErrorKind::FileError);
        EXPECT_EQ(read.Reason, path == folder.Path() ? "这是一个文件夹，不是文件。" : "这不是普通文件（可能是设备或管道）。");
        EXPECT_EQ(GetObFileKind(path), ofkUnpacked);
    }
}
