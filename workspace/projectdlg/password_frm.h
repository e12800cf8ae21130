#pragma once
// TPasswordFrm: the small dialog that changes a project's password; its controls are built in code.

#include "workspace/projectdlg/password_check.h"

#include <QDialog>

#include <memory>
#include <string>

class QLineEdit;
class QPushButton;
class tzqlist;

namespace projectdlg {

class TPasswordFrm : public QDialog {
    Q_OBJECT
public:
    TPasswordFrm(QWidget* parent, ports::Prompts& prompts);

    // Builds the controls for the list (null in new mode) and shows the dialog modally. True when the
    // password is to change, with the new text (code page 936) in newPassword.
    bool Execute(const tzqlist* list, std::string& newPassword, const std::string& captionCp936);

    // Builds the controls without showing them (Execute does this first; tests and the screenshot tool
    // use it alone).
    void Build(const tzqlist* list, const std::string& captionCp936);

    QLineEdit* edtOld = nullptr;
    QLineEdit* edtNew = nullptr;
    QLineEdit* edtRepeat = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void okClicked();

    ports::Prompts& prompts_;
    std::unique_ptr<TPasswordCheck> check_;
};

} // namespace projectdlg
