#include "core/globals/global_var.h"
#include "platform/error_report.h"
#include "platform/program_ports.h"
#include "platform/qt_platform_hooks.h"
#include "platform/single_instance.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    platform::TCalcoraApplication app(argc, argv);
    platform::SingleInstance instance;
    if (!instance.tryAcquire())
        return 0; // another copy runs already; it stays the only one, without a word
    SetAppPath(QCoreApplication::applicationDirPath().toStdString());
    platform::InstallQtPlatformHooks();
    platform::ProgramPorts ports;
    app.setPrompts(&ports.prompts());

    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(platform::kApplicationTitle));
    window.resize(1024, 720);
    ports.setOwner(&window);
    window.show();
    return app.exec();
}
