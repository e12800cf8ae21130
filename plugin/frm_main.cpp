/*
 * A fixed-size dialog that converts a legacy .vmk quantities file into a .qx calculation file. It
 * has two file fields with right-aligned labels and the Convert and Exit buttons. Convert passes
 * both paths, the application list, TempDir and the prompts to ConvertLegacyProject and then
 * closes the dialog as accepted. When a list is given, the output field and its label are hidden.
 */
#include "plugin/frm_main.h"

#include "core/text/cp936.h"
#include "platform/fonts.h"
#include "platform/qt_text.h"
#include "plugin/legacy/convert_project.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

QLabel* labelFor(const char* text, int top, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    // Labels end at x = 132, two pixels left of the fields at 134, and share each field's top and
    // height.
    label->setGeometry(8, top, 124, 21);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy sends focus to the line edit rather than to the composite widget.
    label->setBuddy(buddy);
    return label;
}

QPushButton* buttonAt(const char* text, QStyle::StandardPixmap glyph, int left, QWidget* parent)
{
    auto* button = new QPushButton(parent->style()->standardIcon(glyph), QString::fromUtf8(text), parent);
    button->setGeometry(left, 96, 90, 25);
    return button;
}

void centreOnScreen(QWidget& form)
{
    // Without a primary screen, the dialog keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), form.size());
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
}

} // namespace

std::string ProgramFolder()
{
    // The trailing slash lets names be appended directly, as ExtractionParent does.
    return platform::toPath(QCoreApplication::applicationDirPath()) + "/";
}

std::string ExtractionParent(const std::string& appDir)
{
    // For example, "/opt/app/" gives "/opt/app/Temp/".
    return appDir + "Temp/";
}

TfrmMain::TfrmMain(QWidget* owner, TAppList* list)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      AppDir(ProgramFolder()), TempDir(ExtractionParent(AppDir)), prompts_(this), list_(list)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("衡筹2002到新版计算式数据格式转换"));
    setFont(platform::MapFont(TFontSpec{cp936::gbk("宋体"), 9}));
    setFixedSize(509, 133);

    edtFile02 = new TFileNameEdit(TFileNameEdit::Mode::Open, cp936::gbk("工程量文件(*.vmk)|*.vmk"), "vmk", prompts_, this);
    edtFile02->setObjectName(QStringLiteral("edtFile02"));
    edtFile02->setGeometry(134, 11, 353, 21);
    lblFile02 = labelFor("衡筹2002文件：", 11, edtFile02->lineEdit(), this);

    edtFile04 = new TFileNameEdit(TFileNameEdit::Mode::Save, cp936::gbk("筹录工程文件(*.qx)|*.qx"), "qx", prompts_, this);
    edtFile04->setObjectName(QStringLiteral("edtFile04"));
    edtFile04->setGeometry(134, 54, 353, 21);
    lblFile04 = labelFor("要生成的计算式文件：", 54, edtFile04->lineEdit(), this);
    // With a list, the output path passed on is whatever text the hidden field holds, which is
    // empty unless it was set.
    edtFile04->setVisible(list == nullptr);
    lblFile04->setVisible(list == nullptr);

    bbtnCont = buttonAt("开始转换", QStyle::SP_DialogApplyButton, 279, this);
    bbtnCont->setObjectName(QStringLiteral("bbtnCont"));
    // Being the default button makes Enter start the conversion.
    bbtnCont->setDefault(true);
    bbtnExit = buttonAt("退出", QStyle::SP_DialogCloseButton, 383, this);
    bbtnExit->setObjectName(QStringLiteral("bbtnExit"));
    connect(bbtnCont, &QPushButton::clicked, this, &TfrmMain::bbtnContClick);
    connect(bbtnExit, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(*this);
}

void TfrmMain::bbtnContClick()
{
    // Never throws: nothing may leave through Qt's event loop into the host.
    impora::ConvertLegacyProject(platform::toPath(edtFile02->text()), platform::toPath(edtFile04->text()), list_,
                                 TempDir, prompts_);
    // The dialog closes as accepted once the call returns, whatever the conversion reported.
    accept();
}
