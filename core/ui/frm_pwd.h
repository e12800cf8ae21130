#pragma once
// TFrmPwd: the password window ("密码验证") the store shows when it opens a protected file, and the
// password port that shows it. Install the port at program start: InstallPasswordPort(&port).

#include "core/ports/password_port.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrmPwd : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPwd(QWidget* parent = nullptr);

    QLabel* lblPwd;     // "请输入密码："
    QLineEdit* edtPwd;  // every character shown as "*"
    QPushButton* btnOk; // "确定", the default button
    QPushButton* btnCancel;
};

class QtPasswordPort final : public TPasswordPort {
public:
    // Modal; the typed text in code page 936 (a text with characters outside it opens nothing and is
    // given as empty), nothing for cancel or close.
    std::optional<std::string> AskPassword() override;
};
