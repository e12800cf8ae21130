// Files made to hurt: huge values in the settings, a character palette of hundreds of thousands of tabs, group
// files too large or full of lines that are no names, a library merge of hundreds of thousands of chapters.
// Each is read in a child process under a 512 MB address-space limit, with inputs sized so that code quadratic
// in them would run past the test's time limit; each is refused or clamped, and no file is written over. The
// time each takes is printed (the Release build reads every one well within a second).
#include "libraries/logic/dek_groups.h"
#include "libraries/logic/dek_wh.h"

#include "core/globals/screen_units.h"
#include "core/model/dek_merge.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "ground/display_settings.h"
#include "support/address_limit.h"
#include "support/fake_prompts.h"
#include "support/file_bytes.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using cp936::gbk;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

constexpr int kPalettes = 300000;   // sections of ConstChar.ini
constexpr int kKeys = 300000;       // keys of one section
constexpr int kGroupNames = 110000; // names of a group file past 1 MiB
constexpr int kChapters = 300000;   // chapters of a merged library

std::string Expect(bool ok, const std::string& what) { return ok ? std::string() : what + "; "; }

std::string SettingsFile() { return AppPath + gbk("系统设置.ini"); }
std::string GroupFile() { return dekgroups::LibraryFolder() + "组.lst"; }

std::string ManyPalettes()
{
    std::string text;
    for (int i = 0; i < kPalettes; ++i) {
        const std::string n = std::to_string(i);
        text.append("[").append(n).append("]\r\nChar=").append(n).append(",b\r\n");
    }
    return text;
}

std::string ManyKeys()
{
    std::string text = "[s]\r\n";
    for (int i = 0; i < kKeys; ++i) {
        const std::string n = std::to_string(i);
        text.append("k").append(n).append("=").append(n).append("\r\n");
    }
    return text;
}

std::string ManyNames()
{
    std::string text;
    const std::string name = gbk("土建定额库");
    for (int i = 0; i < kGroupNames; ++i)
        text.append(name).append(std::to_string(i)).append("\r\n");
    return text;
}

TSectionOb* Chapter(const std::string& name, const std::string& number)
{
    auto* chapter = new TSectionOb();
    chapter->SectionMC = name;
    chapter->DeList = std::make_unique<TDEList>();
    auto* quota = new TDEOb();
    quota->DEBH = number;
    chapter->DeList->AddOb(quota);
    return chapter;
}

struct HostileCase {
    const char* name;
    // The files (UTF-8 paths) and their bytes.
    std::function<std::map<std::string, std::string>()> files;
    // Reads them as the program does; "" when what came out is right.
    std::function<std::string()> read;
    // The files keep their bytes (a case that edits checks what it wrote itself).
    bool kept = true;
};

class HostileFiles : public testing_support::ProgramFolder {
protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        std::filesystem::create_directories(dekgroups::LibraryFolder());
    }
};

