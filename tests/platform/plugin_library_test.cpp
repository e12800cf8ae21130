/*
 * Tests PluginLibrary and RunZqRunDLL against stub shared libraries in CALCORA_STUB_DIR: one with
 * the export, one without it, and one whose export throws. Each test loads a library, checks its
 * Status, then runs the export and checks the PluginRun result, name or error. A missing export
 * unloads the library, and a thrown exception ends the call as Failed with its message.
 */
#include "platform/plugin_library.h"

#include <gtest/gtest.h>

using platform::PluginLibrary;
using platform::PluginRun;

namespace {
std::string stub(const char* kind) { return std::string(CALCORA_STUB_DIR) + "/libplugin_stub_" + kind + ".so"; }
// A fixed non-null address cast to TAppList*; the tests only pass it on to RunZqRunDLL.
TAppList* someList() { return reinterpret_cast<TAppList*>(0x1000); }
} // namespace

TEST(PluginLibrary, RunsTheExportAndCopiesItsText)
{
    int owner = 0;
    PluginLibrary lib(stub("with_export"));
    ASSERT_EQ(lib.status(), PluginLibrary::Status::Loaded) << lib.error();
    const PluginRun run = platform::RunZqRunDLL(lib, &owner, someList());
    EXPECT_EQ(run.result, PluginRun::Result::Done);
    lib.close(); // the copy must not point into the unloaded library
    EXPECT_EQ(run.name, "\xBE\xC9\xB9\xA4\xB3\xCC");
}

TEST(PluginLibrary, AMissingExportUnloadsTheLibrary)
{
    PluginLibrary lib(stub("without_export"));
    ASSERT_TRUE(lib.loaded()) << lib.error();
    // The library is loaded and resolves other symbols, so the unload checked below comes from
    // RunZqRunDLL not finding its export.
    EXPECT_NE(lib.symbol("SomethingElse"), nullptr);
    EXPECT_EQ(platform::RunZqRunDLL(lib, nullptr, someList()).result, PluginRun::Result::ExportMissing);
    EXPECT_FALSE(lib.loaded());
}

TEST(PluginLibrary, AnExceptionInThePluginEndsTheCallAsFailed)
{
    PluginLibrary lib(stub("throwing"));
    ASSERT_TRUE(lib.loaded()) << lib.error();
    const PluginRun run = platform::RunZqRunDLL(lib, nullptr, someList());
    EXPECT_EQ(run.result, PluginRun::Result::Failed);
    EXPECT_EQ(run.error, "stub failure");
}

TEST(PluginLibrary, MissingAndBrokenFilesAreToldApart)
{
    EXPECT_EQ(PluginLibrary(stub("nonexistent")).status(), PluginLibrary::Status::FileMissing);
    EXPECT_EQ(PluginLibrary(CALCORA_STUB_DIR).status(), PluginLibrary::Status::FileMissing) << "a folder is no library";
    // A short text file that has a library's name exists but cannot be loaded, so it must give
    // LoadFailed, not FileMissing.
    const std::string notElf = std::string(CALCORA_STUB_DIR) + "/not_a_library.so";
    FILE* f = std::fopen(notElf.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("text", f);
    std::fclose(f);
    PluginLibrary broken(notElf);
    EXPECT_EQ(broken.status(), PluginLibrary::Status::LoadFailed);
    EXPECT_FALSE(broken.error().empty());
    // A library that never loaded answers ExportMissing, even with a null owner and list.
    EXPECT_EQ(platform::RunZqRunDLL(broken, nullptr, nullptr).result, PluginRun::Result::ExportMissing);
}
