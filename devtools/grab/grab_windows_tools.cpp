/*
 * Registers three tool windows over one shared sample project: the import-from-another-project
 * dialog, the gg-jss-xd wizard and the totals wizard. The project is built once, on first use, and
 * every factory reuses it. The import entry first saves the project to a temporary file, then
 * loads that file into its dialog. Each factory then drives its window by calls or clicks into the
 * state it is shown in.
 */
#include "grab_windows.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "tools/gg_jss_xd_frm.h"
#include "tools/inport_other_frm.h"
#include "tools/total_frm.h"
#include "treeview/check_tree_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using cp936::gbk;

namespace {

testing_support::FakePrompts& toolsPrompts()
{
    static testing_support::FakePrompts prompts;
    return prompts;
}

// Two parts of a few items each; the second holds a summary head with its details.
TAppList& sampleProject()
{
    static TAppList project;
    if (project.Count() > 0)
        return project;
    RegisterModelClasses();
    const struct {
        const char* part;
        std::initializer_list<std::pair<const char*, const char*>> items; // name, location
    } parts[] = {
        {"土石方工程", {{"1-1|人工挖土方", ""}, {"1-5|回填土", ""}, {"1-9|余土外运", ""}}},
        {"砌筑工程", {{"3-2|砖基础", ""}, {"墙体汇总", "汇总"}, {"外墙", ""}, {"内墙", ""}, {"3-8|砖砌台阶", ""}}},
    };
    // Each item gets the running value, which rises by 7: 12.5, 19.5 and 26.5 in the first part,
    // then 33.5 onward in the second.
    double result = 12.5;
    for (const auto& p : parts) {
        auto* part = new TPartOb;
        part->Mc = gbk(p.part);
        part->GGList = std::make_unique<TGGList>();
        for (const auto& [name, location] : p.items) {
            auto* item = new TGGOb;
            item->Mc = gbk(name);
            item->Part = gbk(location);
            // Only an item with a location, here 墙体汇总, gets an empty expression; every other item
            // gets 2×3.5.
            item->Jss = *location ? std::string() : gbk("２×３．５");
            item->JG = result;
            item->DW = "100m";
            result += 7;
            part->GGList->AddOb(item);
        }
        part->GGList->DoRefGGType();
        project.AddOb(part);
    }
    return project;
}

const GrabWindowRegistration toolsWindows{
    {"inport-other",
     [] {
         const std::string file = QDir::tempPath().toStdString() + "/calcora-grab-sample.qx";
         // Saved before the dialog exists, so LoadProjectFile can read the sample back from disk.
         sampleProject().SaveToFile(file, 0, false);
         auto dialog = std::make_unique<TInportOtherFrm>(nullptr, toolsPrompts());
         dialog->setWindowTitle(QString::fromUtf8("从其它工程导入"));
         dialog->LoadProjectFile(file);
         TCheckTreeView& tree = *dialog->tvGc;
         // The node numbers are those the check tree assigns once the file is loaded, so the load
         // must come first.
         tree.Expand(tree.GetNodeFromIndex(5), true);
         tree.SetChecked(tree.GetNodeFromIndex(1), true);
         tree.SetChecked(tree.GetNodeFromIndex(7), true);
         return dialog;
     }},
    {"gg-jss-xd",
     [] {
         TAppList& project = sampleProject();
         // The wizard starts on the first part and its first item.
         TPartOb* part = project.GetObject(0);
         auto wizard = std::make_unique<TfrmGGJssXD>(nullptr, toolsPrompts(), project, part, part->GGList->GetObject(0));
         // The steps run in the wizard's own order: pick the scope, go to the next page, then set
         // that page's choices.
         wizard->rbPartGGlist->click();
         wizard->btnNext->click();
         wizard->cbModifyGG->setCurrentIndex(3);
         wizard->rbReplace->click();
         wizard->cbModifyJss->setChecked(true);
         return wizard;
     }},
    {"total-part",
     [] {
         auto wizard = std::make_unique<TfrmTotal>(nullptr, toolsPrompts(), sampleProject());
         // The tree is filled only after construction, once the project has been handed over.
         wizard->FillTree();
         return wizard;
     }},
};

} // namespace
