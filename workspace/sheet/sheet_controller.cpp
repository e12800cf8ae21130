#include "workspace/sheet/sheet_controller.h"

#include "workspace/sheet/sheet_layout.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/store/zq_ob.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "core/view/tree_view.h"

using cp936::gbk;

namespace sheet {

SheetView::~SheetView() = default;

CellRect SheetView::cellRect(int col, int row) const
{
    // A plain layout for views without pixels: the design widths and the rows' own heights.
    return CellRect{col * 80, row * 21, 80, 21};
}

TSheetController::TSheetController(view::GridModel& grid, TMyCustomTreeView& tree, ports::Prompts& prompts,
                                   SheetView& view)
    : JssLines(kLineBufferSize), MemoLines(kLineBufferSize), grid_(grid), tree_(tree), prompts_(prompts), view_(view)
{
    grid_.setColCount(kGridCols);
    grid_.setFixedCols(1);
    grid_.setFixedRows(1);
    grid_.setRowCount(kDesignRows);
    grid_.setDefaultRowHeight(JssRowHeight > 0 ? JssRowHeight : 21);
    grid_.setRowHeight(0, kHeaderRowHeight);
    static const int designWidths[kGridCols] = {38, 63, 284, 40, 81, 350};
    for (int c = 0; c < kGridCols; ++c) {
        grid_.setCell(c, 0, ColumnHeader(c));
        grid_.setColWidth(c, designWidths[c]);
    }
    view::GridOptions& o = grid_.options();
    o.rangeSelect = false;
    o.showSelection = false;
    o.colSizing = true;
    o.rowSizing = true;
    o.tabs = true;
    o.editing = true;
    GgEdt.color = JssEdt.color = BuWeiEdt.color = CalcBKClr;
    CreateOwned();
    AttachGridEvents();
    CommitNameEditor = [this] { return DoCommitNameEditor(); };
}

TSheetController::~TSheetController() { FreeOwned(); }

CellEditor& TSheetController::Editor(EditorId id)
{
    switch (id) {
    case EditorId::Gg: return GgEdt;
    case EditorId::BuWei: return BuWeiEdt;
    case EditorId::Jss: break;
    }
    return JssEdt;
}

const CellEditor& TSheetController::Editor(EditorId id) const
{
    return const_cast<TSheetController*>(this)->Editor(id);
}

void TSheetController::AttachGridEvents()
{
    view::GridEvents& ev = grid_.events();
    ev.OnClickCell = [this](int col, int row) { sgCalcClickCell(row, col, MouseX); };
    ev.OnSelectCell = [this](int col, int row, bool& canSelect) { sgCalcSelectCell(col, row, canSelect); };
    ev.OnRowChanging = [this](int oldRow, int newRow, bool& allow) { sgCalcRowChanging(oldRow, newRow, allow); };
    ev.OnKeyPress = [this](char& key) { sgCalcKeyPress(key); };
    ev.OnKeyDown = [this](int& key, unsigned shift) { sgCalcKeyDown(key, shift); };
    ev.OnKeyUp = [this](int& key, unsigned shift) { sgCalcKeyUp(key, shift); };
    ev.OnTopLeftChanged = [this] { sgCalcTopLeftChanged(); };
    ev.OnEndColumnSize = [this](int col) { sgCalcEndColumnSize(col); };
    ev.OnGetCellColor = [this](int col, int row, TColor& brush, TColor& font) { sgCalcGetCellColor(col, row, brush, font); };
    ev.OnGetAlignment = [this](int col, int row, view::Align& align) { sgCalcGetAlignment(col, row, align); };
    ev.OnGetEditorType = [this](int col, int row, view::EditorType& type) {
        // Only the unit cell of an item's first row edits in the grid; the other cells have the sheet's editors.
        type = col == 3 && !grid_.cell(0, row).empty() ? view::EditorType::ComboEdit : view::EditorType::None;
    };
    ev.OnCanEditCell = [this](int col, int row, bool& canEdit) { canEdit = col == 3 && !grid_.cell(0, row).empty(); };
    ev.OnCellValidate = [this](int col, int row, std::string& value, bool&) { sgCalcCellValidate(col, row, value); };
}

// ---------------------------------------------------------------- lifecycle

void TSheetController::FormShow()
{
    TIniFile ini(AppPath + "系统设置.ini");
    UnitChoices.assign(1, std::string());
    const std::string units = ini.ReadString(gbk("常用单位"), gbk("单位"), gbk("米,平方米,立方米,千克,吨,升,克,套,台,个,件"));
    std::size_t start = 0;
    while (start <= units.size()) {
        std::size_t comma = units.find(',', start);
        if (comma == std::string::npos)
            comma = units.size();
        if (comma > start)
            UnitChoices.push_back(units.substr(start, comma - start));
        start = comma + 1;
    }
    grid_.comboItems() = UnitChoices;
    IsZtde = ini.ReadBool("desz", "isztde", false);
    EditRow = 1;
    ModeStatusText = IsZtde ? gbk("直套定额") : gbk("开列项目");
    SetGrid(false);
    SetAutoSaveTime();
}

void TSheetController::SetAutoSaveTime()
{
    AutoSaveTimer.enabled = false;
    if (const std::optional<int> ms = AutoSaveIntervalMs(AutoSaveTime)) {
        AutoSaveTimer.intervalMs = *ms;
        AutoSaveTimer.enabled = true;
    }
}

void TSheetController::FormActivate()
{
    const std::optional<int> ms = AutoSaveIntervalMs(AutoSaveTime);
    if (ms)
        AutoSaveTimer.intervalMs = *ms;
    AutoSaveTimer.enabled = ms.has_value();
}

// ---------------------------------------------------------------- parts tree

void TSheetController::PmState(TMyTreeNode* Node)
{
    if (!Node)
        return;
    const int level = tree_.NodeLevel(Node);
    if (level != 0 && level != 1)
        return;
    const bool part = level == 1;
    TreeMenu.rename = part;
    TreeMenu.setRefer = part;
    TreeMenu.addPart = true;
    TreeMenu.insertPart = part;
    TreeMenu.deletePart = part;
    TreeMenu.copyPart = part;
    TreeMenu.pastePart = CopiedPart != nullptr;
    tree_.SetReadOnly(!part);
}

void TSheetController::MyTvEdited(TMyTreeNode* Node, const std::string& S)
{
    // A node the part commands added may carry no object until the tree is rebuilt: nothing to rename then.
    if (!Node || !tree_.GetSelected())
        return;
    if (TZqOb* ob = tree_.NodeData(Node))
        ob->Mc = S;
}

void TSheetController::pmHideTreeClick() { TreeVisible = !TreeVisible; }

void TSheetController::pmiHideDeDHClick() { QuotaPaneVisible = !QuotaPaneVisible; }

void TSheetController::cbMaxInputClick(bool checked)
{
    MaxInput = checked;
    if (checked) {
        if (TreeVisible)
            pmHideTreeClick();
        if (QuotaPaneVisible)
            pmiHideDeDHClick();
    } else {
        if (!TreeVisible)
            pmHideTreeClick();
        if (!QuotaPaneVisible)
            pmiHideDeDHClick();
    }
    view_.focusGrid();
}

void TSheetController::pgcProjectChange(SheetPage page)
{
    ActivePage = page;
    view_.closeFindDialog();
    ShowPage(true);
}

void TSheetController::ShowPage(bool selectFirst)
{
    if (ActivePage == SheetPage::Items)
        ShowItemsPage(selectFirst);
    else if (ShowTotalsPage)
        ShowTotalsPage(selectFirst);
}

// ---------------------------------------------------------------- layout

void TSheetController::SetGrid(bool)
{
    if (CalcColWidth < kMinCalcColWidth)
        CalcColWidth = kMinCalcColWidth;
    CalcCharsPerLine(view_.charWidthA());
    const int widths[kGridCols] = {NumColWidth, PartColWidth, TypeColWidth, UnitColWidth, SLColWidth, CalcColWidth};
    for (int c = 0; c < kGridCols; ++c)
        grid_.setColWidth(c, widths[c]);
    GgEdt.text.clear();
    GgEdt.caret = 0;
    HideCellEditors();
    if (CurPart)
        RedisplayPart(true);
}

void TSheetController::SetGridFontSize(const std::string& name)
{
    if (const std::optional<GridFontChoice> choice =
            GridFontFor(name, [this](int size) { return view_.fontPixelHeight(size); })) {
        GlobalFont.Size = choice->size;
        JssRowHeight = choice->jssRowHeight;
        MemoRowHeight = choice->memoRowHeight;
    }
    SetGrid(false);
}

void TSheetController::SetNameHeaders()
{
    if (!IsZtde)
        grid_.setCell(2, 0, ItemListNameHeader());
    if (totals_)
        totals_->setCell(3, 0, ItemListNameHeader());
}

void TSheetController::sgCalcEndColumnSize(int col)
{
    const int limit = ColumnWidthLimit(view_.searchPanelWidth(), NumColWidth, TreeVisible, view_.treeWidth());
    if (grid_.colWidth(col) > limit)
        grid_.setColWidth(col, limit);
    NumColWidth = grid_.colWidth(0);
    PartColWidth = grid_.colWidth(1);
    TypeColWidth = grid_.colWidth(2);
    UnitColWidth = grid_.colWidth(3);
    SLColWidth = grid_.colWidth(4);
    CalcColWidth = grid_.colWidth(5);
    StoreWidthsInProject();
    SetGrid(false);
}

int TSheetController::RowHeightFor(int row) const
{
    if (row % 2 == 1)
        return grid_.tag() == 1 ? 0 : MemoRowHeight;
    return JssRowHeight;
}

void TSheetController::ResetRowHeights()
{
    for (int r = 1; r < grid_.rowCount(); ++r)
        grid_.setRowHeight(r, RowHeightFor(r));
}

void TSheetController::DisMemcbClick(bool checked)
{
    ShowMemoRows = checked;
    HideCellEditors();
    {
        view::UpdateScope update(grid_);
        if (checked) {
            grid_.setTag(0);
            if (CurPart) {
                for (int r = 1; r < grid_.rowCount(); ++r)
                    if (r % 2 == 1 || grid_.rowHeight(r) == 0)
                        grid_.setRowHeight(r, RowHeightFor(r));
                HideCollapsedItemRows();
            }
        } else {
            grid_.setTag(1);
            for (int r = 1; r < grid_.rowCount(); r += 2)
                grid_.setRowHeight(r, 0);
        }
    }
    if (!CurPart)
        ResetRowHeights();
}

// ---------------------------------------------------------------- editors

void TSheetController::HideEditor(CellEditor& e, bool clearText)
{
    e.visible = false;
    if (clearText) {
        e.text.clear();
        e.caret = 0;
        e.selLength = 0;
    }
}

void TSheetController::HideCellEditors()
{
    JssEdt.visible = false;
    BuWeiEdt.visible = false;
    GgEdt.visible = false;
}

void TSheetController::PlaceEditor(EditorId id, int col, int row)
{
    CellEditor& e = Editor(id);
    ActiveEditor = id;
    InChange = true;
    InScroll = true;
    struct Clear {
        TSheetController& c;
        ~Clear()
        {
            c.InChange = false;
            c.InScroll = false;
        }
    } clear{*this};
    {
        view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell, &view::GridEvents::OnRowChanging);
        // Hiding the editor here skips its exit handling: the window applies the hide with events blocked.
        if (e.visible)
            HideEditor(e, true);
        EditRow = row;
        e.text = grid_.cell(col, row);
        e.caret = 0;
        e.selLength = 0;
        e.modified = false;
        if (row != grid_.row())
            grid_.setRow(row);
        if (col != grid_.col())
            grid_.setCol(col);
        view_.scrollToCell(col, row);
        e.tag = row;
        const CellRect r = view_.cellRect(col, row);
        e.bounds = CellRect{r.left, r.top, r.width - 1, r.height - 1};
        e.color = row % 2 == 1 ? MemoBKClr : CalcBKClr;
        if (grid_.cellColor(col, row) == QdBkClr)
            e.color = QdBkClr;
        if (col == 5 && CurItem) {
            const EditorOffsets o = ReadEditorOffsets(AppPath, GlobalFont.Size);
            if (row % 2 == 1) {
                e.adjustTop = o.MTop;
                e.adjustLeft = o.MLeft;
                e.fontColor = DefClr;
            } else {
                e.adjustTop = o.JTop;
                e.adjustLeft = o.JLeft;
                const int state = CurItemState();
                e.fontColor = state == 1 ? RightClr : state == 2 ? ErrorClr : DefClr;
            }
        }
        e.visible = true;
    }
    if (view_.canFocus(id))
        view_.focusEditor(id);
    FocusTimer.enabled = true;
}

