/*
 * Maps the program's font names to this system's fonts: SimSun in either spelling, or an empty
 * name, becomes the CJK monospace family; any other name passes through.
 */
#include "platform/fonts.h"

#include "platform/qt_text.h"

namespace platform {

QString MapFontFamily(const QString& family)
{
    if (family == QStringLiteral("宋体") || family.compare(QStringLiteral("SimSun"), Qt::CaseInsensitive) == 0 ||
        family.isEmpty())
        return QString::fromUtf8(kCjkMonoFamily);
    return family;
}

QFont MapFont(const TFontSpec& spec)
{
    QFont font(MapFontFamily(fromGbk(spec.Name)));
    if (spec.Size > 0)
        font.setPointSize(spec.Size);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace platform
