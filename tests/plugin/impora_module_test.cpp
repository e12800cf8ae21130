// The real plug-in module, loaded the way the program loads it, converting archives made in code into
// the host's project model.

#include "plugin/legacy/legacy_fixture_support.h"
#include "plugin/legacy/legacy_writer_support.h"
#include "modal_support.h"
#include "support/fake_prompts.h"
#include "support/temp_folder.h"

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
using testing_support::TempFolder;
using namespace testing::fixture;

// Everything of a project that the conversion writes, one line per object, for comparisons.
std::vector<std::string> describe(const TAppList& list)
{
    // describe flattens a project to strings: the first line is always the attribute object's
    // fields, then one line per part and one indented line per item row.
    std::vector<std::string> out;
    std::ostringstream a;
    if (const TAppAttob* att = list.GetAttOb())
        a << att->XHK << ' ' << att->GGK << ' ' << att->JSK << ' ' << att->DWK << ' ' << att->BWK << ' ' << att->SLK
          << '|' << att->BZDW << '|' << att->BZR << '|' << att->JSDW << '|' << att->DYRQ << '|' << att->BZLB << '|'
          << att->Kua1B << att->Kua1E << att->Kua2B << att->Kua2E << att->MemB << att->MemE << '|' << att->HDR << '|'
          << att->DeFile << '|' << att->Mc;
    // The attribute line is pushed even without an attribute object, so it stays first as an empty
    // string and the part lines keep their positions.
    out.push_back(a.str());
    for (int p = 0; p < list.Count(); ++p) {
        const TPartOb* part = list.GetObject(p);
        // An object that is not a part is recorded in place rather than skipped, so a wrong class
        // shows up as a difference in the comparison.
        if (!part) {
            out.push_back("not a part");
            continue;
        }
        const TGGList* items = part->GetGgList();
        // The part line also records whether it lacks an item list or has a totals list, so a
        // structural difference changes the comparison even when the rows match.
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

    // The model classes are registered once for the suite, before any test fills, saves or reloads
    // a list.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    std::string path(const std::string& utf8Name) const { return dir.path + "/" + utf8Name; }

    // One section "sec1" of a "土建2002定额库" library: the first layer with two components (one quota with a
    // single result), the second with one quota of two named results and a trailing note line.
    std::string archive(const std::string& utf8Name = "工程.vmk") const
    {
        // The archive zips an index, named after the archive's stem in GBK, holding the packed
        // project list, and "sec1.dat" holding the packed layers. For example, "工程.vmk" gives the
        // entries "<gbk 工程>.idx" and "sec1.dat".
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
        // Each component becomes a part named after its layer, so layer one gives two parts. In
        // the first quota, the lines "2*3" and "+4=10" join into "2*3+4". The quota with named
        // results gives a summary row, then one row per name with its expression and note.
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
        // The test entry is looked up by name at run time; a missing symbol throws, so the test
        // fails instead of calling through a null pointer.
        auto proc = reinterpret_cast<ImporaConvertWithoutDialogProc>(module.symbol(kImporaConvertWithoutDialog));
        if (!proc)
            throw std::runtime_error("the test entry is missing");
        // A null list selects standalone use, where the module saves the project to the output
        // path itself.
        return proc(list, archivePath.c_str(), output.c_str(), &prompts);
    }
};

TEST_F(ModuleFixture, IsBuiltIntoThePlugInsFolderWithItsExport)
{
    EXPECT_TRUE(std::string(IMPORA_MODULE).ends_with("/Calcora/Plug-Ins/libImpora.so")) << IMPORA_MODULE;
    ASSERT_TRUE(module.loaded()) << module.error();
    // Both the host's entry point and the dialog-free test entry must be exported by the built
    // module.
    EXPECT_NE(module.symbol("ZqRunDLL"), nullptr);
    EXPECT_NE(module.symbol(kImporaConvertWithoutDialog), nullptr);
}

TEST_F(ModuleFixture, ConvertsIntoTheHostsProjectWhichTheStoreSavesAndReloads)
{
    testing_support::FakePrompts prompts;
    TAppList list;
    // The returned C string is copied into a std::string at once, before the next call into the
    // module.
    const std::string name = convert(&list, archive(), "", prompts);
    EXPECT_EQ(name, gbk("工程"));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(describe(list), expected());

    const std::string file = path("saved.qx");
    ASSERT_TRUE(list.SaveToFile(file, 0, false));
    TAppList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(file, false));
    EXPECT_EQ(describe(reloaded), describe(list));
    // The reloaded file must report version "1.3" after being saved with SaveToFile(file, 0,
    // false).
    EXPECT_EQ(reloaded.FileVersion, "1.3");
}