void TSheetController::Timer1Timer()
{
    FocusTimer.enabled = false;
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei}) {
        if (Editor(id).visible && view_.canFocus(id) && !view_.hasFocus(id)) {
            view_.focusEditor(id);
            return;
        }
    }
}

// ---------------------------------------------------------------- grid events

void TSheetController::sgCalcSelectCell(int col, int row, bool&)
{
    OnMemoRow = row % 2 == 1;
    EditRow = row;
    SwitchItem(row);
}

void TSheetController::sgCalcKeyDown(int& key, unsigned shift)
{
    const bool ctrl = (shift & view::ssCtrl) != 0;
    if (ctrl && key == 'F') {
        if (OpenFindDialog)
            OpenFindDialog();
        return;
    }
    if ((ctrl || key == vk::Control) && !JssEdt.visible) {
        BlockMode = true;
        grid_.options().showSelection = true;
        grid_.options().rangeSelect = true;
    }
    if (grid_.tag() == 1 && grid_.row() % 2 == 0) {
        // The grid's own step follows, so the cursor walks from expression row to expression row.
        if (key == vk::Down && grid_.row() + 1 < grid_.rowCount())
            grid_.setRow(grid_.row() + 1);
        else if (key == vk::Up && grid_.row() - 1 > 2)
            grid_.setRow(grid_.row() - 1);
        view_.focusGrid();
    }
}

