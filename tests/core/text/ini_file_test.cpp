/*
 * Tests TIniFile, which reads and edits a settings file of code page 936 text, and TIniDocument,
 * the in-memory text behind it. Each test writes exact bytes with put, acts through TIniFile, then
 * compares the file's bytes with content(), so line ends, spelling and the order of untouched
 * lines are all checked. The cases cover lookup rules (case-insensitive names, first match wins,
 * quotes trimmed), typed reads that fall back to defaults, creating a missing file, seeing edits
 * made by others, refusing text that would not read back, damaged input, and saves that keep
 * permissions.
 */
#include "core/io/file_io.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using cp936::gbk;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder and a file named in Chinese. put overwrites the file in
// binary; content reads at most 1 GiB and returns "<unreadable>" on failure.
class IniFileTest : public ::testing::Test {
protected:

    void put(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string content() const { return ReadWholeFile(path_, 1u << 30).value_or("<unreadable>"); }

    testing_support::TempFolder temp_{"calcora-ini"};
    // Members initialise in declaration order, so temp_ must come first, then folder_, then path_.
    fs::path folder_ = temp_.path;
    std::string path_ = (folder_ / "系统设置.ini").string();
};

} // namespace

TEST_F(IniFileTest, WriteChangesOneLineAndKeepsEverythingElse)
{
    // The file spells the section and key in lowercase while the write uses "Desz" and "ISZTDE":
    // matching ignores ASCII case, and the file's own spelling is kept.
    const std::string before = gbk("; 界面设置\r\n[desz]\r\nisztde=0\r\n\r\n[打印方案]\r\n默认方案=A4\r\n");
    put(before);
    TIniFile ini(path_);
    ASSERT_TRUE(ini.WriteBool("Desz", "ISZTDE", true));
    EXPECT_EQ(content(), gbk("; 界面设置\r\n[desz]\r\nisztde=1\r\n\r\n[打印方案]\r\n默认方案=A4\r\n"))
        << "the file's spelling of section and key stays";
    ASSERT_TRUE(ini.WriteBool("Desz", "tip", false));
    EXPECT_EQ(content(), gbk("; 界面设置\r\n[desz]\r\nisztde=1\r\ntip=0\r\n\r\n[打印方案]\r\n默认方案=A4\r\n"))
        << "a new key goes to the end of its section, before the blank line";
    // A new section is appended after the file's last line, with no blank line added before it.
    ASSERT_TRUE(ini.WriteString(gbk("常用单位"), gbk("单位"), gbk("米,吨,")));
    EXPECT_EQ(content(), gbk("; 界面设置\r\n[desz]\r\nisztde=1\r\ntip=0\r\n\r\n[打印方案]\r\n默认方案=A4\r\n"
                             "[常用单位]\r\n单位=米,吨,\r\n"));
    EXPECT_EQ(ini.ReadString(gbk("打印方案"), gbk("默认方案"), ""), "A4");
    EXPECT_TRUE(ini.ReadBool("DESZ", "isztde", false));
    EXPECT_EQ(ini.ReadString(gbk("常用单位"), gbk("单位"), ""), gbk("米,吨,"));
}

