#pragma once
// The program's own icon (a sheet of squared paper with a ruler; icons/calcora.svg is its drawing, the PNGs its
// renderings), given to the application once so that every window and dialog shows it.

#include <QIcon>

class QGuiApplication;

// The icon in every size it is drawn in.
QIcon ProgramIcon();
// Makes it the icon of every window of the application that sets none of its own.
void SetProgramIcon(QGuiApplication& app);
