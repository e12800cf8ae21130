/*
 * Tests TDefun's helpers for quota codes: telling codes with a dash, splitting a code into the
 * library it names and the number inside it, finding that library's file below a program folder,
 * and GetDeByCode, which reads a quota out of such a file. The DeByCode fixture writes small
 * one-chapter library files into a temporary program folder and points the app path at it, so
 * lookups read real files. TearDown resets the globals so no test sees another's folder.
 */
#include "core/billdb/de_fun.h"
#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "qd_fixture_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using cp936::gbk;

TEST(DeFun, IsDashCode)
{
    // An empty code holds no dash, so it is not a dash code.
    EXPECT_FALSE(TDefun::IsDashCode(""));
    EXPECT_FALSE(TDefun::IsDashCode("10101"));
    EXPECT_TRUE(TDefun::IsDashCode("-"));
    EXPECT_TRUE(TDefun::IsDashCode("TJ1-1"));
}

TEST(DeFun, NumberNamesItsLibrary)
{
    struct Case {
        const char* code;
        const char* library; // nullptr: no library
        const char* number;
    };
    // Letter prefixes match without case ("tj", "jZ") and the number is the text after them, even
    // when it starts with the dash ("YB-7" gives "-7"); codes of digits alone name a library by
    // their first digit ("2A" too), while "60101", an unknown prefix, a lone "-", a lone letter
    // and "" name none.
    const Case cases[] = {
        {"TJ1-1", "土建2002定额库", "1-1"},
        {"tj1-1", "土建2002定额库", "1-1"},
        {"jZ2-3", "建筑1998定额库", "2-3"},
        {"YL1-1", "园林2002定额库", "1-1"},
        {"ZS1-1", "装饰2002定额库", "1-1"},
        {"XS1-1", "修缮2002定额库", "1-1"},
        {"SZ1-1", "市政2002定额库", "1-1"},
        {"YB-7", "用户补充定额库", "-7"},
        {"AZ1-1", "安装2002定额库", "1-1"},
        {"10101", "土建2005定额库", "10101"},
        {"2A", "装饰2005定额库", "2A"},
        {"30101", "安装2005定额库", "30101"},
        {"40101", "市政2005定额库", "40101"},
        {"50101", "园林2005定额库", "50101"},
        {"1-1-1", nullptr, nullptr},
        {"60101", nullptr, nullptr},
        {"QQ1-1", nullptr, nullptr},
        {"-", nullptr, nullptr},
        {"T", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto ref = TDefun::DeLibraryOf(c.code);
        if (!c.library) {
            EXPECT_FALSE(ref);
            continue;
        }
        // ASSERT ends this test at once, so ref is never dereferenced when empty.
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->LibraryName, gbk(c.library));
        EXPECT_EQ(ref->Number, c.number);
    }
}

TEST(DeFun, FindsTheLibraryFileWhateverTheCaseOfItsExtension)
{
    TTempAppFolder app;
    // Nothing has been written yet, so there is no library folder and the result is "".
    EXPECT_EQ(TDefun::DeLibraryFile(app.Path(), gbk("土建2002定额库")), "") << "no library folder";
    app.WriteFile("定额库/土建2002定额库.dek", "x");
    app.WriteFile("定额库/安装2005定额库.Dek", "x");
    // Writing a file inside makes a directory that carries a library's file name.
    app.WriteFile("定额库/市政2005定额库.Dek/inner", "a folder is no library");
    // The returned path keeps the extension's case as it is on disk.
    EXPECT_EQ(TDefun::DeLibraryFile(app.Path(), gbk("土建2002定额库")), app.Path() + "定额库/土建2002定额库.dek");
    EXPECT_EQ(TDefun::DeLibraryFile(app.Path(), gbk("安装2005定额库")), app.Path() + "定额库/安装2005定额库.Dek");
    // The directory named like a library is not taken as its file.
    EXPECT_EQ(TDefun::DeLibraryFile(app.Path(), gbk("市政2005定额库")), "");
    EXPECT_EQ(TDefun::DeLibraryFile(app.Path(), gbk("园林2005定额库")), "");
}

namespace {

// A library file of one chapter holding the given numbers (each named after its number).
void WriteLibrary(const TTempAppFolder& app, const char* name, std::initializer_list<const char*> numbers)
{
    TSectionList library;
    auto* chapter = new TSectionOb();
    chapter->SectionMC = gbk("第一章");
    // The chapter's quota list must exist before quotas can be added to it.
    chapter->DeList = std::make_unique<TDEList>();
    for (const char* number : numbers) {
        auto* quota = new TDEOb();
        quota->DEBH = number;
        quota->DEMC = std::string("name ") + number;
        quota->DW = "m3";
        // Every quota gets the same type, so the lookup test can tell whether GetDeByCode kept it
        // or replaced it.
        quota->DELB = gbk("旧类");
        chapter->DeList->AddOb(quota);
    }
    library.AddOb(chapter);
    std::filesystem::create_directories(app.Path() + "定额库");
    // Saved with the capitalised ".Dek" extension, which DeLibraryFile finds whatever its case; an
    // ASSERT here leaves only this helper, not the test.
    ASSERT_TRUE(library.SaveToFile(app.Path() + "定额库/" + name + ".Dek", 0, false));
}

class DeByCode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GetDeByCode takes only a code, so the app path must point at this folder before the
        // libraries below are looked up.
        RegisterModelClasses();
        SetAppPath(app.Path());
        WriteLibrary(app, "土建2002定额库", {"1-1", "1-2"});
        WriteLibrary(app, "土建2005定额库", {"10101"});
        WriteLibrary(app, "用户补充定额库", {"1-1"});
    }
    void TearDown() override { ResetGlobals(); }
    TTempAppFolder app;
};

} // namespace

TEST_F(DeByCode, NumberIsLookedUpInTheLibraryItNames)
{
    struct Case {
        const char* code;
        const char* found; // DEBH of the copy, nullptr: nothing
        const char* type;  // DELB of the copy
    };
    // "TJ" codes and digit codes get the type replaced, the supplementary library keeps it;
    // "TJ9-9" names an existing library without that number, and "ZS1-1" names a library with no
    // file.
    const Case cases[] = {
        {"TJ1-1", "1-1", "土建"}, {"tj1-2", "1-2", "土建"}, {"10101", "10101", "土建"},
        {"YB1-1", "1-1", "旧类"}, // a supplementary library keeps the quota's type
        {"1-1-1", nullptr, nullptr}, {"60101", nullptr, nullptr}, {"TJ9-9", nullptr, nullptr},
        {"ZS1-1", nullptr, nullptr}, // no such library file
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // GetDeByCode hands back a new quota that the test owns, so unique_ptr frees it.
        std::unique_ptr<TDEOb> quota(TDefun::GetDeByCode(c.code));
        if (!c.found) {
            EXPECT_EQ(quota, nullptr);
            continue;
        }
        ASSERT_NE(quota, nullptr);
        EXPECT_EQ(quota->DEBH, c.found);
        // The "name " prefix shows the copy came from the quota written in SetUp.
        EXPECT_EQ(quota->DEMC, std::string("name ") + c.found);
        EXPECT_EQ(quota->DELB, gbk(c.type));
    }
}
