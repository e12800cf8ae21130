// The real plug-in module, loaded the way the program loads it, converting archives made in code into
// the host's project model.

#include "legacy_fixture_support.h"
#include "legacy_writer_support.h"
#include "modal_support.h"
#include "support/fake_prompts.h"
#include "temp_folder_support.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "platform/plugin_library.h"
#include "plugin/impora_exports.h"
#include "plugin/legacy/convert_project.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace impora {
namespace {

using cp936::gbk;
using testing::TempFolder;
using namespace testing::fixture;

// Everything of a project that the conversion writes, one line per object, for comparisons.
std::vector<std::string> describe(const TAppList& list)
{
    std::vector<std::string> out;
    std::ostringstream a;
    if (const TAppAttob* att = list.GetAttOb())
        a << att->XHK << ' ' << att->GGK << ' ' << att->JSK << ' ' << att->DWK << ' ' << att->BWK << ' ' << att->SLK
          << '|' << att->BZDW << '|' << att->BZR << '|' << att->JSDW << '|' << att->DYRQ << '|' << att->BZLB << '|'
          << att->Kua1B << att->Kua1E << att->Kua2B << att->Kua2E << att->MemB << att->MemE << '|' << att->HDR << '|'
          << att->DeFile << '|' << att->Mc;
    out.push_back(a.str());
    for (int p = 0; p < list.Count(); ++p) {
        const TPartOb* part = list.GetObject(p);
        if (!part) {
            out.push_back("not a part");
            continue;
        }
        const TGGList* items = part->GetGgList();
        out.push_back("part " + part->Mc + (items ? "" : " without items") + (part->GetHZList() ? " with totals" : ""));
        for (int i = 0; items && i < items->Count(); ++i) {
            const TGGOb* row = items->GetObject(i);
            std::ostringstream r;
            r << "  " << row->Part << '|' << row->Mc << '|' << row->DW << '|' << row->JG << '|' << row->DeLb << '|'
              << row->Jss << '|' << row->Memo;
            out.push_back(r.str());
        }
    }
    return out;
}

struct ModuleFixture : ::testing::Test {
    TempFolder dir;
    // Declared before every list the plug-in fills, so that they are freed before it is unloaded.
    platform::PluginLibrary module{IMPORA_MODULE};

    static void SetUpTestSuite() { RegisterModelClasses(); }

    std::string path(const std::string& utf8Name) const { return dir.path + "/" + utf8Name; }

    // One section "sec1" of a "土建2002定额库" library: the first layer with two components (one quota with a
    // single result), the second with one quota of two named results and a trailing note line.
    std::string archive(const std::string& utf8Name = "工程.vmk") const
    {
        auto sec = section("sec1", "土建2002定额库", {"一层", "二层"});
        const std::string idx = testing::Pack(testing::WriteLegacyList(*project(std::move(sec))));
        auto layers = listOf<TLayerClass>(
            layer(component("C1", quota("ZS1-2", 10, line("2*3"), line("+4=10", "备"))), component("C2")),
            layer(component("C3", quota("1-1", 15, line("墙:2*3=6", "墙:外墙"), line("柱：4+5=9"), line("备注")))));
        const std::string dat = testing::Pack(testing::WriteLegacyList(*layers));
        const std::string stem = std::filesystem::path(utf8Name).stem().string();
        testing::WriteZip(path(utf8Name), {{gbk(stem.c_str()) + ".idx", idx, false}, {"sec1.dat", dat, false}});
        return path(utf8Name);
    }

    static std::vector<std::string> expected()
    {
        return {gbk("1.2 2.2 14.1 1.7 1.3 2.5|某公司|张三|建设单位|37622|预算|{}[]**|||"),
                gbk("part 一层"),
                gbk("  |ZS1-2|砖墙|m3|10|装饰|2*3+4|备"),
                gbk("part 一层"),
                gbk("part 二层"),
                gbk("  汇总|1-1|砖墙|m3|15|土建||"),
                gbk("  |墙||0||2*3|外墙"),
                gbk("  |柱||0||4+5|")};
    }

    const char* convert(TAppList* list, const std::string& archivePath, const std::string& output,
                        ports::Prompts& prompts)
    {
        auto proc = reinterpret_cast<ImporaConvertWithoutDialogProc>(module.symbol(kImporaConvertWithoutDialog));
        if (!proc)
            throw std::runtime_error("the test entry is missing");
        return proc(list, archivePath.c_str(), output.c_str(), &prompts);
    }
};

TEST_F(ModuleFixture, IsBuiltIntoThePlugInsFolderWithItsExport)
{
    EXPECT_TRUE(std::string(IMPORA_MODULE).ends_with("/Calcora/Plug-Ins/libImpora.so")) << IMPORA_MODULE;
    ASSERT_TRUE(module.loaded()) << module.error();
    EXPECT_NE(module.symbol("ZqRunDLL"), nullptr);
    EXPECT_NE(module.symbol(kImporaConvertWithoutDialog), nullptr);
}

TEST_F(ModuleFixture, ConvertsIntoTheHostsProjectWhichTheStoreSavesAndReloads)
{
    testing_support::FakePrompts prompts;
    TAppList list;
    const std::string name = convert(&list, archive(), "", prompts);
    EXPECT_EQ(name, gbk("工程"));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(describe(list), expected());

    const std::string file = path("saved.qx");
    ASSERT_TRUE(list.SaveToFile(file, 0, false));
    TAppList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(file, false));
    EXPECT_EQ(describe(reloaded), describe(list));
    EXPECT_EQ(reloaded.FileVersion, "1.3");
}

} // namespace
} // namespace impora
