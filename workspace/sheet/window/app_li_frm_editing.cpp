// The sheet's three in-place editors at the Qt edge: keys and edits go to the controller with the text in
// code page 936 and the caret in bytes; characters the code page lacks are refused; an input-method
// composition in progress is never disturbed by the program.
#include "workspace/sheet/window/app_li_frm.h"

#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/sheet_keys.h"
#include "workspace/sheet/window/app_li_frm_edit_port.h"
#include "workspace/sheet/window/command_door_qt.h"
#include "workspace/sheet/window/reference_frm.h"

#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "core/view/grid.h"
#include "core/view/virtual_keys.h"
#include "platform/qt_text.h"
#include "platform/virtual_keys_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

struct SheetKey {
    int key;
    unsigned shift;
};

// Qt names the character a key gives; the editor's rules name the key as a US layout places it.
SheetKey SheetKeyOf(int qtKey, Qt::KeyboardModifiers mods)
{
    using namespace sheet::key;
    const bool keypad = mods.testFlag(Qt::KeypadModifier);
    unsigned shift = (mods.testFlag(Qt::ShiftModifier) ? view::ssShift : 0u) |
                     (mods.testFlag(Qt::ControlModifier) ? view::ssCtrl : 0u);
    switch (qtKey) {
    case Qt::Key_ParenLeft: return {Digit9, shift | view::ssShift};
    case Qt::Key_Less: return {OemComma, shift | view::ssShift};
    case Qt::Key_BraceLeft: return {OemBracketOpen, shift | view::ssShift};
    case Qt::Key_BracketLeft: return {OemBracketOpen, shift & ~view::ssShift};
    case Qt::Key_QuoteDbl: return {OemQuote, shift | view::ssShift};
    case Qt::Key_Apostrophe: return {OemQuote, shift};
    case Qt::Key_Asterisk: return keypad ? SheetKey{vk::Multiply, shift} : SheetKey{Digit8, shift | view::ssShift};
    case Qt::Key_Plus: return keypad ? SheetKey{vk::Add, shift} : SheetKey{OemPlus, shift | view::ssShift};
    case Qt::Key_Equal: return {OemPlus, shift & ~view::ssShift};
    case Qt::Key_Minus: return keypad ? SheetKey{vk::Subtract, shift} : SheetKey{OemMinus, shift};
    case Qt::Key_Slash: return keypad ? SheetKey{vk::Divide, shift} : SheetKey{OemSlash, shift & ~view::ssShift};
    case Qt::Key_Period: return keypad ? SheetKey{vk::Decimal, shift} : SheetKey{OemPeriod, shift & ~view::ssShift};
    default: break;
    }
    return {platform::VirtualKeyOf(qtKey), shift};
}

// The text without the characters code page 936 cannot hold, and where the cursor stands in it.
QString WithoutUnencodable(const QString& text, int& cursor)
{
    QString kept;
    int keptCursor = 0;
    for (int i = 0; i < text.size();) {
        const int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        if (cp936::fromUtf8(ch.toStdString()))
            kept += ch;
        i += n;
        if (i <= cursor)
            keptCursor = static_cast<int>(kept.size());
    }
    cursor = keptCursor;
    return kept;
}

} // namespace

void TAppLiFrm::EditorTextEdited(sheet::EditorId id)
{
    TWispEdit* edit = EditOf(id);
    if (!cp936::fromUtf8(edit->text().toStdString())) {
        // A character the code page cannot hold would be lost on the way into the item: refuse it.
        int cursor = edit->cursorPosition();
        const QString kept = WithoutUnencodable(edit->text(), cursor);
        edit->setText(kept);
        edit->setCursorPosition(cursor);
        QApplication::beep();
        return;
    }
    controller_->Cells().MarkModified(id);
    if (id == sheet::EditorId::Jss)
        controller_->Expression().JssEdtChange();
}

void TAppLiFrm::EditorKeyDown(sheet::EditorId id, int& qtKey, Qt::KeyboardModifiers mods)
{
    const SheetKey k = SheetKeyOf(qtKey, mods);
    if (k.key == 0 || PortOf(id).Composing())
        return;
    const int row = controller_->Cells().Editors().Editor(id).tag;
    // The edit's own handling of the key follows on the text and caret the controller left.
    const bool ran = door_->Command([this, id, k] {
        controller_->Cells().Activate(id);
        if (id == sheet::EditorId::Gg)
            controller_->Names().GgEdtKeyDown(k.key, k.shift);
        else
            controller_->Names().BuWeiEdtKeyDown(k.key, k.shift);
    });
    if (!ran)
        return;
    const sheet::CellEditor& e = controller_->Cells().Editors().Editor(id);
    // The key closed the editor or moved it to another row: the edit's own step of the caret would take it one
    // further.
    if (!e.visible || e.tag != row)
        qtKey = 0;
}

