#pragma once
// Fonts the program names, as fonts of this system: "宋体" becomes a CJK font whose Latin letters are
// exactly half as wide as its Chinese characters, so that text wrapped by byte count fits its cells.

#include "core/globals/global_var.h"

#include <QFont>
#include <QString>

namespace platform {

inline constexpr const char* kCjkMonoFamily = "Noto Sans Mono CJK SC";

// The family to use for a family name of the program (Unicode).
QString MapFontFamily(const QString& family);

// A font of the program (name in code page 936, size in points; 0 keeps the default size).
QFont MapFont(const TFontSpec& spec);

} // namespace platform
