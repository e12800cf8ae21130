#include "grab_windows.h"

#include "core/model/app_attob.h"
#include "printing/page_set_frm.h"
#include "printing/set_jsfs_frm.h"
#include "support/fake_prompts.h"
#include "workspace/ground/display_settings.h"

#include <QCheckBox>
#include <QDir>

namespace {

testing_support::FakePrompts& samplePrompts()
{
    static testing_support::FakePrompts prompts;
    return prompts;
}

// No settings file: the dialogs show their defaults.
std::string NoSettingsFile() { return QDir::tempPath().toStdString() + "/calcora-grab-no-settings.ini"; }

TAppAttob& sampleProject()
{
    static TAppAttob att;
    return att;
}

const GrabWindowRegistration registration{
    {"page-set",
     [] {
         // The settings in force as the program has them after start-up.
         mainwin::ApplyDisplaySettings(mainwin::ReadDisplaySettings(NoSettingsFile(), 96));
         return std::make_unique<TfrmPageSet>(nullptr, samplePrompts(), NoSettingsFile(), &sampleProject(), 96);
     }},
    {"set-jsfs",
     [] {
         auto dialog = std::make_unique<TSetJsfsFrm>(nullptr, samplePrompts(), NoSettingsFile(), &sampleProject());
         dialog->cbNeeSetJsFH->setChecked(true);
         return dialog;
     }},
};

} // namespace
