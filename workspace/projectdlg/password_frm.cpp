/*
 * Builds the password dialog's controls in code and hands every decision to a TPasswordCheck,
 * turning each returned Step into clearing edits, accepting or rejecting. Build must run before
 * okClicked or Execute reads anything, since it creates check_ and the three edits. Execute calls
 * Build, runs the dialog modally, then asks the check for the result using the new text converted
 * to code page 936.
 */
#include "workspace/projectdlg/password_frm.h"

#include "platform/qt_text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::fromGbk;
using platform::toGbk;

namespace projectdlg {

TPasswordFrm::TPasswordFrm(QWidget* parent, ports::Prompts& prompts) : QDialog(parent), prompts_(prompts)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
}

void TPasswordFrm::Build(const tzqlist* list, const std::string& captionCp936)
{
    // A fresh check on each Build, so the wrong-password count starts at zero for every run.
    check_ = std::make_unique<TPasswordCheck>(list);
    setWindowTitle(fromGbk(captionCp936));
    setFixedSize(317, 164);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 9, 302, 112);

    struct Field {
        const char* label;
        int y;
        int width;
        QLineEdit** edit;
    };
    // Each entry holds the address of the member it fills, so the loop sets edtOld, edtNew and
    // edtRepeat in that order.
    const Field fields[] = {{"请输入旧密码：", 24, 168, &edtOld},
                            {"请输入新密码：", 56, 167, &edtNew},
                            {"请再次输入新密码：", 88, 167, &edtRepeat}};
    for (const Field& f : fields) {
        auto* edit = new QLineEdit(this);
        edit->setEchoMode(QLineEdit::Password);
        edit->setGeometry(123, f.y, f.width, 20);
        auto* label = new QLabel(QString::fromUtf8(f.label), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(12, f.y, 109, 20);
        label->setBuddy(edit);
        *f.edit = edit;
    }
    // Keep the asterisks of the class library rather than the platform's bullets.
    for (QLineEdit* edit : {edtOld, edtNew, edtRepeat})
        edit->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
    // Without an old password this edit stays disabled, and Confirm ignores its text.
    edtOld->setEnabled(check_->hasOld());

    btnOK = new QPushButton(QString::fromUtf8("确定"), this);
    btnOK->setGeometry(56, 128, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QString::fromUtf8("取消"), this);
    btnCancel->setGeometry(192, 128, 75, 25);
    setTabOrder(edtOld, edtNew);
    setTabOrder(edtNew, edtRepeat);
    setTabOrder(edtRepeat, btnOK);
    setTabOrder(btnOK, btnCancel);
    connect(btnOK, &QPushButton::clicked, this, &TPasswordFrm::okClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPasswordFrm::okClicked()
{
    // The three texts are converted to code page 936 before the check sees them, matching what its
    // header expects.
    switch (check_->Confirm(prompts_, toGbk(edtOld->text()), toGbk(edtNew->text()), toGbk(edtRepeat->text()))) {
    case TPasswordCheck::Step::Mismatch:
        edtNew->clear();
        edtRepeat->clear();
        edtNew->setFocus();
        break;
    case TPasswordCheck::Step::WrongOld:
        // The check has already shown its message; the typed texts stay as they are.
        break;
    case TPasswordCheck::Step::CloseOK:
        accept();
        break;
    case TPasswordCheck::Step::CloseCancel:
        reject();
        break;
    }
}

bool TPasswordFrm::Execute(const tzqlist* list, std::string& newPassword, const std::string& captionCp936)
{
    Build(list, captionCp936);
    const bool ok = exec() == QDialog::Accepted;
    // The edit is read after exec() returns; it still exists because closing only hides the
    // dialog.
    return check_->Result(ok, toGbk(edtNew->text()), newPassword);
}

} // namespace projectdlg
