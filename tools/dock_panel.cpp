/*
 * Builds a panel with a title label above the content, with no margins or spacing, and switches it
 * between docked and floating when the title is double-clicked. Floating records the panel's index
 * and stretch in its home's box layout, then turns the panel into a tool window at the same screen
 * place and size. Docking puts it back at that index with that stretch.
 */
#include "tools/dock_panel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

TDockPanel::TDockPanel(QWidget* home, const QString& title, QWidget* content) : QWidget(home), home_(home)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    title_ = new QLabel(title, this);
    title_->setStyleSheet("background: #0a246a; color: white; padding: 1px 4px;");
    // The panel watches its own title, so a double-click there toggles instead of reaching the
    // label.
    title_->installEventFilter(this);
    v->addWidget(title_);
    content->setParent(this);
    v->addWidget(content, 1);
    setWindowTitle(title);
}

bool TDockPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == title_ && event->type() == QEvent::MouseButtonDblClick) {
        ToggleFloating();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TDockPanel::ToggleFloating()
{
    // Without a box layout on the home there is nowhere to dock back to, so nothing happens.
    auto* layout = home_ ? qobject_cast<QBoxLayout*>(home_->layout()) : nullptr;
    if (!layout)
        return;
    if (!IsFloating()) {
        homeIndex_ = layout->indexOf(this);
        homeStretch_ = homeIndex_ < 0 ? 0 : layout->stretch(homeIndex_);
        // Taken while still a child; after reparenting as a window, move() takes screen
        // coordinates.
        const QPoint at = mapToGlobal(QPoint(0, 0));
        const QSize size = this->size();
        layout->removeWidget(this);
        // Still owned by its home, so that it goes away with it.
        setParent(home_, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        move(at);
        resize(size);
        show();
    } else {
        setParent(home_, Qt::Widget);
        // An index of -1 (the panel was not in the layout) appends it at the end.
        layout->insertWidget(homeIndex_ < 0 ? layout->count() : homeIndex_, this, homeStretch_);
        show();
    }
}
