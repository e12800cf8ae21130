#include "core/ui/wisp_edit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>

namespace {

// QLineEdit keeps its text this far inside the rectangle left by the text margins.
constexpr int LineEditHorizontalMargin = 2;
constexpr int LineEditVerticalMargin = 1;

QChar CharOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        return event->text().isEmpty() ? QChar() : event->text().front();
    }
}

} // namespace

TWispEdit::TWispEdit(QWidget* parent) : QLineEdit(parent)
{
    ApplyAlignment();
    UpdateRect();
}

void TWispEdit::ApplyAlignment()
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment_ == wisp::taRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment_ == wisp::taCenter)
        horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignTop);
}

void TWispEdit::SetAlignment(wisp::TAlignment Value)
{
    if (Value == alignment_)
        return;
    alignment_ = Value;
    ApplyAlignment();
    UpdateRect();
}

void TWispEdit::SetLayout(wisp::TTextLayout Value)
{
    layout_ = Value;
    UpdateRect();
}

void TWispEdit::SetADJustLeft(int Value)
{
    if (Value == adjLeft_)
        return;
    adjLeft_ = Value;
    UpdateRect();
}

void TWispEdit::SetADJustTop(int Value)
{
    if (Value == adjTop_)
        return;
    adjTop_ = Value;
    UpdateRect();
}

void TWispEdit::SetCtl3D(bool Value)
{
    ctl3d_ = Value;
    UpdateRect();
}

void TWispEdit::SetBounds(int Left, int Top, int Width, int Height)
{
    setGeometry(Left, Top, Width, Height);
    UpdateRect();
}

void TWispEdit::UpdateRect()
{
    if (parentWidget())
        SetEditRect();
}

void TWispEdit::SetEditRect()
{
    const QRect contents = contentsRect();
    wisp::TEditRectInput in;
    in.Client = {0, 0, contents.width(), contents.height()};
    in.Height = height();
    in.LineHeight = QFontMetrics(font()).height();
    in.Layout = layout_;
    in.BorderSingle = hasFrame();
    in.Ctl3D = ctl3d_;
    in.ADJustLeft = adjLeft_;
    in.ADJustTop = adjTop_;
    editRect_ = wisp::EditRect(in);
    // The edit has no formatting rectangle; margins that put the text line at its top left stand in for it.
    setTextMargins(editRect_.Left - LineEditHorizontalMargin, editRect_.Top - LineEditVerticalMargin, 0, 0);
}

void TWispEdit::KeyPress(QChar& Key)
{
    if ((keys_ & wisp::ksReturn) && Key == QChar(13)) {
        Key = QChar();
        if (enterToNext_)
            focusNextPrevChild(true);
    }
    if ((keys_ & wisp::ksEscape) && Key == QChar(27)) {
        Key = QChar();
        focusNextPrevChild(false);
    }
    if (OnKeyPress)
        OnKeyPress(Key);
}

void TWispEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyDown)
        OnKeyDown(key, event->modifiers());
    const QChar typed = CharOf(event);
    if (typed.isNull()) {
        if (key != 0)
            QLineEdit::keyPressEvent(event);
        // A one-line box has no use for Up and Down, and they stay with it: passed on, they would move the
        // control it sits on from under it.
        if (key == 0 || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
            event->accept();
        return;
    }
    QChar ch = typed;
    KeyPress(ch);
    if (ch.isNull()) {
        event->accept();
        return;
    }
    if (key != 0 && ch == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The key's own handling was stopped or the character changed: only a printable character goes in.
    if (ch.isPrint())
        insert(QString(ch));
    event->accept();
}

bool TWispEdit::focusNextPrevChild(bool next)
{
    // The focus chain of the window, as Tab walks it, not the parent's own key handling.
    QWidget* top = window();
    for (QWidget* w = next ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == top && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
            w->isVisibleTo(top)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void TWispEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    UpdateRect();
}

void TWispEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateRect();
}