TEST_F(HostileFiles, AreRefusedOrClampedUnderAnAddressLimitAndNothingIsWrittenOver)
{
    // The libraries of the merge are made here; the child merges them.
    auto into = std::make_unique<TSectionList>(), from = std::make_unique<TSectionList>();
    for (int i = 0; i < kChapters; ++i) {
        const std::string name = std::to_string(i);
        if (i % 2 == 0)
            into->AddOb(Chapter(name, "1"));
        from->AddOb(Chapter(name, i % 4 == 0 ? "1" : "2"));
    }
    const HostileCase cases[] = {
        {"系统设置.ini: a column a hundred thousand metres wide and other values no grid shows",
         [] {
             return std::map<std::string, std::string>{
                 {SettingsFile(), gbk("[打印方案]\r\n默认方案=A4\r\n[A4]\r\nNumCol=1000000\r\nCalcCol=-3\r\n"
                                      "DefClr=$7FFFFFFF\r\nResFormat=%999.18f\r\nAutoSaveTime=2147483647\r\n")}};
         },
         [] {
             const mainwin::DisplaySettings s = mainwin::ReadDisplaySettings(SettingsFile(), 96);
             return Expect(s.NumColWidth == CmToPixels(1.2, 96), "NumCol not the default") +
                    Expect(s.CalcColWidth == CmToPixels(11.0, 96), "CalcCol not the default") +
                    Expect(s.DefClr == 0, "DefClr not the default") +
                    Expect(s.ResFormat == "%0.2f", "ResFormat not the default") +
                    Expect(s.AutoSaveTime == 15, "AutoSaveTime not the default");
         }},
        {"ConstChar.ini of 300 000 sections",
         [] { return std::map<std::string, std::string>{{AppPath + "ConstChar.ini", ManyPalettes()}}; },
         [] {
             TIniFile ini(AppPath + "ConstChar.ini");
             const std::vector<std::string> sections = ini.ReadSections();
             const std::string last = std::to_string(kPalettes - 1);
             return Expect(sections.size() == kPalettes, "sections missing") +
                    Expect(ini.ReadString(last, "Char", "") == last + ",b", "the last tab's characters");
         }},
        {"an INI section of 300 000 keys read with its values",
         [] { return std::map<std::string, std::string>{{AppPath + "keys.ini", ManyKeys()}}; },
         [] {
             TIniFile ini(AppPath + "keys.ini");
             const std::vector<std::string> values = ini.ReadSectionValues("s");
             const std::string last = std::to_string(kKeys - 1);
             return Expect(values.size() == kKeys && values.back() == std::string("k").append(last).append("=").append(last),
                           "keys missing");
         }},
        {"an INI file of 30 million line ends",
         [] { return std::map<std::string, std::string>{{AppPath + "ConstChar.ini", std::string(30000000, '\n')}}; },
         [] {
             TIniFile ini(AppPath + "ConstChar.ini");
             return Expect(ini.ReadSections().empty() && !ini.ReadError().empty(), "read") +
                    Expect(!ini.WriteString("a", "b", "c"), "written");
         }},
        {"a group file of 110 000 names, past 1 MiB",
         [] { return std::map<std::string, std::string>{{GroupFile(), ManyNames()}}; },
         [] {
             testing_support::FakePrompts prompts;
             TDekWh wh(prompts);
             wh.FormCreate();
             prompts.inputAnswers = {gbk("新库")};
             wh.btnAddDekClick();
             return Expect(prompts.messages.size() == 1, "not reported") +
                    Expect(wh.Libraries().empty() && !wh.CanChangeGroup(), "read in part");
         }},
        {"a group file whose lines are mostly no names",
         [] {
             return std::map<std::string, std::string>{
                 {GroupFile(), std::string("\tx\r\n..\r\n\xFF\r\n") + gbk("甲\r\n\r\n")}};
         },
         [] {
             testing_support::FakePrompts prompts;
             TDekWh wh(prompts);
             wh.FormCreate();
             const std::string before = ReadBytes(GroupFile());
             prompts.inputAnswers = {gbk("乙")};
             wh.btnAddDekClick();
             return Expect(ReadBytes(GroupFile()) == before + gbk("乙\r\n"), "lines lost");
         },
         false},
        {"a merge of 300 000 chapters into a library holding half of them",
         [] { return std::map<std::string, std::string>{}; },
         [&] {
             MergeDek(*into, *from);
             int quotas = 0;
             for (int i = 0; i < into->Count(); ++i)
                 quotas += into->GetObject(i)->DeList->Count();
             // Half the chapters are new; of the other half, every second one gains a quota.
             return Expect(into->Count() == kChapters && quotas == kChapters + kChapters / 4, "merged wrongly");
         }},
    };
    for (const HostileCase& c : cases) {
        const std::map<std::string, std::string> files = c.files();
        for (const auto& [path, bytes] : files)
            WriteBytes(path, bytes);
        const auto start = std::chrono::steady_clock::now();
        const std::string failure = testing_support::RunWithAddressLimit(testing_support::kHostileAddressLimit, c.read);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        std::printf("hostile file: %s: %lld ms\n", c.name, static_cast<long long>(ms));
        EXPECT_EQ(failure, "") << c.name;
        for (const auto& [path, bytes] : files)
            EXPECT_TRUE(!c.kept || ReadBytes(path) == bytes) << c.name << ": " << path << " written over";
        for (const auto& [path, bytes] : files)
            std::filesystem::remove(path);
    }
}

} // namespace
