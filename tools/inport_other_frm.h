#pragma once
// The dialog that copies parts and items out of a project file into the open project. "从其它工程导入"
// imports from any project file chosen with "打开"; "多子目复制" reads the open project's own file at once
// and inserts ticked items after the current item. The dialog only shows the import's state
// (tools/logic/inport_other.h) and hands it the options when "确定" is pressed.

#include "tools/logic/inport_other.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TAppList;
class TCheckTreeView;
class TGGOb;
class TPartOb;

class TInportOtherFrm : public QDialog {
    Q_OBJECT
public:
    TInportOtherFrm(QWidget* owner, ports::Prompts& prompts);
    ~TInportOtherFrm() override;

    QLabel* pnlGcMC;
    TCheckTreeView* tvGc;
    QGroupBox* gbOption;
    QCheckBox* cbKeepEmptyPart;
    QCheckBox* cbInportToAPart;
    QPushButton* btnOpen;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    inport::TInportOther& Import() { return *import_; }
    inport::LoadOutcome LoadProjectFile(const std::string& fileName);
    // The copy with the options as ticked.
    bool DoInport();

private:
    void btnOpenClick();
    void ShowPanel();

    std::unique_ptr<inport::TInportOther> import_;
};

// "导入": parts of another project into the project; true when the copy ran.
bool InportFromOther(QWidget* owner, ports::Prompts& prompts, TAppList& project, TPartOb* part);
// "复制(导入)": items of the project file (UTF-8 path) into the part after the item; true when the copy ran.
bool MultiCopyGG(QWidget* owner, ports::Prompts& prompts, const std::string& projectFile, TPartOb* part, TGGOb* item);
