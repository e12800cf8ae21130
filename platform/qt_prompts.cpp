#include "platform/qt_prompts.h"

#include "platform/one_line_input.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QHeaderView>
#include <QTreeView>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform {

namespace {

using ports::MsgResult;

// The buttons of a set, in their order on the box, with their texts.
std::vector<std::pair<MsgResult, QString>> buttonsOf(ports::MsgButtons set)
{
    const std::pair<MsgResult, QString> ok{MsgResult::OK, QStringLiteral("确定")};
    const std::pair<MsgResult, QString> cancel{MsgResult::Cancel, QStringLiteral("取消")};
    const std::pair<MsgResult, QString> yes{MsgResult::Yes, QStringLiteral("是(&Y)")};
    const std::pair<MsgResult, QString> no{MsgResult::No, QStringLiteral("否(&N)")};
    const std::pair<MsgResult, QString> abort{MsgResult::Abort, QStringLiteral("中止(&A)")};
    const std::pair<MsgResult, QString> retry{MsgResult::Retry, QStringLiteral("重试(&R)")};
    const std::pair<MsgResult, QString> ignore{MsgResult::Ignore, QStringLiteral("忽略(&I)")};
    switch (set) {
    case ports::MsgButtons::OK: return {ok};
    case ports::MsgButtons::OKCancel: return {ok, cancel};
    case ports::MsgButtons::YesNo: return {yes, no};
    case ports::MsgButtons::YesNoCancel: return {yes, no, cancel};
    case ports::MsgButtons::RetryCancel: return {retry, cancel};
    case ports::MsgButtons::AbortRetryIgnore: return {abort, retry, ignore};
    }
    return {ok};
}

QMessageBox::ButtonRole roleOf(MsgResult r)
{
    switch (r) {
    case MsgResult::OK:
    case MsgResult::Yes:
    case MsgResult::Retry:
        return QMessageBox::AcceptRole;
    case MsgResult::No:
        return QMessageBox::NoRole;
    case MsgResult::Cancel:
    case MsgResult::Abort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon iconOf(ports::MsgIcon icon)
{
    switch (icon) {
    case ports::MsgIcon::Information: return QMessageBox::Information;
    case ports::MsgIcon::Warning: return QMessageBox::Warning;
    case ports::MsgIcon::Error: return QMessageBox::Critical;
    case ports::MsgIcon::Question: return QMessageBox::Question;
    case ports::MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// What a window's title bar needs besides its caption: the window icon and the frame's buttons and margins.
constexpr int kTitleBarChrome = 140;

} // namespace

void FitCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(CaptionWidthNeeded(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int CaptionWidthNeeded(const QWidget& window)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarChrome;
}

QString QtNameFilters(const std::string& filterText)
{
    // Split after the conversion: in code page 936 a "|" byte may be the second byte of a character.
    const QStringList parts = fromGbk(filterText).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        if (patterns.isEmpty())
            continue;
        const QString shown = patterns.join(QLatin1Char(' '));
        // A description that names its patterns already ("工程量文件(*.vmk)") is shown as it is.
        if (parts[i].trimmed().endsWith(QLatin1Char('(') + shown + QLatin1Char(')')))
            filters << parts[i].trimmed();
        else
            filters << QStringLiteral("%1 (%2)").arg(parts[i], shown);
    }
    return filters.join(QStringLiteral(";;"));
}

QWidget* QtPrompts::owner() const
{
    return owner_ ? owner_.data() : QApplication::activeWindow();
}

MsgResult QtPrompts::messageBox(const std::string& text, const std::string& caption, ports::MsgIcon icon,
                                ports::MsgButtons buttons, MsgResult defaultButton)
{
    QMessageBox box(owner());
    box.setWindowTitle(fromGbk(caption));
    box.setText(fromGbk(text));
    box.setIcon(iconOf(icon));
    box.setWindowModality(Qt::ApplicationModal);
    std::vector<std::pair<QAbstractButton*, MsgResult>> made;
    for (const auto& [result, label] : buttonsOf(buttons)) {
        QPushButton* b = box.addButton(label, roleOf(result));
        b->setObjectName(label);
        made.emplace_back(b, result);
        if (result == defaultButton || (defaultButton == MsgResult::None && made.size() == 1))
            box.setDefaultButton(b);
        if (result == MsgResult::Cancel || (result == MsgResult::OK && buttons == ports::MsgButtons::OK))
            box.setEscapeButton(b);
    }
    FitCaption(box);
    box.exec();
    for (const auto& [button, result] : made) {
        if (box.clickedButton() == button)
            return result;
    }
    return buttons == ports::MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
}

bool QtPrompts::inputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(fromGbk(caption));
    dialog.setLabelText(fromGbk(prompt));
    dialog.setTextValue(fromGbk(value));
    // An input box asks for one line of the project's text: a name, a number, a note.
    QLineEdit* edit = dialog.findChild<QLineEdit*>();
    if (edit)
        KeepOneLine(*edit);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // What the box shows: the dialog's own value is told the text of each change before it is cleaned.
    value = toGbk(edit ? edit->text() : dialog.textValue());
    return true;
}

namespace {

// The file list as the file dialog shows it, but sizes as the desktop writes them in Chinese ("4.9 KB": units
// of 1024 bytes with the traditional names), not in the binary units ("KiB") of the locale's data.
class FileSizesShown : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        static constexpr int kSizeColumn = 1;
        if (role == Qt::DisplayRole && index.column() == kSizeColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                if (!files->isDir(source))
                    return QLocale().formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
            }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void SetUpFileDialog(QFileDialog& dialog, const ports::FileDialogSpec& spec, bool save)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileSizesShown(&dialog));
    dialog.setWindowTitle(fromGbk(spec.title));
    dialog.setDirectory(fromPath(spec.initialDir));
    // The program's save paths replace an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString filters = QtNameFilters(spec.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QString::fromStdString(spec.defaultExt));
    if (!spec.fileName.empty())
        dialog.selectFile(fromPath(spec.fileName));
    // The detail view's size, type and date columns as wide as the texts they show (Chinese dates are longer).
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int column = 1; column < details->header()->count(); ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

std::optional<std::string> QtPrompts::runFileDialog(const ports::FileDialogSpec& spec, bool save)
{
    QFileDialog dialog(owner());
    SetUpFileDialog(dialog, spec, save);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return toPath(dialog.selectedFiles().front());
}

std::optional<std::string> QtPrompts::openFile(const ports::FileDialogSpec& spec) { return runFileDialog(spec, false); }
std::optional<std::string> QtPrompts::saveFile(const ports::FileDialogSpec& spec) { return runFileDialog(spec, true); }

} // namespace platform
