/*
 * Builds a modal password dialog with a masked edit, an OK button that accepts and a Cancel button
 * that rejects, centred on the primary screen. AskPassword runs it over the active window and
 * returns nothing unless the dialog was accepted; otherwise it returns the typed text converted
 * from UTF-8 to code page 936.
 */
#include "core/ui/frm_pwd.h"

#include "core/text/cp936.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TFrmPwd::TFrmPwd(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("密码验证"));
    setFixedSize(234, 123);
    lblPwd = new QLabel(QStringLiteral("请输入密码："), this);
    lblPwd->setGeometry(12, 28, 84, 20);
    edtPwd = new QLineEdit(this);
    edtPwd->setGeometry(96, 26, 124, 22);
    edtPwd->setEchoMode(QLineEdit::Password);
    edtPwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    lblPwd->setBuddy(edtPwd);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setGeometry(36, 80, 75, 25);
    // Being the default button, OK also answers Enter in the edit.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setGeometry(124, 80, 75, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

std::optional<std::string> QtPasswordPort::AskPassword()
{
    // With no active window the dialog opens without a parent.
    TFrmPwd form(QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // A failed conversion gives an empty string, not nothing, so the caller still sees an accepted
    // dialog.
    return cp936::fromUtf8(form.edtPwd->text().toStdString()).value_or(std::string());
}
