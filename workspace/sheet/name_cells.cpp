/*
 * Turns what is typed in the name, location and unit cells into changes of the current part's
 * items. A name either becomes the item's free name or, in quota-direct mode, is looked up as a
 * "code|name" text in the quota and bill libraries. A name or location typed on a row that is not
 * an item's first row either splits the item owning that row through ItemStore or adds a new item.
 * Each change goes to ItemStore.CurrentPartChanged or LocationChanged, and then to the sheet's
 * document, which redraws the cells (Settle) before the next editor reads them.
 */
#include "workspace/sheet/name_cells.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/line_text.h"
#include "workspace/sheet/quota_load_messages.h"

#include "core/billdb/de_fun.h"
#include "core/billdb/qd.h"
#include "core/billdb/qd_db_class.h"
#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "core/text/text_helpers.h"
#include "core/view/virtual_keys.h"
#include "ground/project_save.h"

using cp936::gbk;

namespace sheet {

namespace {

// The first two bytes count as a library prefix only when IsLibCode accepts them; otherwise the
// prefix is empty.
std::string LibPrefix(std::string_view text)
{
    return text.size() >= 2 && IsLibCode(text.substr(0, 2)) ? std::string(text.substr(0, 2)) : std::string();
}

// A found quota or bill item, whoever owns it.
struct Found {
    std::string debh, demc, dw, delb;
};

// Tries, in order, the current quota library, the supplementary library when it is loaded, the
// lookup by code (which reports a library it could not read in libraryLoad), and then the
// bill-item library. The first match wins. A bill item has no category.
std::optional<Found> LookUpCode(const std::string& code, TQdDbClass* billDb, TDeLibraryLoad& libraryLoad)
{
    auto from = [](const TDEOb* de) { return Found{de->DEBH, de->DEMC, de->DW, de->DELB}; };
    if (CurDek)
        if (const TDEOb* de = CurDek->FindDe(code, CurDekName))
            return from(de);
    if (BcDekLoaded && BcDek)
        if (const TDEOb* de = BcDek->FindDe(code, CurDekName))
            return from(de);
    // The item returned by code is owned here and freed after its fields are copied.
    if (const std::unique_ptr<TDEOb> de{TDefun::GetDeByCode(code, &libraryLoad)})
        return from(de.get());
    if (billDb) {
        TQd qd;
        billDb->GetQd(code, qd);
        if (!qd.bh.empty())
            return Found{qd.bh, qd.mc, qd.dw, std::string()};
    }
    return std::nullopt;
}

// Uses atoi, so an empty cell or a non-numeric cell gives 0, which callers take as "no item".
int NumberInCell(const std::string& text)
{
    return text.empty() ? 0 : std::atoi(text.c_str());
}


} // namespace

// A null item or empty text changes nothing. Without quota-direct mode the trimmed text is the
// name.
void NameCells::SetItemName(TGGOb* item, const std::string& text)
{
    if (!item || text.empty())
        return;
    if (!IsZtde) {
        item->Mc = Trim(text);
        return;
    }
    if (!CurDek && !BcDek) {
        prompts_.messageBox(gbk("当前定额库不存在！"), gbk("禾岚软件"), ports::MsgIcon::Information,
                            ports::MsgButtons::OK);
        return;
    }
    const std::string prefix = LibPrefix(text);
    // Text before the first '|' is the code. Anything after it is a typed name, which may itself
    // contain '|'.
    const std::size_t bar = text.find('|');
    const bool hasName = bar != std::string::npos;
    const std::string code = hasName ? text.substr(0, bar) : text;
    const std::string name = hasName ? text.substr(bar + 1) : std::string();
    TDeLibraryLoad libraryLoad;
    const std::optional<Found> found = LookUpCode(code, billDb_, libraryLoad);
    // The damaged-library message is shown even when an earlier source found the code.
    if (libraryLoad.Result.Damaged()) {
        // The library the code names cannot be read: the code counts as not found, and the user learns why.
        const projectsave::LoadMessages messages = QuotaLibraryLoadMessages();
        prompts_.messageBox(projectsave::LoadFailureText(messages, libraryLoad.File, libraryLoad.Result.Reason),
                            messages.caption, messages.icon, ports::MsgButtons::OK);
    }
    if (!found) {
        item->Mc = text;
        // With a supplementary library loaded, an unfound code followed by a name clears the
        // item's category.
        if (hasName && BcDekLoaded)
            item->DeLb.clear();
        return;
    }
    // A name typed after the code renames an item of a library; a bare code applies its quota.
    if (hasName && name != item->GetGgName() && !item->DeLb.empty()) {
        item->Mc = prefix.empty() ? text : text.substr(2);
        return;
    }
    // A different code or library prefix adopts the found item's code, name, unit and category.
    // The same code keeps the typed text as it stands.
    if (item->GetDeCode() != found->debh || item->GetLibCode() != prefix) {
        item->Mc = found->debh + "|" + found->demc;
        item->DW = found->dw;
        item->DeLb = found->delb;
    } else {
        item->Mc = text;
    }
}

bool NameCells::DoCommitNameEditor()
{
    // Blank input (only spaces) commits nothing.
    const std::string typed = Ed.GgEdt.text();
    if (IsBlank(typed))
        return false;
    if (!S.CurPart) {
        prompts_.messageBox(gbk("还没有选择分部！1"), gbk("禾岚提示"), ports::MsgIcon::Error, ports::MsgButtons::OK);
        return false;
    }
    // r is the grid's current row and g is the row the editor was placed on. An item counts only
    // when g is its first row; otherwise item is null and b is 0.
    const int r = grid_.row();
    const int g = Ed.GgEdt.tag;
    TGGList* list = S.CurList();
    TGGOb* owner = list ? list->GetObByRow(g) : nullptr;
    TGGOb* item = owner && owner->BeRow == g ? owner : nullptr;
    const std::string name = item ? item->Mc : std::string();
    const int b = item ? item->BeRow : 0;
    // The typed name is applied when it differs and the current row is the item's first row.
    // Otherwise, a name typed after a trim change or on another row splits the item or adds a new
    // one.
    if (typed != name && r == b) {
        SetItemName(item, typed);
        items_.CurrentPartChanged();
        ShowNameCells(item, g);
        cells_.ShowText(EditorId::Gg, item->ShownName());
        // The renamed item becomes the edited one if the click left another item current.
        if (item != E.Item())
            items_.SwitchItem(g);
    } else if (Trim(typed) != name || r != b) {
        if (!grid_.cell(calccol::Expression, g).empty() && owner) {
            // The split is of the item the name was typed on, whichever item the click made current.
            if (owner != E.Item())
                items_.SwitchItem(g);
            items_.SplitItem(typed);
        } else {
            // A part with no item list yet gets an empty one here, so the new item has a list to
            // join.
            if (!S.CurPart->GGList)
                S.CurPart->GGList = std::make_unique<TGGList>();
            list = S.CurList();
            auto* added = new TGGOb;
            added->RowCout = 1;
            added->BeRow = r;
            // The new item goes right after the owner of row g, or at the end of the list when no
            // item owns that row. It takes the grid's current row as its first row and spans one
            // row.
            const int at = owner ? list->IndexOf(owner) + 1 : list->Count();
            list->InsertOb(at, added);
            // The edit's mark is cleared while the list and its rows change, and set on the new
            // item only after Settle has redrawn the rows; the expression editor then opens on its
            // row.
            E.UnmarkEdited(list);
            SetItemName(added, typed);
            cells_.ShowText(EditorId::Gg, added->Mc);
            doc_.ResultChanged(added);
            items_.MakeCurrent(added);
            doc_.RowsChanged(true);
            doc_.Settle();
            E.MarkEdited(S.CurList(), added);
            cells_.PlaceEditor(EditorId::Jss, calccol::Expression, added->BeRow);
        }
    }
    cells_.MarkModified(EditorId::Gg, false);
    return true;
}

// Up and Down move two grid rows at a time, and only while a row that far away exists. Left at the
// caret's start goes to the location editor, and Right at its end goes to the expression editor.
void NameCells::GgEdtKeyDown(int key, unsigned)
{
    const int row = grid_.row();
    switch (key) {
    case vk::Escape:
        // Esc drops what was typed: nothing of it waits to be committed.
        cells_.HideEditor(EditorId::Gg, true);
        cells_.MarkModified(EditorId::Gg, false);
        grid_.setCurrentCell(calccol::Name, Ed.GgEdt.tag);
        view_.focusGrid();
        break;
    case vk::Prior:
    case vk::Next: {
        const int tag = Ed.GgEdt.tag;
        StoreNameEditor();
        cells_.HideCellEditors();
        grid_.setCurrentCell(calccol::Name, tag);
        view_.focusGrid();
        break;
    }
    case vk::Up:
        if (row > 2) {
            StoreNameEditor();
            grid_.setRow(row - 2);
            cells_.PlaceEditor(EditorId::Gg, calccol::Name, row - 2);
        }
        break;
    case vk::Down:
        if (row < grid_.rowCount() - 2) {
            StoreNameEditor();
            grid_.setRow(row + 2);
            cells_.PlaceEditor(EditorId::Gg, calccol::Name, row + 2);
        }
        break;
    case vk::Left:
        if (Ed.GgEdt.caret() == 0) {
            cells_.PlaceEditor(EditorId::BuWei, calccol::Location, E.Row());
            GgEdtExit();
            cells_.HideEditor(EditorId::Gg, false);
        }
        break;
    case vk::Right:
        if (Ed.GgEdt.caret() >= static_cast<int>(Ed.GgEdt.text().size())) {
            GgEdtExit();
            cells_.HideEditor(EditorId::Gg, false);
            cells_.PlaceEditor(EditorId::Jss, calccol::Expression, E.Row());
        }
        break;
    case vk::Return:
        // Return acts only on an even editor row. A visible name is committed before the
        // expression editor opens.
        if (Ed.GgEdt.tag % 2 == 0) {
            if (Ed.GgEdt.visible && !Ed.GgEdt.text().empty())
                DoCommitNameEditor();
            cells_.PlaceEditor(EditorId::Jss, calccol::Expression, E.Row());
            cells_.HideEditor(EditorId::Gg, true);
            cells_.MarkModified(EditorId::Gg, false);
        }
        break;
    default: break;
    }
}

void NameCells::GgEdtExit()
{
    // Nothing is stored when the editor was not changed or no item is edited, when the row has no
    // item number, or when the text is empty.
    if (!Ed.GgEdt.modified || !E.Item())
        return;
    const int tag = Ed.GgEdt.tag;
    const std::string typed = Ed.GgEdt.text();
    if (grid_.cell(calccol::Number, tag).empty() || typed.empty())
        return;
    // The item whose first row the editor is on, which need not be the one a click made current.
    TGGList* list = S.CurList();
    TGGOb* item = list ? list->GetObByRow(tag) : nullptr;
    if (!item || item->BeRow != tag)
        item = E.Item();
    cells_.MarkModified(EditorId::Gg, false);
    const int t0 = item->GetGgType(0);
    SetItemName(item, typed);
    items_.CurrentPartChanged();
    ShowNameCells(item, tag);
    // A name that changes the item's type redraws all rows, not just its cells.
    if (item->GetGgType(0) != t0)
        doc_.RowsChanged(false);
}

void NameCells::StoreNameEditor()
{
    if (!Ed.GgEdt.modified || IsBlank(Ed.GgEdt.text()))
        return;
    const int tag = Ed.GgEdt.tag;
    // A row with an item number renames that item. A pending name on an even row without a number
    // makes a new item or splits one.
    if (!grid_.cell(calccol::Number, tag).empty())
        GgEdtExit();
    else if (tag % 2 == 0)
        DoCommitNameEditor();
    cells_.MarkModified(EditorId::Gg, false);
}

void NameCells::StoreShownEditors()
{
    // The name editor is stored whenever it is visible on a numbered row, since GgEdtExit checks
    // for changes itself. The location editor is stored only when it was changed.
    if (Ed.GgEdt.visible && !grid_.cell(calccol::Number, Ed.GgEdt.tag).empty())
        GgEdtExit();
    if (Ed.BuWeiEdt.visible && Ed.BuWeiEdt.modified && !grid_.cell(calccol::Number, Ed.BuWeiEdt.tag).empty()) {
        BuWeiEdtExit();
        cells_.MarkModified(EditorId::BuWei, false);
    }
}

void NameCells::BuWeiEdtKeyDown(int key, unsigned)
{
    const int row = grid_.row();
    // Stores the location when its editor is still shown, then hides the editor without the flag
    // the Escape branch of GgEdtKeyDown passes.
    auto leave = [this] {
        if (Ed.BuWeiEdt.visible)
            BuWeiEdtExit();
        cells_.HideEditor(EditorId::BuWei, false);
    };
    switch (key) {
    case vk::Escape:
    case vk::Prior:
    case vk::Next:
    case vk::Return: {
        const int tag = Ed.BuWeiEdt.tag;
        leave();
        grid_.setCurrentCell(calccol::Location, tag);
        cells_.PlaceEditor(EditorId::Gg, calccol::Name, grid_.row());
        break;
    }
    case vk::Up:
        if (row > 1) {
            leave();
            // From row 2, two rows up would be 0, so the row stays at 2.
            grid_.setRow(row - 2 >= 1 ? row - 2 : row);
            cells_.PlaceEditor(EditorId::BuWei, calccol::Location, grid_.row());
        }
        break;
    case vk::Down:
        if (row < grid_.rowCount() - 2) {
            leave();
            grid_.setRow(row + 2);
            cells_.PlaceEditor(EditorId::BuWei, calccol::Location, grid_.row());
        }
        break;
    case vk::Right:
        if (Ed.BuWeiEdt.caret() >= static_cast<int>(Ed.BuWeiEdt.text().size())) {
            leave();
            cells_.PlaceEditor(EditorId::Gg, calccol::Name, E.Row());
        }
        break;
    default: break;
    }
}

void NameCells::BuWeiEdtExit()
{
    const int tag = Ed.BuWeiEdt.tag;
    TGGList* list = S.CurList();
    // Item numbers in the number cell start at 1, so number n is list entry n-1.
    const int n = NumberInCell(grid_.cell(calccol::Number, tag));
    if (n > 0) {
        if (TGGOb* item = list ? list->GetObject(n - 1) : nullptr) {
            const int t0 = item->GetGgType(0);
            item->Part = Ed.BuWeiEdt.text();
            items_.LocationChanged(item);
            ShowLocationCell(item);
            if (item->GetGgType(0) != t0)
                doc_.RowsChanged(false);
        }
    } else if (!Ed.BuWeiEdt.text().empty()) {
        // A location typed on an odd row without an item is dropped. On an even row it starts a
        // new item: the name editor is moved to that row, and the item owning it is split there
        // with no name.
        if (tag % 2 == 1) {
            cells_.ClearText(EditorId::BuWei);
        } else if (S.CurPart) {
            // A later line of an item splits it there; a row no item owns gets a new item of its own.
            cells_.RetagName(tag);
            TGGOb* owner = list ? list->GetObByRow(tag) : nullptr;
            if (owner != E.Item())
                items_.SwitchItem(tag);
            const std::string location = Ed.BuWeiEdt.text();
            // Settle first shows the split rows, so the new item's location is written onto rows
            // already drawn.
            if (TGGOb* added = items_.SplitItem(std::string())) {
                doc_.Settle();
                const int t0 = added->GetGgType(0);
                added->Part = location;
                items_.LocationChanged(added);
                ShowLocationCell(added);
                if (added->GetGgType(0) != t0)
                    doc_.RowsChanged(false);
            }
        }
    }
    cells_.HideEditor(EditorId::BuWei, false);
}

void NameCells::ShowNameCells(TGGOb* item, int row)
{
    doc_.ItemCellChanged(item, calccol::Name, row);
    doc_.ItemCellChanged(item, calccol::Unit, row);
    // The editors placed next read their texts from the cells.
    doc_.Settle();
}

void NameCells::ShowLocationCell(TGGOb* item)
{
    doc_.ItemCellChanged(item, calccol::Location, item->BeRow);
    doc_.Settle();
}

void NameCells::sgCalcCellValidate(int col, int row, const std::string& value)
{
    // Only the unit column is checked; other cells pass unchanged.
    if (col != calccol::Unit)
        return;
    const int n = NumberInCell(grid_.cell(calccol::Number, row));
    TGGList* list = S.CurList();
    TGGOb* item = list && n > 0 ? list->GetObject(n - 1) : nullptr;
    if (!item)
        return;
    item->DW = value;
    // The totals name items by name and unit.
    items_.CurrentPartChanged();
    if (value.empty())
        return;
    // A unit not yet in the combo is added both to the combo and to the window's unit choices.
    std::vector<std::string>& combo = grid_.comboItems();
    if (std::find(combo.begin(), combo.end(), value) == combo.end()) {
        combo.push_back(value);
        W.UnitChoices = combo;
    }
    TIniFile ini(AppPath + "系统设置.ini");
    const std::string section = gbk("常用单位");
    const std::string key = gbk("单位");
    // An absent key starts from the units the combo showed, so they stay; the stored form ends each unit
    // with ",".
    std::string stored = ini.ReadString(section, key, gbk("米,平方米,立方米,千克,吨,升,克,套,台,个,件"));
    // The stored list is searched as plain text, and a unit found anywhere in it is not added
    // again.
    if (stored.find(value) != std::string::npos)
        return;
    if (!stored.empty() && stored.back() != ',')
        stored += ',';
    stored += value + ",";
    ini.WriteString(section, key, stored);
    ini.UpdateFile();
}

} // namespace sheet
