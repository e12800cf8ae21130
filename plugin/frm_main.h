#pragma once
// TfrmMain: the converter's dialog. The user picks a 2002 archive (and, used standalone, the project file
// to write) and starts the conversion; the dialog closes after it, whatever came of it.

#include "platform/qt_prompts.h"
#include "plugin/file_name_edit.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class TAppList;

class TfrmMain : public QDialog {
    Q_OBJECT
public:
    // list: the host's project to fill, or null for the standalone use, which shows the output field.
    TfrmMain(QWidget* owner, TAppList* list);

    QLabel* lblFile02;
    TFileNameEdit* edtFile02; // the archive: "工程量文件(*.vmk)|*.vmk"
    QLabel* lblFile04;
    TFileNameEdit* edtFile04; // the project file written in standalone use: "筹录工程文件(*.qx)|*.qx"
    QPushButton* bbtnCont;    // "开始转换": converts, then closes with OK
    QPushButton* bbtnExit;    // "退出"

    std::string AppDir;  // folder of the running program, with a trailing "/" (UTF-8)
    std::string TempDir; // AppDir + "Temp/": archives are extracted below it

    void bbtnContClick();

private:
    platform::QtPrompts prompts_;
    TAppList* list_;
};

// The folder of the running program with a trailing "/", and the extraction folder below it.
std::string ProgramFolder();
std::string ExtractionParent(const std::string& appDir);
