// The quota-library editor on a sample library made in code.
#include "grab_windows.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "grab_sheet_sample.h"
#include "libraries/dek_wh_frm.h"
#include "libraries/edit_dek_frm.h"
#include "support/fake_prompts.h"
#include "support/sample_dek.h"

#include <QDir>
#include <QTabWidget>

using cp936::gbk;

namespace {

std::unique_ptr<QWidget> editDek(bool navigationTab)
{
    static testing_support::FakePrompts prompts;
    auto form = std::make_unique<TfrmEditDek>(prompts);
    RegisterModelClasses();
    const std::string folder = QDir::tempPath().toStdString() + "/calcora-grab-dek/";
    QDir().mkpath(QString::fromStdString(folder));
    form->Init(WriteSampleLibrary(folder), nullptr);
    if (!navigationTab)
        form->pcMain->setCurrentIndex(0);
    form->resize(1000, 560);
    return form;
}

// The maintenance window over the sample program folder's groups.
std::unique_ptr<QWidget> dekWh()
{
    static testing_support::FakePrompts prompts;
    static TGcOb gc;
    static TAppList project;
    OpenSampleProject(gc, project);
    WriteSampleLibraryFolder();
    return std::make_unique<TfrmDekWh>(prompts);
}

// A library folder without any group file: the window says which file it expects.
std::unique_ptr<QWidget> dekWhWithoutGroup()
{
    static testing_support::FakePrompts prompts;
    UseSampleProgramFolder(); // empty: no "定额库" folder at all
    return std::make_unique<TfrmDekWh>(prompts);
}

const GrabWindowRegistration librariesWindows{
    {"dek-wh", dekWh},
    {"dek-wh-no-group", dekWhWithoutGroup},
    {"edit-dek", [] { return editDek(false); }},
    {"edit-dek-navigation", [] { return editDek(true); }},
};

} // namespace
