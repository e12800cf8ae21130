#pragma once
// The expression wizard "计算式高级操作向导": the first page chooses the items (the whole project, the current
// part, the current item, or items ticked in a tree), the second the field and the operation; "完成" runs it
// (tools/logic/gg_jss_xd.h) and leaves the result code for the sheet.

#include "tools/logic/gg_jss_xd.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TCheckTreeView;

class TfrmGGJssXD : public QDialog {
    Q_OBJECT
public:
    TfrmGGJssXD(QWidget* owner, ports::Prompts& prompts, TAppList& project, TPartOb* part, TGGOb* item);
    ~TfrmGGJssXD() override;

    int Result() const { return result_; }

    QTabWidget* pcGuide;
    QWidget* tsSelectSrc;
    QWidget* tcDoSome;
    QRadioButton* rbAllGGList;
    QRadioButton* rbPartGGlist;
    QRadioButton* rbCurGG;
    QRadioButton* rbSelectGGList;
    TCheckTreeView* tvGc;
    QComboBox* cbModifyGG;
    QRadioButton* rbAdd;
    QRadioButton* rbDelete;
    QRadioButton* rbReplace;
    QLabel* lblAddOrDel;
    QLineEdit* edtAddOrDel;
    QLabel* lblSrc;
    QComboBox* cbSrc;
    QLabel* lblNew;
    QComboBox* cbNew;
    QCheckBox* cbIsNeedTS;
    QCheckBox* cbModifyJss;
    QLineEdit* edtSrcValue;
    QComboBox* cbOOPr;
    QLineEdit* edtModifyJss;
    QLabel* lblOO;
    QLabel* lblOpr;
    QPushButton* btnPrev;
    QPushButton* btnNext;

private:
    QWidget* BuildSelectPage();
    QWidget* BuildCommandPage();
    void ScopeClick(QRadioButton* button);
    void btnNextClick();
    void btnPrevClick();
    void SetButtons();
    void ShowCommand();
    void Execute();
    jssxd::WizardChoice Choice() const;

    ports::Prompts& prompts_;
    TAppList& project_;
    TPartOb* part_;
    TGGOb* item_;
    bool treeFilled_ = false;
    int result_ = jssxd::ResultNothing;
};

// The wizard on the project, part and item: its result code (0 without a project).
int GGJssXD(QWidget* owner, ports::Prompts& prompts, TAppList* project, TPartOb* part, TGGOb* item);
