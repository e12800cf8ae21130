// The sheet window's positioning combo and its fuzzy search on F3 at the Qt edge. The combo shows the
// controller's search state; only the user's own typing and choosing reach its change handling, never the
// program filling or setting it.
#include "workspace/sheet/window/app_li_frm_search.h"

#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/command_door_qt.h"

#include "platform/drop_list.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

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
