// The sheet window's positioning combo, its fuzzy search on F3, and the token menu at the Qt edge. The
// combo shows the controller's search state; only the user's own typing and choosing reach its change
// handling, never the program filling or setting it.
#include "workspace/sheet/app_li_frm.h"

#include "workspace/sheet/sheet_controller.h"

#include "core/ui/wisp_edit.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

bool IsF3(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_F3 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void TAppLiFrm::WireSearch()
{
    QLineEdit* edit = SearchCob->lineEdit();
    connect(QryAcion, &QAction::triggered, this, [this] {
        controller_->QryAcionExecute();
        ApplyState();
    });
    connect(btnQuery, &QPushButton::clicked, QryAcion, &QAction::trigger);

    connect(edit, &QLineEdit::returnPressed, btnQuery, &QPushButton::click);
    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { controller_->SearchCobChange(platform::toGbk(text)); });
    connect(SearchCob, &QComboBox::activated, this, [this](int index) {
        controller_->SearchCobChange(platform::toGbk(SearchCob->itemText(index)));
        controller_->QryAcionExecute();
        ApplyState();
    });
    // "套用{...}" (F7) opens the token items at the mouse.
    if (auto* pmiToken = findChild<QAction*>("pmiToken"))
        connect(pmiToken, &QAction::triggered, this, [this] { popTokenS->popup(QCursor::pos()); });
    // Entering the combo from another control of the sheet; its own list closing or the window coming back
    // to the front is no entering.
    appConnections_.push_back(connect(qApp, &QApplication::focusChanged, this, [this, edit](QWidget* old, QWidget* now) {
        const auto inCombo = [this, edit](const QWidget* w) { return w == SearchCob || w == edit; };
        if (closed_ || destroying_ || !now || !inCombo(now) || !old || inCombo(old) || old->window() != window())
            return;
        controller_->SearchCobEnter();
        ApplyState();
    }));
}

void TAppLiFrm::ApplySearchState()
{
    const sheet::SearchBoxState& box = controller_->State().SearchBox;
    const QSignalBlocker block(SearchCob);
    if (shownSearchEntries_ != box.entries) {
        SearchCob->clear();
        for (const std::string& entry : box.entries)
            SearchCob->addItem(platform::fromGbk(entry));
        shownSearchEntries_ = box.entries;
    }
    if (SearchCob->currentIndex() != box.selected)
        SearchCob->setCurrentIndex(box.selected);
    if (const QString text = platform::fromGbk(box.text); SearchCob->currentText() != text)
        SearchCob->setEditText(text);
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

void TAppLiFrm::actAddTokenExecute(const QString& caption)
{
    const std::optional<sheet::EditorId> active = ActiveEditorControl();
    controller_->actAddTokenExecute(platform::toGbk(caption), active);
    ApplyState();
}