void TSheetController::sgCalcKeyUp(int& key, unsigned)
{
    BlockMode = false;
    if (key != vk::Control) {
        grid_.options().showSelection = false;
        grid_.options().rangeSelect = false;
    }
}

void TSheetController::sgCalcRowChanging(int, int, bool&)
{
    // The name editor keeps its text: a name typed into a row without an item waits for the next click.
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei}) {
        CellEditor& e = Editor(id);
        if (e.visible)
            HideEditor(e, id != EditorId::Gg);
    }
    JssEdt.text.clear();
    BuWeiEdt.text.clear();
    view_.focusGrid();
}

void TSheetController::sgCalcTopLeftChanged()
{
    if (!InScroll && !KeepEditorsOnScroll) {
        bool hid = false;
        for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei}) {
            CellEditor& e = Editor(id);
            if (e.visible) {
                HideEditor(e, true);
                hid = true;
            }
        }
        if (hid)
            view_.focusGrid();
    }
    // Rows coming into view show their items' current results, never what they held before.
    RefreshVisibleResults();
}

void TSheetController::sgCalcGetCellColor(int col, int row, TColor& brush, TColor&)
{
    if (grid_.tag() == 1) {
        if (row > 0)
            brush = CalcBKClr;
        return;
    }
    if (row == 0 || col == 0 || grid_.cellColor(col, row) == QdBkClr)
        return;
    brush = row % 2 == 1 ? MemoBKClr : CalcBKClr;
}

void TSheetController::sgCalcGetAlignment(int col, int row, view::Align& align)
{
    if (row == 0 || col == 0 || col == 3)
        align = view::Align::Center;
    else if (col == 4)
        align = view::Align::Right;
    else
        align = view::Align::Left;
}

void TSheetController::GotoPGGjssRow()
{
    const int row = CurItemBeRow();
    if (row > 0 && grid_.rowCount() > row)
        grid_.setRow(row);
}

} // namespace sheet