bool TAppLiFrm::JssKeyPress(QKeyEvent* key)
{
    const sheet::CellEditor& e = controller_->Cells().Editors().JssEdt;
    if (PortOf(sheet::EditorId::Jss).Composing() || !e.visible)
        return false;
    const SheetKey k = SheetKeyOf(key->key(), key->modifiers());
    std::string typed;
    const QString text = key->text();
    if (!text.isEmpty() && text.front().isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        std::optional<std::string> inPage = cp936::fromUtf8(text.toStdString());
        if (!inPage) {
            // A character the code page cannot hold would be lost on the way into the item: refuse it.
            QApplication::beep();
            return true;
        }
        typed = std::move(*inPage);
    }
    if (k.key == 0 && typed.empty())
        return false;
    bool taken = false;
    door_->Command([&](sheet::SheetDocument::Transaction& transaction) {
        controller_->Cells().Activate(sheet::EditorId::Jss);
        taken = controller_->Expression().JssKey(k.key, k.shift, typed);
        if (!taken)
            transaction.ChangedNothing();
    });
    return taken;
}

bool TAppLiFrm::TabFromEditor(sheet::EditorId id, QKeyEvent* key)
{
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || PortOf(id).Composing() ||
        !controller_->Cells().Editors().Editor(id).visible)
        return false;
    const bool back = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
    return door_->Command([this, back] { controller_->Input().TabCell(back); });
}

bool TAppLiFrm::TypeIntoGridCell(QKeyEvent* key)
{
    const QString text = key->text();
    // A paste on a cell goes where a typed character would.
    const bool typed = !text.isEmpty() && text.front().isPrint() &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool paste = key->matches(QKeySequence::Paste);
    if (!(typed || paste))
        return false;
    std::optional<sheet::EditorId> id;
    door_->Command([&] { id = controller_->Input().OpenEditorForTyping(paste); });
    if (!id)
        return false;
    // The key goes to the editor now standing on the cell, as if it had been typed there.
    QCoreApplication::sendEvent(EditOf(*id), key);
    return true;
}

bool TAppLiFrm::EditorEvent(QObject* watched, QEvent* event)
{
    for (sheet::EditorId id : {sheet::EditorId::Gg, sheet::EditorId::Jss, sheet::EditorId::BuWei}) {
        if (watched != EditOf(id))
            continue;
        if (event->type() == QEvent::KeyPress && TabFromEditor(id, static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(event);
            PortOf(id).SetComposing(!im->preeditString().isEmpty());
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Only the user leaves an editor: the program moving the focus (the door keeps that out), a menu or
            // another window do not.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
                !controller_->Cells().Editors().Editor(id).visible)
                return false;
            door_->Command([this, id] {
                PortOf(id).SetComposing(false);
                switch (id) {
                case sheet::EditorId::Jss: controller_->Items().JssEdtExit(); break;
                case sheet::EditorId::Gg: controller_->Names().GgEdtExit(); break;
                case sheet::EditorId::BuWei: controller_->Names().BuWeiEdtExit(); break;
                }
            });
        }
    }
    return false;
}

void TAppLiFrm::WireEditing()
{
    for (sheet::EditorId id : {sheet::EditorId::Gg, sheet::EditorId::Jss, sheet::EditorId::BuWei}) {
        TWispEdit* edit = EditOf(id);
        edit->installEventFilter(this);
        if (id != sheet::EditorId::Jss)
            edit->OnKeyDown = [this, id](int& key, Qt::KeyboardModifiers mods) { EditorKeyDown(id, key, mods); };
    }
    controller_->Expression().StartWithSwitches(DynaColcb->isChecked(), memoOnlycb->isChecked());
    sheet::CommandDoor& door = *door_;
    sheet::door::OnCommand(door, DynaColcb, &QCheckBox::clicked, this,
                           [this](bool on) { controller_->Expression().DynaColcbClick(on); });
    sheet::door::OnCommand(door, memoOnlycb, &QCheckBox::toggled, this,
                           [this](bool on) { controller_->Expression().memoOnlycbClick(on); });
    controller_->SetParser(CalcParser);
    for (QAction* a : popJss->actions()) {
        if (a->shortcut() == QKeySequence(Qt::Key_F5)) {
            sheet::door::OnCommand(door, a, &QAction::triggered, this, [this] { controller_->Expression().pmCalcClick(); });
            // The menu's entry works on the expression's selection only; the menu opens inside the command of
            // the click that asks for it.
            sheet::door::OnJoin(door, popJss, &QMenu::aboutToShow, this,
                                [this, a] { a->setEnabled(controller_->Expression().JssEdtContextPopup()); });
        } else if (a->shortcut() == QKeySequence(Qt::Key_F6)) {
            sheet::door::OnCommand(door, a, &QAction::triggered, this, [this] {
                controller_->Cells().Activate(sheet::EditorId::Jss);
                controller_->Expression().RefeClick();
            });
        }
    }
    JssEdt->addActions(popJss->actions());
}

void TAppLiFrm::EvaluateAllItems()
{
    door_->Join([this] { controller_->Items().EvaluateAllItems(); });
}

void TAppLiFrm::RecalculateAll()
{
    door_->Join([this] { controller_->Items().RecalculateAll(); });
}

std::optional<int> TAppLiFrm::chooseReference(const std::vector<std::string>& names)
{
    return TRefeFrm::Choose(this, names);
}

void TAppLiFrm::cutToClipboard(const std::string& cut) { QApplication::clipboard()->setText(platform::fromGbk(cut)); }