TEST_F(ModuleFixture, AMissingArchiveIsToldWithThePlugInsCaptionAndConvertsNothing)
{
    testing_support::FakePrompts prompts;
    TAppList list;
    const std::string name = convert(&list, path("无此文件.vmk"), "", prompts);
    // The result name still comes from the path, even though the archive could not be opened.
    EXPECT_EQ(name, gbk("无此文件"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    const testing_support::RecordedMessage& m = prompts.messages[0];
    EXPECT_EQ(m.text, gbk("您所选择的衡筹本2002的文件不存在！请重新选择！"));
    EXPECT_EQ(m.caption, gbk("禾岚提示！"));
    EXPECT_EQ(m.icon, ports::MsgIcon::None);
    EXPECT_EQ(m.buttons, ports::MsgButtons::OK);
    EXPECT_EQ(list.Count(), 0);
    // Besides adding no parts, the conversion leaves the attribute object unset.
    EXPECT_EQ(list.AttOb, nullptr);
}

TEST_F(ModuleFixture, StandaloneUseSavesTheConvertedProjectItself)
{
    testing_support::FakePrompts prompts;
    const std::string output = path("新工程.qx");
    EXPECT_EQ(std::string(convert(nullptr, archive(), output, prompts)), gbk("工程"));
    EXPECT_TRUE(prompts.messages.empty());
    TAppList reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(output, false));
    EXPECT_EQ(describe(reloaded), expected());
}

TEST_F(ModuleFixture, StandaloneUseWithoutAnOutputFolderDoesNothingAndAFailedSaveIsTold)
{
    const std::string source = archive();
    testing_support::FakePrompts prompts;
    // A missing output folder and an empty output path both end silently, and the folder listing
    // proves that nothing besides the archive was written.
    convert(nullptr, source, path("无此文件夹/新工程.qx"), prompts);
    convert(nullptr, source, "", prompts);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(TempFolder::List(dir.path), std::vector<std::string>{"工程.vmk"});

    // A folder where the file should go: nothing can replace it.
    std::filesystem::create_directory(path("占用.qx"));
    // A directory at the output path makes the save fail: exactly one message is shown and the
    // directory is left in place.
    convert(nullptr, source, path("占用.qx"), prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, cp936::fromUtf8Lossy(kSaveFailedText));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示！"));
    EXPECT_TRUE(std::filesystem::is_directory(path("占用.qx")));
}

TEST(ImporaResultName, IsTheArchiveFieldsFileNameWithoutFolderAndExtension)
{
    const struct {
        const char* field;
        const char* name;
    } cases[] = {{"", ""}, {"/a/b/工程.vmk", "工程"}, {"工程", "工程"}, {"/a/b.c/d", "d"},
                 {"/a/x.tar.vmk", "x.tar"}, {"/a/.vmk", ""}, {"/a/b/", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveResultName(c.field), gbk(c.name)) << c.field;
    // A character that code page 936 cannot encode turns the whole name into "?".
    EXPECT_EQ(ArchiveResultName("/a/\xF0\x9F\x98\x80.vmk"), "?") << "outside the code page";
}

// The dialog as the host shows it, driven through its controls.
struct DialogFixture : ModuleFixture {
    // ZqRunDLL with act run on the dialog once it is shown; the result copied at once, as the host does.
    std::string run(TAppList* list, std::function<void(QWidget*)> act)
    {
        auto proc = reinterpret_cast<platform::ZqRunDLLProc>(module.symbol(platform::kZqRunDLL));
        if (!proc)
            throw std::runtime_error("the export is missing");
        // act is registered before the call, because ZqRunDLL blocks in the modal dialog until act
        // closes it.
        testing::OnNextModal(std::move(act));
        return proc(nullptr, list);
    }

    static QLineEdit* field(QWidget* form, const char* name)
    {
        QWidget* edit = form->findChild<QWidget*>(QString::fromLatin1(name));
        // The named object is a container, and the QLineEdit inside it is the one that holds the
        // text.
        return edit ? edit->findChild<QLineEdit*>() : nullptr;
    }

    static void click(QWidget* form, const char* name)
    {
        if (auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name)))
            button->click();
        else
            ADD_FAILURE() << "no button " << name;
    }

    static QStringList labels(QWidget* form)
    {
        QStringList texts;
        // Only visible labels count, and sorting them makes the result independent of widget
        // order. This lets a test tell the host form from the standalone one by whether the output
        // label shows.
        for (const QLabel* label : form->findChildren<QLabel*>())
            if (!label->isHidden())
                texts << label->text();
        texts.sort();
        return texts;
    }
};

