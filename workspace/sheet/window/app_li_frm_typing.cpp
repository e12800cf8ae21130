// The sheet window's typing into edit boxes: the token menu and the characters of the panels go into the
// active editor or pane box, and F3 in the expression editor is its own menu's.
#include "workspace/sheet/window/app_li_frm.h"

#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/app_li_frm_edit_port.h"
#include "workspace/sheet/window/app_li_frm_quota.h"
#include "workspace/sheet/window/command_door_qt.h"

#include "core/text/one_line.h"
#include "core/ui/wisp_edit.h"
#include "platform/qt_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

bool IsF3(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_F3 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void TAppLiFrm::WireSearch()
{
    // "全文查找" under each grid, as Ctrl+F there.
    sheet::CommandDoor& door = *door_;
    if (auto* find = findChild<QAbstractButton*>("btnFullFind"))
        sheet::door::OnCommand(door, find, &QAbstractButton::clicked, this, [this] { ShowFindDialog(sgCalc); });
    if (auto* find = findChild<QAbstractButton*>("btnTotleFind"))
        sheet::door::OnCommand(door, find, &QAbstractButton::clicked, this, [this] { ShowFindDialog(sgTatol); });
    // Edit boxes of the panes take the token items too; "套用{...}" (F7) opens them at the mouse.
    if (auto* pmiToken = findChild<QAction*>("pmiToken")) {
        for (QLineEdit* box : {edtKeyword, edtQdKeyword})
            box->addAction(pmiToken);
        sheet::door::OnCommand(door, pmiToken, &QAction::triggered, this, [this] { popTokenS->popup(QCursor::pos()); });
        // A token item chosen on either menu.
        for (QMenu* menu : {popTokenS, pmiToken->menu()})
            for (QAction* a : menu->actions())
                sheet::door::OnCommand(door, a, &QAction::triggered, this, [this, a] { actAddTokenExecute(a->text()); });
    }
}

bool TAppLiFrm::SearchKeyEvent(QObject* watched, QEvent* event)
{
    if (watched != JssEdt)
        return false;
    // In the expression editor F3 is its menu's "插入空行": the editor claims the key before the window's
    // shortcut for the search could see it.
    if (event->type() == QEvent::ShortcutOverride && IsF3(event)) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && IsF3(event)) {
        if (auto* insertBlanks = findChild<QAction*>("pmInsEmptRow"))
            insertBlanks->trigger();
        return true;
    }
    return false;
}

std::optional<sheet::EditorId> TAppLiFrm::ActiveEditorControl() const
{
    // The window's focus child stays while a menu is open, so it names the control the menu acts on.
    const QWidget* active = focusWidget();
    for (sheet::EditorId id : {sheet::EditorId::Gg, sheet::EditorId::Jss, sheet::EditorId::BuWei})
        if (active && active == EditOf(id) && active->isVisible())
            return id;
    return std::nullopt;
}

QLineEdit* TAppLiFrm::ActiveEditBox() const
{
    if (const std::optional<sheet::EditorId> id = ActiveEditorControl())
        return EditOf(*id);
    QWidget* active = focusWidget();
    for (QLineEdit* box : {edtKeyword, edtQdKeyword})
        if (active == box && box->isVisible())
            return box;
    return nullptr;
}

void TAppLiFrm::actAddTokenExecute(const QString& caption)
{
    door_->Join([&] {
        if (const std::optional<sheet::EditorId> active = ActiveEditorControl()) {
            controller_->Tokens().actAddTokenExecute(platform::toGbk(caption), active);
            return;
        }
        std::string left, right;
        if (QLineEdit* box = ActiveEditBox(); box && sheet::SplitToken(platform::toGbk(caption), left, right)) {
            TEditControlPort port(*box);
            sheet::WrapSelection(port, left, right);
            // The box's text set inside this command reaches no handler: the search runs here, once.
            quotaView_->SearchKeyword();
        }
    });
}

void TAppLiFrm::InsertIntoEditor(const std::string& text)
{
    // Only into an edit box that is the sheet's active control: with the grid active the text goes nowhere.
    door_->Join([&] {
        if (const std::optional<sheet::EditorId> active = ActiveEditorControl()) {
            controller_->Cells().Activate(*active);
            controller_->Expression().AddChar(text);
        } else if (QLineEdit* box = ActiveEditBox()) {
            TEditControlPort port(*box);
            sheet::InsertAtCaret(port, oneline::CleanInserted<char>(text, oneline::Breaks::Blank));
            quotaView_->SearchKeyword();
        }
    });
}

void TAppLiFrm::SelectChar(QAbstractButton* sender)
{
    if (sender && !sender->text().isEmpty())
        InsertIntoEditor(platform::toGbk(sender->text()));
}

bool TAppLiFrm::AddCharByMessage(const QString& text)
{
    QLineEdit* box = ActiveEditBox();
    if (text.isEmpty() || !box)
        return false;
    // As an input method commits its text: the box takes it as the user's typing.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
    return true;
}
