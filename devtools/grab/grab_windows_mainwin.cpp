/*
 * Builds the program's main windows for the grab tool over one temporary program folder holding
 * sample projects, backups and library group files. Windows showing the ledger refill the global
 * GcList with four sample entries and delete it when that window is destroyed. The main window
 * also gets a Session that lives until the window goes.
 */
#include "grab_windows.h"

#include "core/text/cp936.h"
#include "platform/fonts.h"
#include "platform/grid_find_dialog.h"
#include "platform/string_grid.h"
#include "support/fake_prompts.h"
#include "core/globals/global_var.h"
#include "core/model/gc_list.h"
#include "core/model/register_model_classes.h"
#include "workspace/ledger/gc_tz_frm.h"
#include "workspace/mainwin/about_box.h"
#include "workspace/mainwin/main_frm.h"
#include "ground/project_files.h"
#include "ground/session.h"
#include "workspace/projectdlg/new_gc_frm.h"
#include "workspace/projectdlg/password_frm.h"
#include "workspace/restore/project_file_recover_frm.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include <QScrollBar>

using cp936::gbk;

namespace {

testing_support::FakePrompts& mainwinPrompts()
{
    // One FakePrompts shared by every window in this file.
    static testing_support::FakePrompts prompts;
    return prompts;
}

// A program folder with a few projects and backups, so that the windows show what a user sees.
void sampleProgramFolder()
{
    // Built once per run; later calls return at once, so every window sees the same folder and
    // files.
    static bool made = false;
    if (made)
        return;
    made = true;
    RegisterModelClasses();
    // Removed again when the program ends.
    static QTemporaryDir folder(QDir::tempPath() + "/calcora-grab-XXXXXX");
    const std::string root = folder.path().toStdString();
    SetAppPath(root);
    std::filesystem::create_directories(root + "/工程文件/备份");
    std::filesystem::create_directories(root + "/定额库");
    // Empty group files: the groups exist but name no library.
    std::ofstream(root + "/定额库/2005定额库.lst") << "";
    std::ofstream(root + "/定额库/2010定额库.lst") << "";
    const char* names[] = {"综合楼土建工程", "幼儿园装饰工程", "道路改造（一期）", "Warehouse-B"};
    // Backups name.bak, name.bak1, name.bak2 and name.bak3 (no suffix for i = 0), sized 1500,
    // 3000, 4500 and 6000 bytes, so each differs.
    for (int i = 0; i < 4; ++i)
        std::ofstream(root + "/工程文件/备份/" + names[i] + ".bak" + (i ? std::to_string(i) : "")) << std::string(1500u * (i + 1), 'x');
    // One more backup file lying directly in the project folder rather than in its backup folder.
    std::ofstream(root + "/工程文件/综合楼土建工程(碎片).Bak") << "fragment";
}

// The main window loads its own ledger at start; the sample entries go in afterwards.
void fillSampleLedger()
{
    const char* names[] = {"综合楼土建工程", "幼儿园装饰工程", "道路改造（一期）", "Warehouse-B"};
    // Creates the global list when nothing made it yet. FreeAllOb then empties it, so the four
    // entries replace whatever was loaded.
    if (!GcList)
        GcList = new TGcList;
    GcList->FreeAllOb();
    for (int i = 0; i < 4; ++i) {
        auto* entry = new TGcOb;
        entry->Mc = gbk(names[i]);
        // Creation dates one apart, so each entry differs.
        entry->CreDate = 45300.5 + i;
        GcList->AddOb(entry);
    }
}

// The sample ledger goes with the window that shows it.
void freeLedgerWith(QWidget* window)
{
    // Deleting and nulling the global lets the next fillSampleLedger start from a new TGcList.
    QObject::connect(window, &QObject::destroyed, [] {
        delete GcList;
        GcList = nullptr;
    });
}

std::unique_ptr<QWidget> ledgerDialog()
{
    sampleProgramFolder();
    fillSampleLedger();
    auto dialog = std::make_unique<ledger::TGcTzFrm>(nullptr, mainwinPrompts());
    freeLedgerWith(dialog.get());
    return dialog;
}

std::unique_ptr<QWidget> mainWindowWithLedger()
{
    sampleProgramFolder();
    // The session outlives the window and everything in it, as in the program.
    auto* session = new ground::Session;
    auto window = std::make_unique<TMainFrm>(mainwinPrompts(), *session);
    // Keeps the window from showing its own ledger on activation; the embedded dialog below takes
    // that place.
    window->setShowLedgerOnActivate(false);
    // Filled only after TMainFrm is constructed, since its start loads the ledger and would
    // replace these entries.
    fillSampleLedger();
    auto* dialog = new ledger::TGcTzFrm(window.get(), mainwinPrompts());
    // Qt::Widget turns the dialog into a plain child, so the grab shows it inside the main window
    // at (230, 150).
    dialog->setWindowFlags(Qt::Widget);
    dialog->move(230, 150);
    dialog->show();
    window->SetStatusText(1, QString::fromUtf8("2005定额库"));
    window->SetStatusText(2, QString::fromUtf8("开列项目"));
    // The session is freed only after the window and its children are gone.
    QObject::connect(window.get(), &QObject::destroyed, [session] { delete session; });
    return window;
}

std::unique_ptr<QWidget> newProjectDialog()
{
    sampleProgramFolder();
    return std::make_unique<projectdlg::TNewGcFrm>(nullptr, mainwinPrompts());
}

std::unique_ptr<QWidget> restoreDialog()
{
    sampleProgramFolder();
    // Recovery in the project folder for one project name, with ".qx" and ".~qx" as the two
    // extensions.
    auto recover = std::make_unique<restore::TProjectFileRecover>(mainwinPrompts(), projectfiles::ProjectFolder(), ".qx",
                                                                  ".~qx", nullptr, false, gbk("幼儿园装饰工程"));
    return std::make_unique<restore::TfrmProjectFileRecover>(nullptr, mainwinPrompts(), std::move(recover));
}

std::unique_ptr<QWidget> passwordDialog()
{
    auto dialog = std::make_unique<projectdlg::TPasswordFrm>(nullptr, mainwinPrompts());
    dialog->Build(nullptr, gbk("更改密码"));
    return dialog;
}

std::unique_ptr<QWidget> aboutBox() { return std::make_unique<TfrmAboutBox2>(); }

// Each name is what grab takes on its command line. The registration runs during static
// initialisation, before main.
const GrabWindowRegistration mainWindows{
    {"main-window", mainWindowWithLedger},
    {"ledger", ledgerDialog},
    {"new-project", newProjectDialog},
    {"restore", restoreDialog},
    {"password", passwordDialog},
    {"about", aboutBox},
};

} // namespace