TEST_F(DialogFixture, ConvertsTheChosenArchiveIntoTheHostsProject)
{
    const std::string source = archive();
    TAppList list;
    const std::string name = run(&list, [&](QWidget* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("衡筹2002到新版计算式数据格式转换"));
        EXPECT_EQ(form->size(), QSize(509, 133));
        EXPECT_EQ(labels(form), QStringList{QStringLiteral("衡筹2002文件：")}) << "no output field for the host";
        auto* cont = form->findChild<QPushButton*>(QStringLiteral("bbtnCont"));
        ASSERT_NE(cont, nullptr);
        EXPECT_EQ(cont->text(), QStringLiteral("开始转换"));
        EXPECT_TRUE(cont->isDefault());
        ASSERT_NE(field(form, "edtFile02"), nullptr);
        field(form, "edtFile02")->setText(QString::fromStdString(source));
        // Clicking the default button runs the conversion into the host's list before the dialog
        // returns.
        cont->click();
    });
    EXPECT_EQ(name, gbk("工程"));
    EXPECT_EQ(describe(list), expected());
}

TEST_F(DialogFixture, ExitingStillReturnsTheFieldsNameAndConvertsNothing)
{
    const std::string source = archive();
    TAppList list;
    const std::string name = run(&list, [&](QWidget* form) {
        ASSERT_NE(field(form, "edtFile02"), nullptr);
        field(form, "edtFile02")->setText(QString::fromStdString(source));
        // Exit still returns the name taken from the file field, but adds nothing to the list.
        click(form, "bbtnExit");
    });
    EXPECT_EQ(name, gbk("工程"));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DialogFixture, StandaloneShowsTheOutputFieldAndTellsOfAMissingArchiveInAMessageBox)
{
    QString caption, text;
    const std::string name = run(nullptr, [&](QWidget* form) {
        EXPECT_EQ(labels(form), (QStringList{QStringLiteral("衡筹2002文件："), QStringLiteral("要生成的计算式文件：")}));
        ASSERT_NE(field(form, "edtFile04"), nullptr);
        field(form, "edtFile02")->setText(QString::fromStdString(path("无此文件.vmk")));
        field(form, "edtFile04")->setText(QString::fromStdString(path("新工程.qx")));
        // A second hook, parented to the form, catches the message box that the continue click
        // opens, records its caption and text, and closes it so the dialog can return.
        testing::OnNextModal(
            [&](QWidget* box) {
                caption = box->windowTitle();
                if (auto* message = qobject_cast<QMessageBox*>(box))
                    text = message->text();
                box->close();
            },
            form);
        click(form, "bbtnCont");
    });
    EXPECT_EQ(name, gbk("无此文件"));
    EXPECT_EQ(caption, QStringLiteral("禾岚提示！"));
    EXPECT_EQ(text, QStringLiteral("您所选择的衡筹本2002的文件不存在！请重新选择！"));
    // After a missing archive, the standalone path must not create the output file.
    EXPECT_FALSE(std::filesystem::exists(path("新工程.qx")));
}

} // namespace
} // namespace impora
