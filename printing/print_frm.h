#pragma once
// TPrintFrm: the report dialog. A check tree of the project and its parts, the report options and the paper,
// and the buttons that preview or print the ticked reports one after the other (printrows::RunReports).
// The caption is the project's name.

#include "printing/reports/print_run.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TAppList;
class TCheckTreeView;
class TMyTreeNode;
class TZqOb;

namespace ports {
class Prompts;
}

namespace printing {
class QtReportRunner;
}

// What the dialog prints: the open project.
struct TPrintContext {
    TAppList* list = nullptr;
    TZqOb* projectOb = nullptr; // the project's ledger entry, the root node's object
    std::string projectName;    // code page 936
    const TZqOb* selected = nullptr; // the part selected in the sheet, or the project entry
    bool quotaDirect = false;
    std::string resFormat = "%0.2f";
    int calcColWidth = 0; // pixels
};

class TPrintFrm : public QDialog {
    Q_OBJECT
public:
    TPrintFrm(QWidget* owner, ports::Prompts& prompts, TPrintContext context);
    ~TPrintFrm() override;

    TCheckTreeView* myTv;
    QComboBox* cmbPart;
    QCheckBox *chbJssFm, *chbJss, *chbSort, *chbDebh, *chkBW, *chbHzbFm, *chbHzb, *chbPrintPart, *chbPrintItem,
        *chbKsg;
    QGroupBox* RadioGroup1;
    QRadioButton *RbA4Hx, *RbA4Zx, *RbB5Hx, *RbAutoSize;
    QPushButton *btnView, *btnPrint, *btnExit;

    // Replaces the Qt runner of the preview and print buttons (tests).
    std::function<void(printrows::ReportRunner*&, bool print)> runnerHook;

    printrows::PrintOptions Options() const;
    printrows::TreeTicks Ticks() const;
    TMyTreeNode* PartNode(int index) const;

private:
    void DispTv();
    void btnViewClick(bool print);
    int widthOfA() const;

    ports::Prompts& prompts_;
    TPrintContext context_;
    TMyTreeNode* root_ = nullptr;
};