TEST_F(IniFileTest, ReadsWithTheLookupRulesOfTheSettingsFiles)
{
    // The lines are a key before any section, a section name padded with spaces, quoted values, an
    // unmatched quote, a comment, a line without '=', a key repeated in another case, an empty
    // value, and a second section of the same name.
    put("top=ignored\n"
        "[ Scheme ]\n"
        "  Name  =  spaced value  \n"
        "quoted=\"a,b\"\n"
        "single='x'\n"
        "half=\"open\n"
        "; comment=not a key\n"
        "no equals sign\n"
        "dup=first\n"
        "DUP=second\n"
        "empty=\n"
        "[scheme]\n"
        "other=hidden by the first section\n"
        "[Second]\r\n"
        "k=v");
    TIniFile ini(path_);
    // Spaces around names and values are trimmed. A matched pair of double or single quotes is
    // removed, while an unmatched quote stays.
    EXPECT_EQ(ini.ReadString("SCHEME", "name", "d"), "spaced value");
    EXPECT_EQ(ini.ReadString("scheme", "quoted", "d"), "a,b");
    EXPECT_EQ(ini.ReadString("scheme", "single", "d"), "x");
    EXPECT_EQ(ini.ReadString("scheme", "half", "d"), "\"open");
    EXPECT_EQ(ini.ReadString("scheme", "; comment", "d"), "d");
    // Of "dup" and "DUP" the first wins, and the second [scheme] section is never searched.
    EXPECT_EQ(ini.ReadString("scheme", "dup", "d"), "first");
    EXPECT_EQ(ini.ReadString("scheme", "empty", "d"), "");
    EXPECT_EQ(ini.ReadString("scheme", "other", "d"), "d");
    EXPECT_EQ(ini.ReadString("", "top", "d"), "d") << "lines before the first section belong to none";
    EXPECT_EQ(ini.ReadString("second", "k", "d"), "v");
    EXPECT_EQ(ini.ReadString("missing", "k", "d"), "d");

    // ReadSections lists each name once, spelled as first seen. ReadSection gives only the first
    // section's keys and leaves out the duplicate DUP.
    EXPECT_EQ(ini.ReadSections(), (Strings{"Scheme", "Second"}));
    EXPECT_EQ(ini.ReadSection("scheme"), (Strings{"Name", "quoted", "single", "half", "dup", "empty"}));
    EXPECT_EQ(ini.ReadSectionValues("second"), (Strings{"k=v"}));
    EXPECT_TRUE(ini.ValueExists("Scheme", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Scheme", "other"));
}

TEST_F(IniFileTest, TypedValuesFallBackToTheirDefaults)
{
    put("[v]\nint=12\nhex=0x1F\ndollar=$10\nneg=-3\nbad=12abc\nreal=1.5\nbig=99999999999\n"
        "t=1\nf=0\ntwo=2\nword=true\ncomma=1,5\nexp=2E3\n");
    TIniFile ini(path_);
    // ReadInteger takes the 0x and $ prefixes as hex, so $10 gives 16. Trailing letters, a decimal
    // point or a value too large all give the default.
    EXPECT_EQ(ini.ReadInteger("v", "int", 7), 12);
    EXPECT_EQ(ini.ReadInteger("v", "hex", 7), 31);
    EXPECT_EQ(ini.ReadInteger("v", "dollar", 7), 16);
    EXPECT_EQ(ini.ReadInteger("v", "neg", 7), -3);
    EXPECT_EQ(ini.ReadInteger("v", "bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("v", "real", 7), 7);
    EXPECT_EQ(ini.ReadInteger("v", "big", 7), 7);
    EXPECT_EQ(ini.ReadInteger("v", "missing", 7), 7);
    EXPECT_TRUE(ini.ReadBool("v", "t", false));
    EXPECT_FALSE(ini.ReadBool("v", "f", true));
    // Any non-zero integer reads as true, as "2" shows. A word is malformed, so whichever default
    // is passed comes back.
    EXPECT_TRUE(ini.ReadBool("v", "two", false));
    EXPECT_FALSE(ini.ReadBool("v", "word", false)) << "a word is malformed: the default";
    EXPECT_TRUE(ini.ReadBool("v", "word", true));
    // ReadFloat accepts an exponent but not a comma as the decimal separator.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("v", "real", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("v", "exp", 0), 2000);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("v", "comma", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("v", "missing", 9), 9);

    ASSERT_TRUE(ini.WriteFloat("v", "w", 11.0));
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet it reads back as "0.3", and 11.0 as "11": the
    // written text is the short form, not full precision.
    ASSERT_TRUE(ini.WriteFloat("v", "x", 0.1 + 0.2));
    ASSERT_TRUE(ini.WriteInteger("v", "i", -42));
    EXPECT_EQ(ini.ReadString("v", "w", ""), "11");
    EXPECT_EQ(ini.ReadString("v", "x", ""), "0.3");
    EXPECT_EQ(ini.ReadInteger("v", "i", 0), -42);
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    // Reads and a delete on a missing file return defaults or false and do not create it. The
    // first write creates it with CRLF line ends.
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("a", "k", "d"), "d");
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_FALSE(ini.SectionExists("a"));
    EXPECT_FALSE(ini.DeleteKey("a", "k"));
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_TRUE(ini.WriteString("a", "k", "v"));
    EXPECT_EQ(content(), "[a]\r\nk=v\r\n");

    // A path in a folder that does not exist makes the write fail.
    TIniFile nowhere((folder_ / "missing" / "x.ini").string());
    EXPECT_FALSE(nowhere.WriteString("a", "k", "v"));
}

// Two instances share one file: each read reflects the file's current content, including a write
// by the other instance and an edit made with put, and a write keeps the other's earlier change.
TEST_F(IniFileTest, SeesChangesMadeByOthersAndLosesNone)
{
    put("[a]\nk=1\n");
    TIniFile first(path_);
    TIniFile second(path_);
    EXPECT_EQ(first.ReadString("a", "k", ""), "1");
    ASSERT_TRUE(second.WriteString("a", "k", "2"));
    EXPECT_EQ(first.ReadString("a", "k", ""), "2");
    ASSERT_TRUE(first.WriteString("b", "x", "y"));
    EXPECT_EQ(content(), "[a]\nk=2\n[b]\nx=y\n") << "LF files stay LF";
    put("[a]\nk=edited outside\n");
    EXPECT_EQ(second.ReadString("a", "k", ""), "edited outside");
}

TEST_F(IniFileTest, ErasesSectionsAndDeletesKeys)
{
    // The file holds sections repeated in different case and a section with no keys.
    put("[a]\nk=1\nj=2\n[B]\nx=1\n[A]\nk=3\n[empty]\n");
    TIniFile ini(path_);
    EXPECT_FALSE(ini.SectionExists("empty")) << "a section without keys does not count";
    EXPECT_TRUE(ini.SectionExists("b"));
    // Only the first section named "a" loses k; the later [A] keeps k=3.
    ASSERT_TRUE(ini.DeleteKey("A", "K"));
    EXPECT_EQ(content(), "[a]\nj=2\n[B]\nx=1\n[A]\nk=3\n[empty]\n");
    // Every section named "a", whatever its case, goes together with its lines.
    ASSERT_TRUE(ini.EraseSection("a"));
    EXPECT_EQ(content(), "[B]\nx=1\n[empty]\n") << "every section of that name goes";
    EXPECT_FALSE(ini.EraseSection("a"));
    EXPECT_FALSE(ini.DeleteKey("b", "nothing"));
    EXPECT_EQ(ini.ReadSections(), (Strings{"B", "empty"}));
}

TEST_F(IniFileTest, RefusesTextsThatWouldNotReadBack)
{
    put("[a]\nk=1\n");
    TIniFile ini(path_);
    // Each refused text would change the file's structure on read: a line break in a value, a CR
    // in a section name, '=' in a key, a blank key, or a key starting with ';' or '['. The file
    // stays byte-identical.
    EXPECT_FALSE(ini.WriteString("a", "k", "x\n[b]\ny=1"));
    EXPECT_FALSE(ini.WriteString("a\r", "k", "x"));
    EXPECT_FALSE(ini.WriteString("a", "k=j", "x"));
    EXPECT_FALSE(ini.WriteString("a", " ", "x"));
    EXPECT_FALSE(ini.WriteString("a", ";k", "x"));
    EXPECT_FALSE(ini.WriteString("a", "[k", "x"));
    EXPECT_FALSE(ini.WriteString("b\xB7", "k", "x")) << "a lone lead byte would swallow the closing bracket";
    EXPECT_EQ(content(), "[a]\nk=1\n");
}

TEST_F(IniFileTest, SurvivesDamagedText)
{
    // The file mixes CRLF and LF, has NUL bytes inside a key and a value, a 1 MiB line, brackets
    // that are trail bytes of double-byte characters, and a last line with no line end.
    std::string damaged = "[a]\r\nk=1\n";
    damaged += std::string("n\0ul=v\0x\n", 9);
    damaged += "long=" + std::string(1 << 20, 'x') + "\n";
    damaged += "[\x81]\nlead=1\n";     // "]" is the trail byte of a character: no section header
    damaged += "[\x81\x5D]]\nz=1\n";    // the last "]" of its own closes the name
    damaged += "tail=\xB0";             // no line end, a lead byte alone at the end
    put(damaged);
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("a", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("a", std::string("n\0ul", 4), ""), std::string("v\0x", 3));
    EXPECT_EQ(ini.ReadString("a", "long", "").size(), 1u << 20);
    EXPECT_EQ(ini.ReadString("a", "lead", ""), "1") << "still in section a";
    EXPECT_EQ(ini.ReadString("\x81\x5D]", "tail", ""), "\xB0");
    EXPECT_EQ(ini.ReadSections(), (Strings{"a", "\x81\x5D]"}));
    ASSERT_TRUE(ini.WriteString("\x81\x5D]", "new", "1"));
    // Because the file's last line has no end, a CRLF is written first. The new line also ends in
    // CRLF, the ending of the file's first line.
    EXPECT_EQ(content(), damaged + "\r\nnew=1\r\n") << "new lines end as the file's first line does";
}

TEST_F(IniFileTest, SavesAtomicallyAndKeepsPermissions)
{
    put("[a]\nk=1\n");
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    TIniFile ini(path_);
    // Each of the five writes replaces the file. Afterwards the mode must still be 0640, and the
    // target must be the only entry in the folder.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(ini.WriteInteger("a", "k", i));
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST_F(IniFileTest, LeavesAReadOnlyFileAlone)
{
    put("[a]\nk=4\n");
    TIniFile ini(path_);
    // The mode changes after the instance is built, so the read-only state is found at write time.
    // The failed write leaves k at 4.
    ASSERT_EQ(::chmod(path_.c_str(), 0440), 0);
    EXPECT_FALSE(ini.WriteInteger("a", "k", 9));
    EXPECT_EQ(ini.ReadInteger("a", "k", -1), 4);
}

// Edits that insert or remove lines must keep later lookups correct. Each step below checks a
// lookup after an insert, a delete or an erase.
TEST(IniDocumentIndex, LookupsFollowEveryEditThatMovesLines)
{
    TIniDocument d("[a]\r\nx=1\r\n[b]\r\ny=2\r\nY=dup\r\n[A]\r\nz=3\r\n");
    EXPECT_EQ(d.Value("B", "Y"), "2"); // the index is built here
    EXPECT_EQ(d.Value("a", "z"), std::nullopt) << "a second section of the name is not seen";

    ASSERT_TRUE(d.SetValue("a", "new", "5")); // a line inserted before [b]
    EXPECT_EQ(d.Value("b", "y"), "2");
    EXPECT_EQ(d.Value("a", "NEW"), "5");
    EXPECT_EQ(d.Keys("b"), (Strings{"y"}));

    // Once y is deleted, the later Y=dup becomes the first match.
    ASSERT_TRUE(d.DeleteKey("b", "y")); // the second key of the name comes to light
    EXPECT_EQ(d.Value("b", "y"), "dup");

    ASSERT_TRUE(d.EraseSection("A")); // both sections of the name go
    EXPECT_EQ(d.Sections(), (Strings{"b"}));
    EXPECT_EQ(d.Value("a", "x"), std::nullopt);
    // Both "a" sections are gone, and [b] keeps its remaining line with the file's spelling.
    EXPECT_EQ(d.Text(), "[b]\r\nY=dup\r\n");
    ASSERT_TRUE(d.SetValue("c", "k", "v"));
    EXPECT_EQ(d.Sections(), (Strings{"b", "c"}));
    EXPECT_EQ(d.Value("C", "K"), "v");
}
