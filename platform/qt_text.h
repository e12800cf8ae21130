#pragma once
// The Qt edge of the text model: code page 936 bytes become QString only here, and colours of the model
// (0x00BBGGRR) become QColor.

#include "core/globals/global_var.h"

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

namespace platform {

// Code page 936 text for display; bytes that do not convert show as U+FFFD.
QString fromGbk(std::string_view text);
// Text of the program's editors, as code page 936 (they let in no character outside it); elsewhere a character
// outside the code page becomes "?".
std::string toGbk(const QString& text);

// The UTF-16 units of a text, as the GUI-free text rules read them.
inline std::u16string_view unitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A UTF-8 literal of our sources (a caption, a hint, a message) as QString.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// File-system paths are UTF-8.
inline QString fromPath(const std::string& path) { return QString::fromStdString(path); }
inline std::string toPath(const QString& path) { return path.toStdString(); }

// A system colour becomes the application palette's colour of that role; "none" is transparent.
QColor toQColor(TColor c);

} // namespace platform
