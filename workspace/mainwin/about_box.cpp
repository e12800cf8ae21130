/*
 * Builds the fixed-size about dialog with absolute geometry: a bold name label, a version line
 * from AboutVersionText, a read-only remark box and a default close button that accepts the
 * dialog. ShowAbout runs it modally on the stack and reports whether it was accepted.
 */
#include "workspace/mainwin/about_box.h"

#include "ground/date_time.h"
#include "ground/project_files.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmAboutBox2::TfrmAboutBox2(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("关于"));
    // The size is fixed because every child below is placed at absolute pixel positions inside it.
    setFixedSize(458, 346);

    lblName = new QLabel(QString::fromUtf8("禾岚衡筹簿软件"), this);
    QFont nameFont = lblName->font();
    nameFont.setPixelSize(14);
    nameFont.setBold(true);
    lblName->setFont(nameFont);
    lblName->setGeometry(24, 20, 410, 24);

    lblVersion = new QLabel(AboutVersionText(), this);
    lblVersion->setGeometry(24, 52, 410, 20);

    memRemark = new QPlainTextEdit(this);
    memRemark->setReadOnly(true);
    memRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memRemark->setPlainText(QString::fromUtf8("禾岚衡筹簿软件：工程量计算与台帐管理。\n\n"
                                              "使用中遇到问题，请与软件供应单位的技术支持人员联系，\n"
                                              "并说明软件版本与出现问题时的操作步骤。"));
    memRemark->setGeometry(24, 84, 410, 206);

    btnClose = new QPushButton(QString::fromUtf8("关闭"), this);
    btnClose->setDefault(true);
    btnClose->setGeometry(359, 304, 75, 28);
    // Only this button, or Enter as the default button, accepts; Escape or the title-bar close
    // rejects, so ShowAbout then returns false.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

QString AboutVersionText()
{
    const std::string version = projectfiles::GetFileVersionText(QCoreApplication::applicationVersion().toStdString());
    // The date is the program file's last-write time, formatted by datetime::FormatDate.
    const double written = projectfiles::GetFileWriteTime(QCoreApplication::applicationFilePath().toStdString());
    return QString::fromStdString(version + "  " + datetime::FormatDate(written));
}

bool ShowAbout(QWidget* parent)
{
    TfrmAboutBox2 box(parent);
    return box.exec() == QDialog::Accepted;
}
