#pragma once
// TfrmAboutBox2: the about box ("关于") with the program's name, its version and date, and the contact text.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmAboutBox2 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutBox2(QWidget* parent = nullptr);

    QLabel* lblName;
    QLabel* lblVersion;
    QPlainTextEdit* memRemark;
    QPushButton* btnClose;
};

// The version text of the running program: the build's version as four numbers, two blanks and the program
// file's last-write date "YYYY-MM-DD".
QString AboutVersionText();

// Shows the about box modally; True when it was closed with 关闭.
bool ShowAbout(QWidget* parent = nullptr);
