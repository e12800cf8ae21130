/*
 * Converts between code page 936 byte strings and Qt's Unicode strings, and maps the class
 * library's colour values to QColor.
 */
#include "platform/qt_text.h"

#include "core/text/cp936.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QString fromGbk(std::string_view text)
{
    return QString::fromStdString(cp936::toUtf8Lossy(text));
}

std::string toGbk(const QString& text)
{
    // The whole text is tried first; the loop runs only when some character has no code page 936
    // form.
    if (auto exact = cp936::fromUtf8(text.toStdString()))
        return *exact;
    // One character at a time, so that a single foreign character does not lose the whole text.
    std::string out;
    for (const QChar* p = text.constData(), *end = p + text.size(); p < end;) {
        // A surrogate pair is converted as one character, and a lone high surrogate at the end is
        // taken alone. Each piece that fails becomes "?", so "a😀b" gives "a?b".
        const int len = (p->isHighSurrogate() && p + 1 < end) ? 2 : 1;
        const auto piece = cp936::fromUtf8(QString(p, len).toStdString());
        out += piece ? *piece : std::string("?");
        p += len;
    }
    return out;
}

QColor toQColor(TColor c)
{
    if (c == kNoColour)
        return QColor(Qt::transparent);
    if ((c & kSystemColour) == kSystemColour) {
        // The desktop's colour roles by index, each as the nearest role of Qt's palette.
        using R = QPalette::ColorRole;
        static constexpr R kRoles[] = {
            R::Button,    R::Dark,       R::Highlight,       R::Mid,         R::Window,      R::Base,
            R::Shadow,    R::WindowText, R::Text,            R::HighlightedText, R::Button,  R::Button,
            R::Dark,      R::Highlight,  R::HighlightedText, R::Button,      R::Dark,        R::PlaceholderText,
            R::ButtonText, R::Text,      R::Light,           R::Shadow,      R::Midlight,    R::ToolTipText,
            R::ToolTipBase, R::Window,   R::Link,            R::Highlight,   R::Mid,         R::Highlight,
            R::Window};
        // The low byte picks the role: index 2 gives Highlight. An index past the table's end
        // gives Window.
        const unsigned index = c & 0xFF;
        if (index < std::size(kRoles))
            return QGuiApplication::palette().color(kRoles[index]);
        return QGuiApplication::palette().color(R::Window);
    }
    // The low byte is red, the next green, the third blue: 0x0000FF gives pure red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace platform
