/*
 * Starts the program: sets the locale and the application object, and quits with 0 when another
 * instance holds the single-instance lock. Otherwise it sets names, icon, AppPath, model classes,
 * hooks and translations, then builds the session and main window and runs the event loop.
 */
#include "core/globals/global_var.h"
#include "core/model/register_model_classes.h"
#include "ground/session.h"
#include "platform/accessibility_guard.h"
#include "platform/error_report.h"
#include "platform/program_ports.h"
#include "platform/qt_platform_hooks.h"
#include "platform/single_instance.h"
#include "platform/translations.h"
#include "resources/program_icon.h"
#include "workspace/mainwin/main_frm.h"

int main(int argc, char** argv)
{
    platform::UseChineseLocale();
    platform::TCalcoraApplication app(argc, argv);
    platform::SingleInstance instance;
    if (!instance.tryAcquire())
        return 0; // another copy runs already; it stays the only one, without a word
    QCoreApplication::setApplicationVersion(QString::fromUtf8(CALCORA_VERSION));
    QApplication::setApplicationName(QString::fromUtf8(platform::kApplicationTitle));
    SetProgramIcon(app);
    // AppPath must be set before the window is built: the window's constructor starts the
    // controller, which creates folders under AppPath and loads the ledger.
    SetAppPath(QCoreApplication::applicationDirPath().toStdString());
    RegisterModelClasses();
    platform::InstallQtPlatformHooks();
    platform::AccessibilityGuard accessibility;
    accessibility.watch();
    platform::InstallQtTranslations(app);
    platform::ProgramPorts ports;
    app.setPrompts(&ports.prompts());

    // Declared before the window, so it is destroyed after the window that keeps a reference to
    // it.
    ground::Session session;
    TMainFrm window(ports.prompts(), session);
    ports.setOwner(&window);
    window.showMaximized();
    return app.exec();
}
