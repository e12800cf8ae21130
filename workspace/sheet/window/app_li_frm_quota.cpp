// The sheet window's quota pane ("定额导航"): the chapter tree and the search list beside the library combo,
// the library's quota grid, and their ties to the quota pane's logic; the bill grid's double click and the
// bill pane's search box; "增加到补充定额库".

#include "workspace/sheet/window/app_li_frm_quota.h"

#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/command_door_qt.h"

#include "core/text/cp936.h"
#include "libraries/add_bc_de_frm.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "treeview/my_tree_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::U;

namespace {

constexpr int kUnitCol = 3;

} // namespace

namespace sheet {

QuotaPaneView::QuotaPaneView(const Widgets& widgets, TSheetController& sheet, ports::Prompts& prompts,
                             SheetFormHooks hooks)
    : w_(widgets), sheet_(sheet), hooks_(std::move(hooks))
{
    SheetContext& cx = sheet_.Context();
    cx.dekGrid = &w_.asgDek->grid();
    cx.sectionTree = w_.tvSection;
    QuotaPane& pane = sheet_.Quota();
    QWidget* form = hooks_.form;
    cx.AddSupplementaryQuota = [&prompts, form](const std::string& deBh, const std::string& deMc,
                                                TSectionList* list, TGGOb* item) {
        return AddBcDe(deBh, deMc, list, item, prompts, form);
    };

    CommandDoor& door = *hooks_.door;
    auto scrollTo = [this](std::optional<int> row) {
        if (!row)
            return;
        w_.asgDek->grid().setRow(*row);
        w_.asgDek->scrollToCell(1, w_.asgDek->grid().rowCount() - 1);
        w_.asgDek->scrollToCell(1, *row);
    };
    // The chapter tree fires OnChange for the program's selection too: the sheet follows it.
    w_.tvSection->OnChange = [this, &pane, scrollTo](TMyTreeNode* node) { scrollTo(pane.tvSectionChange(node)); };
    door::WrapJoin(door, w_.tvSection->OnChange);
    door::OnCommand(door, w_.lstResult, &QListWidget::itemClicked, this,
                    [this, &pane, scrollTo] { scrollTo(pane.lstResultClick(w_.lstResult->currentRow())); });
    door::OnCommand(door, w_.cbbDek, &QComboBox::currentIndexChanged, this,
                    [this, &pane] { pane.cmbInfoPriceChange(platform::toGbk(w_.cbbDek->currentText())); });
    // The totals page shows its own choice of library: the one just chosen there.
    door::OnCommand(door, w_.cmbInfoPrice, &QComboBox::currentIndexChanged, this, [this, &pane] {
        const std::string chosen = platform::toGbk(w_.cmbInfoPrice->currentText());
        sheet_.Totals().ChooseLibrary(chosen);
        pane.cmbInfoPriceChange(chosen);
    });
    // The search runs on the user's change of either box; a command that types into one runs it itself.
    door::OnCommand(door, w_.edtKeyword, &QLineEdit::textChanged, this, [this] { SearchKeyword(); });
    door::OnCommand(door, w_.edtQdKeyword, &QLineEdit::textChanged, this, [this] { SearchKeyword(); });
    // Both grids centre the header, the row numbers and the units.
    for (platform::TStringGrid* grid : {w_.asgDek, w_.sgQdk})
        grid->grid().events().OnGetAlignment = [](int col, int row, view::Align& align) {
            if (row == 0 || col == 0 || col == kUnitCol)
                align = view::Align::Center;
        };
    for (platform::TStringGrid* grid : {w_.asgDek, w_.sgQdk}) {
        grid->grid().events().OnDblClickCell = [grid, &pane](int, int row) { pane.InsertFromGrid(grid->grid(), row); };
        door::WrapCommand(door, grid->grid().events().OnDblClickCell);
    }
    door::OnCommand(door, w_.mniAddByBcDe, &QAction::triggered, this, [&pane] { pane.mniAddByBcDeClick(); });

    // The chapter tree's pop-up is there only when Ctrl is held while the sheet opens.
    if (QApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
        sectionMenu_ = new QMenu(form);
        door::OnCommand(door, sectionMenu_->addAction(U("重命名")), &QAction::triggered, this,
                        [this, &pane] { pane.PmiRenSectionClick(w_.tvSection->GetSelected()); });
        door::OnCommand(door, sectionMenu_->addAction(U("保存文件")), &QAction::triggered, this,
                        [&pane] { pane.PmiSaveSectionClick(); });
        w_.tvSection->SetPopupMenu(sectionMenu_);
    }
}

void QuotaPaneView::SearchKeyword() { sheet_.Quota().edtKeywordChange(platform::toGbk(w_.edtKeyword->text())); }

void QuotaPaneView::Apply(const std::function<void(const QString&)>& showLibraryStatus)
{
    const QuotaPane& pane = sheet_.Quota();
    if (appliedNamesSerial_ != pane.NamesSerial()) {
        appliedNamesSerial_ = pane.NamesSerial();
        for (QComboBox* combo : {w_.cbbDek, w_.cmbInfoPrice}) {
            combo->clear();
            for (const std::string& name : pane.LibraryNames())
                combo->addItem(platform::fromGbk(name));
            combo->setCurrentIndex(-1);
        }
    }
    const QString chosen = platform::fromGbk(pane.ChosenName());
    w_.cbbDek->setCurrentIndex(chosen.isEmpty() ? -1 : w_.cbbDek->findText(chosen));
    if (const QString keyword = platform::fromGbk(pane.Keyword()); w_.edtKeyword->text() != keyword)
        w_.edtKeyword->setText(keyword);
    if (shownResults_ != pane.Results()) {
        shownResults_ = pane.Results();
        w_.lstResult->clear();
        QStringList lines;
        lines.reserve(static_cast<int>(shownResults_.size()));
        for (const std::string& line : shownResults_)
            lines << platform::fromGbk(line);
        w_.lstResult->addItems(lines);
    }
    w_.mniAddByBcDe->setEnabled(static_cast<bool>(sheet_.Context().AddSupplementaryQuota));
    if (showLibraryStatus && appliedStatus_ != pane.StatusText()) {
        appliedStatus_ = pane.StatusText();
        showLibraryStatus(platform::fromGbk(appliedStatus_));
    }
}

} // namespace sheet
