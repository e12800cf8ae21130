#pragma once
// The totals-part wizard "工程量汇总分部生成向导": the parts to sum up ticked in a tree, the options to merge
// items of the same name and to sort by code, and "生成(&G)" building the part (tools/logic/total_part.h).

#include "core/ports/prompts.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class TAppList;
class TCheckTreeView;

class TfrmTotal : public QDialog {
    Q_OBJECT
public:
    TfrmTotal(QWidget* owner, ports::Prompts& prompts, TAppList& project);
    ~TfrmTotal() override;

    void FillTree();

    QGroupBox* gbParts;
    TCheckTreeView* tvGc;
    QProgressBar* pbGet;
    QCheckBox* Cbhb;
    QCheckBox* chkSort;
    QPushButton* btnGet;
    QPushButton* btnClose;

private:
    void btnGetClick();

    ports::Prompts& prompts_;
    TAppList& project_;
};

// The wizard on the project: true when it closed through "生成(&G)".
bool GetTotalPart(QWidget* owner, ports::Prompts& prompts, TAppList& project);
