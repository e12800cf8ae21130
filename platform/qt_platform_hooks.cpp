/*
 * Gives the data core two calls. One puts a code page 936 text on the clipboard as Unicode. The
 * other sends a simulated keystroke to the focused widget as synchronous events: modifier presses,
 * the key's press and release with its text from typedText, then the modifier releases.
 */
#include "platform/qt_platform_hooks.h"

#include "core/globals/platform_hooks.h"
#include "platform/qt_text.h"
#include "platform/virtual_keys_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

void copyText(const std::string& text) { QGuiApplication::clipboard()->setText(fromGbk(text)); }

// The text a key types, so that line edits receive what a real keyboard would give them.
QString typedText(const QtKeyStroke& stroke, bool shift)
{
    const int k = stroke.key;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return QString(QChar(k));
    // Qt's letter keys carry the codes of the uppercase letters, so without Shift the code moves
    // by 'a' - 'A': Key_A gives "a", and "A" with Shift.
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return QString(QChar(shift ? k : k + ('a' - 'A')));
    switch (k) {
    case Qt::Key_Asterisk: return QStringLiteral("*");
    case Qt::Key_Plus: return QStringLiteral("+");
    case Qt::Key_Minus: return QStringLiteral("-");
    case Qt::Key_Period: return QStringLiteral(".");
    case Qt::Key_Slash: return QStringLiteral("/");
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    default: return {};
    }
}

// Events go to the control with the focus, in the order a keyboard would send them.
void simulateKeyStroke(TVirtualKey key, TShiftState shift, bool /*extended*/)
{
    QWidget* target = QApplication::focusWidget();
    const QtKeyStroke stroke = QtKeyOf(key);
    // Nothing is sent when no widget has the focus or QtKeyOf maps the key to 0.
    if (!target || stroke.key == 0)
        return;
    Qt::KeyboardModifiers held;
    // held grows with each modifier pressed, so a Shift press after Ctrl already carries
    // ControlModifier.
    auto press = [&](bool on, Qt::Key modifierKey, Qt::KeyboardModifier flag) {
        if (!on)
            return;
        held |= flag;
        QKeyEvent e(QEvent::KeyPress, modifierKey, held);
        QApplication::sendEvent(target, &e);
    };
    auto release = [&](bool on, Qt::Key modifierKey, Qt::KeyboardModifier flag) {
        if (!on)
            return;
        held &= ~Qt::KeyboardModifiers(flag);
        QKeyEvent e(QEvent::KeyRelease, modifierKey, held);
        QApplication::sendEvent(target, &e);
    };
    press(shift.Ctrl, Qt::Key_Control, Qt::ControlModifier);
    press(shift.Shift, Qt::Key_Shift, Qt::ShiftModifier);
    press(shift.Alt, Qt::Key_Alt, Qt::AltModifier);
    const Qt::KeyboardModifiers mods = held | stroke.modifiers;
    // With Ctrl or Alt down the key types nothing, so a line edit treats it as a shortcut and
    // inserts no character.
    const QString text = (shift.Ctrl || shift.Alt) ? QString() : typedText(stroke, shift.Shift);
    QKeyEvent down(QEvent::KeyPress, stroke.key, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, stroke.key, mods, text);
    QApplication::sendEvent(target, &up);
    // Modifiers are released in reverse order, and each release carries only the modifiers still
    // held.
    release(shift.Alt, Qt::Key_Alt, Qt::AltModifier);
    release(shift.Shift, Qt::Key_Shift, Qt::ShiftModifier);
    release(shift.Ctrl, Qt::Key_Control, Qt::ControlModifier);
}

} // namespace

void InstallQtPlatformHooks()
{
    InstallPlatformHooks({copyText, simulateKeyStroke});
}

} // namespace platform
