#include "tools/dock_panel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEnterEvent>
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
    title_->installEventFilter(this);
    v->addWidget(title_);
    content->setParent(this);
    v->addWidget(content, 1);
    setWindowTitle(title);
    // A mouse press gives the focus to the first widget under the mouse, from the one pressed outwards, that
    // takes it on a click; past the panel's buttons (which take none) that would be the sheet's frame, and
    // the edit in progress would end. The panel takes that click for the control that has the focus, which
    // keeps it.
    focusFollow_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (underMouse())
            StandInFor(now);
    });
}

// The focus moves while the children go: no handler of this panel may see that.
TDockPanel::~TDockPanel() { disconnect(focusFollow_); }

void TDockPanel::StandInFor(QWidget* focused)
{
    const bool standIn = focused && focused != this && !isAncestorOf(focused) && !IsFloating() &&
                         focused->window() == window() && focused->isVisible();
    setFocusProxy(standIn ? focused : nullptr);
    setFocusPolicy(standIn ? Qt::ClickFocus : Qt::NoFocus);
}

void TDockPanel::enterEvent(QEnterEvent* event)
{
    StandInFor(QApplication::focusWidget());
    QWidget::enterEvent(event);
}

void TDockPanel::leaveEvent(QEvent* event)
{
    StandInFor(nullptr);
    QWidget::leaveEvent(event);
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
    auto* layout = home_ ? qobject_cast<QBoxLayout*>(home_->layout()) : nullptr;
    if (!layout)
        return;
    if (!IsFloating()) {
        homeIndex_ = layout->indexOf(this);
        homeStretch_ = homeIndex_ < 0 ? 0 : layout->stretch(homeIndex_);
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
        layout->insertWidget(homeIndex_ < 0 ? layout->count() : homeIndex_, this, homeStretch_);
        show();
    }
}
