// The quota-library editor on a sample library made in code.
#include "grab_windows.h"

#include "core/globals/global_var.h"
#include "core/model/nav_tree.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "libraries/edit_dek_frm.h"
#include "support/fake_prompts.h"
#include "support/sample_dek.h"

#include <QDir>
#include <QTabWidget>

using cp936::gbk;

namespace {

// A sample library and its navigation tree in a folder of the grab tool's own.
std::string WriteSampleLibrary()
{
    RegisterModelClasses();
    const std::string folder = QDir::tempPath().toStdString() + "/calcora-grab-dek";
    QDir().mkpath(QString::fromStdString(folder));
    const std::string file = folder + "/土建2002定额库.Dek";
    TSectionList library;
    using testing_support::AddSampleChapter;
    AddSampleChapter(library, "土石方工程",
                     {{"1-1", "人工挖土方 一、二类土", "立方米"}, {"1-2", "人工挖土方 三类土", "立方米"},
                      {"1-3", "人工挖沟槽", "立方米"}, {"1-23", "回填土 夯填", "立方米"}});
    AddSampleChapter(library, "砌筑工程",
                     {{"4-1", "砖基础", "立方米"}, {"4-2", "一砖墙", "立方米"}, {"4-10", "砌块墙", "立方米"}});
    AddSampleChapter(library, "混凝土及钢筋混凝土工程", {{"5-1", "混凝土垫层", "立方米"}, {"5-12", "现浇矩形柱", "立方米"}});
    AddSampleChapter(library, "屋面及防水工程", {});
    library.SaveToFile(file, 0, false);

    TSecList nav;
    auto* top = new TSecNode();
    top->Mc = gbk("建筑工程");
    top->BeginDeBh = "1-";
    top->SubList = std::make_unique<TSubList>();
    auto* sub = new TSubNode();
    sub->Mc = gbk("砌筑");
    sub->BeginDeBh = "4-";
    top->SubList->AddOb(sub);
    nav.AddOb(top);
    nav.SaveToFile(folder + "/土建2002定额库.idx", 0, false);
    return file;
}

std::unique_ptr<QWidget> editDek(bool navigationTab)
{
    static testing_support::FakePrompts prompts;
    auto form = std::make_unique<TfrmEditDek>(prompts);
    form->Init(WriteSampleLibrary(), nullptr);
    if (!navigationTab)
        form->pcMain->setCurrentIndex(0);
    form->resize(1000, 560);
    return form;
}

const GrabWindowRegistration registration{
    {"edit-dek", [] { return editDek(false); }},
    {"edit-dek-navigation", [] { return editDek(true); }},
};

} // namespace
