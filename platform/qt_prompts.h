#pragma once
// The prompts port on Qt: modal message boxes, input boxes and file dialogs owned by the application
// window, with the exact texts and captions the program passes.

#include "core/ports/prompts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QFileDialog;
class QMessageBox;

namespace platform {

// The class library's filter text ("筹录工程文件|*.qx|所有文件|*.*", code page 936) as a Qt name filter
// list ("筹录工程文件 (*.qx);;所有文件 (*.*)"). A description without pattern is dropped; one that ends in
// its own patterns ("工程量文件(*.vmk)|*.vmk") keeps them once.
QString QtNameFilters(const std::string& filterText);

// The width a window needs to show its whole caption in the title bar.
int CaptionWidthNeeded(const QWidget& window);
// A message box is as wide as its text asks; a short text under a long caption would cut the caption, so
// the box gets at least the caption's width. After the box's texts, icon and buttons are set.
void FitCaption(QMessageBox& box);
// The program's file dialog: Qt's own (not the desktop's), with the title, folder, filters and name the caller gives.
void SetUpFileDialog(QFileDialog& dialog, const ports::FileDialogSpec& spec, bool save);

class QtPrompts : public ports::Prompts {
public:
    // owner: the application window; with none, the active window owns each box.
    explicit QtPrompts(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    ports::MsgResult messageBox(const std::string& text, const std::string& caption, ports::MsgIcon icon,
                                ports::MsgButtons buttons, ports::MsgResult defaultButton) override;
    bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    std::optional<std::string> openFile(const ports::FileDialogSpec& spec) override;
    std::optional<std::string> saveFile(const ports::FileDialogSpec& spec) override;

private:
    QWidget* owner() const;
    std::optional<std::string> runFileDialog(const ports::FileDialogSpec& spec, bool save);

    QPointer<QWidget> owner_;
};

} // namespace platform
