// The sheet window's item and part commands: the tool strips under the grid and above the tree, the grid's,
// the tree's, the paste and the expression editor's menus, each entry forwarded to the controller.
#include "workspace/sheet/window/app_li_frm.h"

#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/command_door_qt.h"

#include "core/ui/wisp_edit.h"
#include "platform/string_grid.h"
#include "tools/const_char_frm.h"
#include "treeview/my_tree_view.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>

#include <functional>

namespace {

// The paste menu opens this far below the top left corner of its button.
constexpr int kPasteMenuDrop = 20;

// Reads the keyboard's state at the moment of the click rather than from the triggering event, so
// the copy-row commands see Ctrl held on either a button or a menu entry.
bool CtrlHeld() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

} // namespace

// Commands are looked up by object name. A name with no matching child is skipped without notice,
// and a name matching both a tool button and an action binds both.
void TAppLiFrm::WireCommands()
{
    // The lambdas below keep a reference to the controller object, which must outlive every
    // connection made here.
    sheet::TSheetController& c = *controller_;
    sheet::CommandDoor& door = *door_;
    // Every entry runs its command and then shows the state once.
    auto bind = [this, &door](const char* name, std::function<void()> command) {
        // findChild searches all descendants, so buttons and actions nested in panes and menus are
        // found.
        if (auto* button = findChild<QToolButton*>(QString::fromLatin1(name)))
            sheet::door::OnCommand(door, button, &QToolButton::clicked, this, command);
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name)))
            sheet::door::OnCommand(door, action, &QAction::triggered, this, command);
    };
    // Each pair names a tool button and the menu entry that share its command.
    for (const char* name : {"copyspd", "pmiCopyGG"})
        bind(name, [&c] { c.Clipboard().copyspdClick(); });
    for (const char* name : {"CutSpd", "pmiCutGG"})
        bind(name, [&c] { c.ItemCmds().pmCutGGClick(); });
    bind("btnBlockPaste", [&c] { c.Paste().btnBlockPasteClick(); });
    for (const char* name : {"btnAddZm", "pmAddGG"})
        bind(name, [&c] { c.ItemCmds().InsertGG(sheet::InsertMode::Append, std::string()); });
    for (const char* name : {"insertspd", "pmInsertGG"})
        bind(name, [&c] { c.ItemCmds().InsertGG(sheet::InsertMode::NextToCurrent, std::string()); });
    for (const char* name : {"DDeletespd", "pmDeleteGG"})
        bind(name, [&c] { c.ItemCmds().DDeletespdClick(true); });
    for (const char* name : {"MCopySpd", "pmMCopy"})
        bind(name, [&c] { c.Tools().pmMCopyClick(); });
    for (const char* name : {"sbRefush", "pmRefush"})
        bind(name, [&c] { c.ItemCmds().RefreshItems(true); });
    bind("btnSort", [&c] { c.ItemCmds().btnSortClick(); });
    bind("pmDevidegg", [&c] { c.ItemCmds().pmDevideggClick(); });
    for (const char* name : {"pmPaseGG", "PmiDejss"})
        bind(name, [&c] { c.Paste().PmiDejssClick(); });
    for (const char* name : {"pmMergeJss", "Pmizjjss"})
        bind(name, [&c] { c.Paste().pmMergeJssClick(); });
    for (const char* name : {"pmPaseJss", "Pmithjss"})
        bind(name, [&c] { c.Paste().pastejssspdClick(); });
    bind("pmiCopyJssRow", [&c] { c.Clipboard().CopyBlockRows(true, CtrlHeld()); });
    bind("pmiCopyMemRow", [&c] { c.Clipboard().CopyBlockRows(false, CtrlHeld()); });
    bind("pmJgCopy", [&c] { c.Clipboard().pmJgCopyClick(); });
    bind("N8", [&c] { c.ItemCmds().SortItems(true); });
    bind("N9", [&c] { c.ItemCmds().SortItems(false); });
    bind("pmInsEmptRow", [&c] { c.ItemCmds().pmInsEmptRowClick(); });
    bind("pmInportOther", [&c] { c.Tools().pmInportOtherClick(); });
    // The totals-part wizard: off until the sheet is given it.
    bind("pmiGetTotal", [&c] { c.Totals().pmiGetTotalClick(); });
    // The wizard's enabled state is read only once, here. Later changes in TotalsPartAvailable are
    // not reflected.
    if (auto* a = findChild<QAction*>("pmiGetTotal"))
        a->setEnabled(c.Totals().TotalsPartAvailable());
    // The palette types into the editor that was last active; it never takes the focus from it.
    for (const char* name : {"btnSymbols", "pmConstChar"})
        bind(name, [this] { ToggleConstChar(this, [this](const std::string& text) { InsertIntoEditor(text); }); });

    bind("btnAddFB", [&c] { c.PartCmds().pmiAddPartClick(); });
    bind("btnDelFB", [&c] { c.PartCmds().pmiDelPartClick(); });
    bind("ReNameFB", [&c] { c.PartCmds().pmiRenameClick(); });
    bind("btnCopyFb", [&c] { c.PartCmds().pmiCopyPartClick(); });
    bind("btnPaserFB", [&c] { c.PartCmds().pmiPastePartClick(); });
    for (const char* name : {"btnMoveUpFB", "pmiMoveUpFB"})
        bind(name, [&c] { c.PartCmds().pmiMoveUpFBClick(); });
    for (const char* name : {"btnMoveDownFb", "pmiMoveDownFb"})
        bind(name, [&c] { c.PartCmds().pmiMoveDownFbClick(); });
    // The tree menu's part actions are held as members, so they are bound directly. The call
    // reaches controller_ when clicked, not when wired.
    const std::pair<QAction*, void (sheet::PartCommands::*)()> partEntries[] = {
        {pmiAddPart, &sheet::PartCommands::pmiAddPartClick},   {pmiInsPart, &sheet::PartCommands::pmiInsPartClick},
        {pmiDelPart, &sheet::PartCommands::pmiDelPartClick},   {pmiRename, &sheet::PartCommands::pmiRenameClick},
        {pmiCopyPart, &sheet::PartCommands::pmiCopyPartClick}, {pmiPastePart, &sheet::PartCommands::pmiPastePartClick},
        {pmiSetRef, &sheet::PartCommands::pmiSetRefClick},
    };
    // The member pointer is copied into each lambda so every entry calls its own command.
    for (const auto& [action, command] : partEntries)
        sheet::door::OnCommand(door, action, &QAction::triggered, this,
                               [this, command = command] { (controller_->PartCmds().*command)(); });

    // "粘贴" opens the paste menu below itself.
    if (auto* paste = findChild<QToolButton*>("pastggspd"))
        sheet::door::OnCommand(door, paste, &QToolButton::clicked, this,
                               [this, paste] { Pmpaste->popup(paste->mapToGlobal(QPoint(0, kPasteMenuDrop))); });
    // The window starts without project tools, so MCopySpd, pmMCopy and pmInportOther stay
    // disabled until SetProjectTools is given a non-null value.
    SetProjectTools(nullptr);
}

// The controller gets the tools first. The three dependent controls are then enabled exactly when
// tools is non-null, and any control not found is skipped.
void TAppLiFrm::SetProjectTools(sheet::ProjectTools* tools)
{
    controller_->SetProjectTools(tools);
    const bool on = tools != nullptr;
    if (auto* b = findChild<QToolButton*>("MCopySpd"))
        b->setEnabled(on);
    for (const char* name : {"pmMCopy", "pmInportOther"})
        if (auto* a = findChild<QAction*>(name))
            a->setEnabled(on);
}

// This is called in code rather than from a bound control, so the controller's work runs inside
// door_->Join.
void TAppLiFrm::pmiGetTotalClick()
{
    door_->Join([this] { controller_->Totals().pmiGetTotalClick(); });
}

// It refreshes the items the same way the sbRefush and pmRefush entries do, passing true.
void TAppLiFrm::sbRefushClick()
{
    door_->Join([this] { controller_->ItemCmds().RefreshItems(true); });
}

void TAppLiFrm::RunExpressionWizard()
{
    // The expression wizard's own entry point, run through door_->Join like the two calls above.
    door_->Join([this] { controller_->Tools().RunExpressionWizard(); });
}
