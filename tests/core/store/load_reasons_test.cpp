// Every way a load can fail, each with the reason the user is shown: Chinese, saying what was wrong.

#include "store_support.h"

#include "core/store/load_check.h"
#include "core/store/ob_file.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace storetest;

namespace {

class LoadReasons : public ::testing::Test {
protected:
    // Runs before each test of this fixture, so every load below finds the classes
    // RegisterTestClasses sets up.
    void SetUp() override { RegisterTestClasses(); }
};

// Builds a known-good packed file: a version "1.3" list with an attribute object and three parts
// of 40 items each, saved with SaveToStream. Its first four bytes are the stated length that
// WithLength replaces; the rest is the packed data.
std::string packedProject()
{
    tzqlist list;
    list.FileVersion = "1.3";
    list.AttOb = std::make_unique<TAppAttob>();
    for (int i = 0; i < 3; ++i)
        list.AddOb(MakePart("part" + std::to_string(i), 40, true));
    TMemoryStream written;
    list.SaveToStream(written, 0, false);
    return written.Bytes();
}

} // namespace

TEST_F(LoadReasons, EveryFailureTellsItsReasonInChinese)
{
    TempFolder folder;
    const std::string good = packedProject();
    std::string flipped = good;
    // XOR with 0x40 changes one bit of the middle byte, inside the packed data, so the stated
    // length and stream header stay valid and only decompression can notice.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    tzqlist locked;
    // A list with a password and no items. Loaded with no password given, it must be refused
    // rather than reported as damaged.
    locked.SetPassword("secret");
    TMemoryStream lockedFile;
    locked.SaveToStream(lockedFile, 0, false);

    struct Case {
        const char* what;
        std::function<std::string()> makeFile; // the path to load
        TStoreErrorKind kind;
        const char* reason;
        bool refused = false;
    };
    // Returns a maker that writes the bytes only when its case runs. Name and bytes are captured
    // by value so each maker keeps its own copy; the folder is captured by reference because it
    // outlives every case.
    const auto file = [&](const char* name, std::string bytes) {
        return [&folder, name, bytes] {
            WriteFile(folder.File(name), bytes);
            return folder.File(name);
        };
    };
    // Each file is made only when the loop reaches its case. The two stated lengths show in the
    // reasons as decimal numbers: 0x7FFFFFFF is 2147483647 and 100u << 20 is 104857600 bytes. Only
    // the locked file is expected with Refused set.
    const Case cases[] = {
        {"a missing file", [&] { return folder.File("none.qx"); }, TStoreErrorKind::Missing, "文件不存在。"},
        {"a folder", [&] { return folder.Path(); }, TStoreErrorKind::FileError, "这是一个文件夹，不是文件。"},
        {"a link to itself",
         [&] {
             ::symlink(folder.File("self.qx").c_str(), folder.File("self.qx").c_str());
             // A link naming itself can never be resolved, so following it must end in a file
             // error.
             return folder.File("self.qx");
         },
         TStoreErrorKind::FileError, "符号链接无法跟随：它指向自身，或链接层数过多。"},
        {"a pipe",
         [&] {
             ::mkfifo(folder.File("fifo").c_str(), 0600);
             return folder.File("fifo");
         },
         TStoreErrorKind::FileError, "这不是普通文件（可能是设备或管道）。"},
        {"a file beyond the largest the store reads",
         [&] {
             WriteFile(folder.File("huge.qx"), "");
             // Extends the empty file to one byte past MaxObFileBytes without writing any data, so
             // the size check alone must turn it away.
             std::filesystem::resize_file(folder.File("huge.qx"), MaxObFileBytes + 1);
             return folder.File("huge.qx");
         },
         TStoreErrorKind::FileError, "文件大于 512 MB，超出本程序能读取的大小。"},
        {"an empty file", file("empty.qx", ""), TStoreErrorKind::Rejected, "文件是空的（0 字节），没有任何数据。"},
        {"a packed file stating no length", file("nolength.qx", WithLength(0, std::string("\x78\x01\x03\x00", 4))),
         TStoreErrorKind::Rejected, "文件开头记录的数据长度无效，文件已损坏。"},
        {"a few bytes of text", file("text.qx", "not a project"), TStoreErrorKind::Rejected,
         "文件头不完整或无法识别：它不是本程序保存的文件，或已被截断。"},
        {"a header without a list block",
         file("nolist.qx", Tokens().Header(0).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("EndHead").Bytes()),
         TStoreErrorKind::Rejected, "文件的数据部分无法识别：文件已损坏或被截断。"},
        {"a protected file whose password was not given", file("locked.qx", lockedFile.Bytes()),
         TStoreErrorKind::Rejected, "没有通过密码验证。", true},
        {"a stated length beyond the largest stream", file("long.qx", WithLength(0x7FFFFFFF, good.substr(4))),
         TStoreErrorKind::Decompression,
         "压缩数据无法解压：文件声明的数据长度（2147483647 字节）超出本程序能读取的大小，文件已损坏。"},
        {"a stated length the data cannot give", file("short.qx", WithLength(100u << 20, good.substr(4))),
         TStoreErrorKind::Decompression,
         "压缩数据无法解压：文件声明的数据长度（104857600 字节）大于压缩数据所能给出的，文件已损坏或被截断。"},
        {"a damaged packed file", file("flipped.qx", flipped), TStoreErrorKind::Decompression,
         "压缩数据无法解压：数据已损坏，或解压后不是声明的长度，文件已损坏或被截断。"},
        {"a truncated packed file", file("cut.qx", good.substr(0, good.size() / 2)), TStoreErrorKind::Decompression,
         "压缩数据无法解压：数据已损坏，或解压后不是声明的长度，文件已损坏或被截断。"},
        {"an item with a damaged value",
         file("badvalue.qx", Tokens().Header(0).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("ychild")
                                 .Int32(1).Slot("TGcOb").Fields({{"Mc", 1}}).Int32(-1).Slot("EndHead").Bytes()),
         TStoreErrorKind::ReadFailed, "文件中的数据已损坏，读到中途出错。"},
    };
    ScriptedPasswordPort password; // answers as if cancelled
    // Each case gets a fresh list. Kind, exact reason and Refused are all compared, and c.what
    // names the case in any failure message.
    for (const Case& c : cases) {
        tzqlist list;
        const TLoadResult read = list.LoadFromFile(c.makeFile(), false);
        EXPECT_FALSE(read.Loaded) << c.what;
        EXPECT_EQ(read.Kind, c.kind) << c.what;
        EXPECT_EQ(read.Reason, c.reason) << c.what;
        EXPECT_EQ(read.Refused, c.refused) << c.what;
    }
}

// CheckListFile opens a password-protected file with no prompt at all. A normal LoadFromBytes of
// the same bytes asks once and, with the port answering as cancelled, loads nothing.
TEST_F(LoadReasons, ACheckWithoutPromptReadsAProtectedFileAndAsksNothing)
{
    tzqlist locked;
    locked.SetPassword("secret");
    locked.AddOb(MakePart("p", 2, true));
    TMemoryStream file;
    locked.SaveToStream(file, 0, false);
    ScriptedPasswordPort password;
    tzqlist checked;
    TempFolder folder;
    WriteFile(folder.File("locked.qx"), file.Bytes());
    const TLoadResult read = CheckListFile(checked, folder.File("locked.qx"));
    EXPECT_TRUE(read.Loaded) << read.Reason;
    // The one part added before saving is read back.
    EXPECT_EQ(checked.Count(), 1);
    EXPECT_EQ(password.Asked, 0);
    tzqlist opened;
    EXPECT_FALSE(opened.LoadFromBytes(file.Bytes(), false).Loaded);
    EXPECT_EQ(password.Asked, 1);
}
