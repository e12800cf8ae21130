/*
 * Implements a frameless list that stays under an edit: it is a tool-tip window that takes no
 * focus and filters events from the edit, the anchor and the anchor's window. Drop fills it and
 * places it under the anchor, and the filter hides it.
 */
#include "platform/drop_list.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

constexpr int kMostRowsShown = 12;
constexpr int kDeactivationGraceMs = 200;

} // namespace

TDropList::TDropList(QWidget* anchor, QWidget* edit)
    : QListWidget(anchor), anchor_(anchor), edit_(edit)
{
    // A tool tip's window: placed where asked, never activated, no frame of the window manager.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int index = row(item);
        // The list is hidden before chosen is emitted, so a handler already finds it closed.
        hide();
        emit chosen(index);
    });
    // An editable combo holds the focus for its edit and hands it the keys itself: both are watched.
    edit_->installEventFilter(this);
    anchor_->installEventFilter(this);
    anchor_->window()->installEventFilter(this);
}

TDropList::~TDropList() = default;

void TDropList::Drop(const QStringList& entries)
{
    if (entries.isEmpty()) {
        hide();
        return;
    }
    // Items are rebuilt only when the entries differ in count or text, so typing that yields the
    // same entries does not clear and refill the widget.
    if (count() != entries.size() || [&] {
            for (int k = 0; k < entries.size(); ++k)
                if (item(k)->text() != entries[k])
                    return true;
            return false;
        }()) {
        clear();
        addItems(entries);
    }
    // Each row is as high as the larger of the first row's hint and the font; for example, 20
    // entries show 12 rows, giving 12 × rowHeight plus the frame on both sides.
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height());
    const int rows = std::min<int>(static_cast<int>(entries.size()), kMostRowsShown);
    const int frame = 2 * frameWidth();
    setGeometry(QRect(anchor_->mapToGlobal(QPoint(0, anchor_->height())),
                      QSize(std::max(anchor_->width(), sizeHintForColumn(0) + frame), rows * rowHeight + frame)));
    show();
    raise();
}

bool TDropList::eventFilter(QObject* watched, QEvent* event)
{
    // While the list is hidden, the filter ignores every event and swallows none.
    if (!isVisible())
        return false;
    if (watched == edit_ || watched == anchor_) {
        const bool windowLeft =
            event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
        // A focus loss caused by the whole window going inactive does not close the list here; the
        // WindowDeactivate branch decides that case.
        if ((event->type() == QEvent::FocusOut && !windowLeft) || event->type() == QEvent::Hide) {
            hide();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                hide();
                // Esc is consumed so that it only closes the list, while Enter closes it and still
                // reaches the edit.
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                hide();
        }
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Hide) {
        hide();
    } else if (event->type() == QEvent::WindowDeactivate) {
        // Another program came to the front; a click on the list itself leaves the window active.
        QTimer::singleShot(kDeactivationGraceMs, this, [this] {
            // Checked after a short delay, so that the window's activation has settled before the
            // list is closed.
            if (!anchor_->window()->isActiveWindow())
                hide();
        });
    }
    return false;
}

} // namespace platform
