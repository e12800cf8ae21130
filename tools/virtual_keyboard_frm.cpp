/*
 * Builds the on-screen keyboard as a grid of tool buttons that take no focus, laid out from
 * screen_keys::KeyboardButtons with each button spanning its own width in columns. A click calls
 * SendKey. SendKey maps the virtual key to a Qt key and modifiers through platform::QtKeyOf,
 * attaches the text that key types, and posts a press and a release to the focused widget.
 */
#include "tools/virtual_keyboard_frm.h"

#include "tools/logic/screen_keys.h"

#include "platform/virtual_keys_qt.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// The character a key types, as a keyboard's driver gives it with the key.
QString TextOf(const platform::QtKeyStroke& stroke)
{
    // These four keys have Qt codes outside the printable range, so their control characters are
    // given here one by one.
    switch (stroke.key) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(0x1B));
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Delete: return QString(QChar(0x7F));
    default: break;
    }
    // Digits and the operators of the number block are their own ASCII characters in Qt's numbering.
    if (stroke.key >= 0x20 && stroke.key < 0x7F)
        return QString(QChar(stroke.key));
    // Any other key, such as an arrow or a function key, carries no text.
    return {};
}

constexpr int kKeyHeight = 26;
constexpr int kKeyWidth = 44;

} // namespace

TVirtualKeyboard::TVirtualKeyboard(QWidget* parent) : QWidget(parent)
{
    setObjectName("VirtualKeyboard");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    for (const screen_keys::KeyButton& k : screen_keys::KeyboardButtons()) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(k.caption));
        b->setFocusPolicy(Qt::NoFocus);
        // A key k.width columns wide is at least 44 times that many pixels wide, e.g. 88 for a
        // width of 2, and at least 26 high.
        b->setMinimumSize(kKeyWidth * k.width, kKeyHeight);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const TVirtualKey key = k.key;
        // Only the key is captured: SendKey is static and acts on whatever holds the focus at
        // click time, and the NoFocus policy keeps that from being the button.
        connect(b, &QToolButton::clicked, this, [key] { SendKey(key); });
        grid->addWidget(b, k.row, k.col, 1, k.width);
    }
}

QToolButton* TVirtualKeyboard::Button(const char* caption) const
{
    for (QToolButton* b : findChildren<QToolButton*>())
        if (b->text() == QString::fromUtf8(caption))
            return b;
    return nullptr;
}

void TVirtualKeyboard::SendKey(TVirtualKey key)
{
    const platform::QtKeyStroke stroke = platform::QtKeyOf(key);
    QWidget* target = QApplication::focusWidget();
    // A key that QtKeyOf cannot map gives 0 and is dropped, as is any key when no widget has the
    // focus.
    if (stroke.key == 0 || !target)
        return;
    const QString text = TextOf(stroke);
    // The events are posted, not sent, so the press and then the release are delivered after the
    // click handler returns.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, stroke.key, stroke.modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, stroke.key, stroke.modifiers, text));
}
