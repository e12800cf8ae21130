// The supplementary-library editor and the supplementary-quota dialog on a sample library made in code.
#include "grab_windows.h"

#include "core/globals/global_var.h"
#include "core/model/gg_ob.h"
#include "core/model/nav_tree.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "libraries/add_bc_de_frm.h"
#include "libraries/bc_de_option_frm.h"
#include "libraries/bc_edit_dek_frm.h"
#include "support/fake_prompts.h"
#include "support/sample_dek.h"

#include <QDir>
#include <QLineEdit>

using cp936::gbk;

namespace {

// One prompt object shared by all three dialogs in this file.
testing_support::FakePrompts prompts;

TSectionList& SampleLibrary()
{
    static TSectionList library;
    // Built only on the first call; the library file and the add-quota dialog both use this same
    // library.
    if (library.Count() == 0) {
        using testing_support::AddSampleChapter;
        AddSampleChapter(library, "自动补充章节",
                         {{"B-1", "轻质隔墙板安装", "平方米"}, {"B-2", "外墙保温 聚苯板", "平方米"},
                          {"TJ1-23", "回填土 夯填（补充）", "立方米"}});
        AddSampleChapter(library, "装饰补充", {{"B-10", "硅藻泥墙面", "平方米"}, {"B-11", "木地板 实木", "平方米"}});
    }
    return library;
}

// A program folder of the grab tool's own with the supplementary library and its navigation tree.
void WriteSampleFiles()
{
    RegisterModelClasses();
    const std::string folder = QDir::tempPath().toStdString() + "/calcora-grab-bcdek/";
    QDir().mkpath(QString::fromStdString(folder + "定额库"));
    // Points the program folder at the temporary folder, so the editor finds the files written
    // under 定额库.
    SetAppPath(folder);
    // Both files share the stem 用户补充定额库, which is the name the editor is opened with below.
    SampleLibrary().SaveToFile(folder + "定额库/用户补充定额库.Dek", 0, false);
    TSecList nav;
    auto* top = new TSecNode();
    top->Mc = gbk("土建补充");
    top->BeginDeBh = "B-";
    top->SubList = std::make_unique<TSubList>();
    for (const char* name : {"隔墙", "保温"}) {
        auto* sub = new TSubNode();
        sub->Mc = gbk(name);
        top->SubList->AddOb(sub);
    }
    nav.AddOb(top);
    auto* decoration = new TSecNode();
    decoration->Mc = gbk("装饰补充");
    decoration->BeginDeBh = "B-1";
    nav.AddOb(decoration);
    nav.SaveToFile(folder + "定额库/用户补充定额库.idx", 0, false);
}

std::unique_ptr<QWidget> editBcDek()
{
    // The files are written again on every call, before the editor reads them.
    WriteSampleFiles();
    auto form = std::make_unique<TfrmBcEditDek>(prompts);
    form->Init(nullptr, gbk("用户补充定额库"));
    // Every node is expanded, so the whole navigation tree is visible.
    form->TvBcDe->expandAll();
    return form;
}

std::unique_ptr<QWidget> addBcDe()
{
    // Static because the dialog keeps its pointer; only the unit is set.
    static TGGOb item;
    item.DW = gbk("平方米");
    return std::make_unique<TfrmAddBcDek>("B-3", gbk("成品踢脚线"), &SampleLibrary(), &item, prompts);
}

std::unique_ptr<QWidget> bcDeOption()
{
    // Opened with a name and the range B-1 to B-9 already typed in.
    auto form = std::make_unique<TFrmBcDeOption>();
    form->EdtMc->setText(QString::fromUtf8("隔墙"));
    form->EdtBeginBh->setText(QStringLiteral("B-1"));
    form->EdtEndBH->setText(QStringLiteral("B-9"));
    return form;
}

const GrabWindowRegistration supplementaryWindows{
    {"edit-bc-dek", editBcDek},
    {"add-bc-de", addBcDe},
    {"bc-de-option", bcDeOption},
};

} // namespace
