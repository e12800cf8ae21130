// The sheet window's positioning combo, its fuzzy search on F3, and the token menu at the Qt edge. The
// combo shows the controller's search state; only the user's own typing and choosing reach its change
// handling, never the program filling or setting it.
#include "workspace/sheet/window/app_li_frm_search.h"

#include "workspace/sheet/window/app_li_frm.h"

#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/app_li_frm_edit_port.h"
#include "workspace/sheet/window/app_li_frm_quota.h"
#include "workspace/sheet/window/command_door_qt.h"

#include "core/text/one_line.h"
#include "core/ui/wisp_edit.h"
#include "platform/drop_list.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool IsF3(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_F3 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

namespace sheet {

SearchBoxView::SearchBoxView(const Widgets& widgets, TSheetController& sheet, SheetFormHooks hooks)
    : w_(widgets), sheet_(sheet), hooks_(std::move(hooks))
{
    QLineEdit* edit = w_.SearchCob->lineEdit();
    CommandDoor& door = *hooks_.door;
    door::OnCommand(door, w_.QryAcion, &QAction::triggered, this, [this] {
        drop_->hide(); // the search shows its match: the list is done
        sheet_.Search().QryAcionExecute();
    });
    // The button leaves the focus in the combo, so that Enter and F3 there walk on through the matches.
    w_.btnQuery->setFocusPolicy(Qt::NoFocus);
    connect(w_.btnQuery, &QPushButton::clicked, w_.QryAcion, &QAction::trigger);

    connect(edit, &QLineEdit::returnPressed, w_.btnQuery, &QPushButton::click);
    // The list drops down while the user types, and the keys go on into the combo's edit.
    drop_ = new platform::TDropList(w_.SearchCob, edit);
    drop_->setObjectName("SearchCobList");
    // The combo shows what is typed already: the window's state is not shown anew over the user's typing.
    door::OnCommand(door, edit, &QLineEdit::textEdited, this,
                    [this](const QString& text, SheetDocument::Transaction& transaction) {
                        sheet_.Search().SearchCobChange(platform::toGbk(text));
                        QStringList entries;
                        for (int k = 0; k < w_.SearchCob->count(); ++k)
                            entries << w_.SearchCob->itemText(k);
                        drop_->Drop(entries);
                        transaction.ChangedNothing();
                    });
    auto choose = [this](int index) {
        sheet_.Search().SearchCobChange(platform::toGbk(w_.SearchCob->itemText(index)));
        sheet_.Search().QryAcionExecute();
    };
    door::OnCommand(door, w_.SearchCob, &QComboBox::activated, this, choose);
    door::OnCommand(door, drop_, &platform::TDropList::chosen, this, choose);
    // Entering the combo from another control of the sheet; its own list closing or the window coming back to
    // the front is no entering.
    connect(qApp, &QApplication::focusChanged, this, [this, edit, &door](QWidget* old, QWidget* now) {
        const auto inCombo = [this, edit](const QWidget* w) { return w == w_.SearchCob || w == edit; };
        if (!now || !inCombo(now) || !old || inCombo(old) || old->window() != hooks_.form->window())
            return;
        door.Command([this] { sheet_.Search().SearchCobEnter(); });
    });
}

void SearchBoxView::Apply()
{
    const SearchBoxState& box = sheet_.State().SearchBox;
    if (shownEntries_ != box.entries) {
        w_.SearchCob->clear();
        for (const std::string& entry : box.entries)
            w_.SearchCob->addItem(platform::fromGbk(entry));
        shownEntries_ = box.entries;
    }
    if (w_.SearchCob->currentIndex() != box.selected)
        w_.SearchCob->setCurrentIndex(box.selected);
    if (const QString text = platform::fromGbk(box.text); w_.SearchCob->currentText() != text)
        w_.SearchCob->setEditText(text);
}

} // namespace sheet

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
