#include "resources/program_icon.h"

#include <QGuiApplication>
#include <QString>

// The resource file is linked from a static library: its registration must be asked for by name.
static void InitProgramResources() { Q_INIT_RESOURCE(calcora); }

QIcon ProgramIcon()
{
    InitProgramResources();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/calcora/icons/calcora-%1.png").arg(size), QSize(size, size));
    return icon;
}

void SetProgramIcon(QGuiApplication& app) { app.setWindowIcon(ProgramIcon()); }
