#pragma once
// TNewGcFrm: the new-project dialog ("新建工程") and, in edit mode, the project-properties dialog
// ("工程属性设置"). The controller holds the logic; the form shows the fields and forwards the buttons.

#include "workspace/projectdlg/new_gc.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace projectdlg {

class TNewGcFrm : public QDialog {
    Q_OBJECT
public:
    TNewGcFrm(QWidget* parent, ports::Prompts& prompts);
    ~TNewGcFrm() override;

    // Edit mode: the open project's properties, caption "工程属性设置". Call before the dialog is shown.
    void SetEditMode();
    // Closes and saves the open project before a new project of its name is written.
    void setCloseOpenProject(std::function<bool()> close) { closeOpenProject_ = std::move(close); }

    TNewGcController& controller() { return *controller_; }
    NewGcFields Fields() const;

    QLineEdit *GcMcLedt, *Bzdwledt, *JsDwledt, *Bzrledt, *hdrledt;
    QComboBox *cbLB, *cbbDek;
    QDateEdit* DyrqDtp;
    QGroupBox* grpParts;
    QTableWidget* FbAsg;
    QPushButton *AddFbSpd, *DelFbSpd, *btnSetPassword, *bbtnOk, *bbtnCancel;

    void FormShow();
    void bbtnOkClick();
    void GcMcLedtChange();
    void AddFbSpdClick();
    void DelFbSpdClick();
    void btnSetPasswordClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fills the parts grid; the row current (kept within the grid) is the one 删除分部 removes.
    void showParts(const std::vector<std::string>& parts, bool editable, int current);
    std::vector<std::string> parts() const;

    ports::Prompts& prompts_;
    std::unique_ptr<TNewGcController> controller_;
    std::function<bool()> closeOpenProject_;
    bool shown_ = false;
};

} // namespace projectdlg
