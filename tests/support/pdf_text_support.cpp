#include "tests/support/pdf_text_support.h"

#include "platform/fonts.h"

#include <QFont>
#include <QHash>
#include <QProcess>
#include <QRawFont>

namespace report_samples {

namespace {

constexpr char32_t kRadicalsFirst = 0x2E80;
constexpr char32_t kRadicalsLast = 0x2FDF;
constexpr char32_t kIdeographsFirst = 0x4E00;
constexpr char32_t kIdeographsLast = 0x9FFF;

QString range(char32_t first, char32_t last)
{
    QString s;
    for (char32_t c = first; c <= last; ++c)
        s.append(QChar(static_cast<char16_t>(c)));
    return s;
}

QHash<char16_t, char16_t> radicalMap()
{
    QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
    font.setPixelSize(12);
    const QRawFont raw = QRawFont::fromFont(font);
    const QString radicals = range(kRadicalsFirst, kRadicalsLast);
    const QString ideographs = range(kIdeographsFirst, kIdeographsLast);
    const auto radicalGlyphs = raw.glyphIndexesForString(radicals);
    const auto ideographGlyphs = raw.glyphIndexesForString(ideographs);
    QHash<quint32, char16_t> byGlyph;
    for (int i = 0; i < ideographGlyphs.size(); ++i)
        if (ideographGlyphs[i] != 0 && !byGlyph.contains(ideographGlyphs[i]))
            byGlyph.insert(ideographGlyphs[i], ideographs[i].unicode());
    QHash<char16_t, char16_t> map;
    for (int i = 0; i < radicalGlyphs.size(); ++i)
        if (auto it = byGlyph.find(radicalGlyphs[i]); it != byGlyph.end())
            map.insert(radicals[i].unicode(), it.value());
    return map;
}

} // namespace

std::optional<QString> runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString foldRadicals(const QString& text)
{
    static const QHash<char16_t, char16_t> map = radicalMap();
    QString out = text;
    for (QChar& c : out)
        if (auto it = map.find(c.unicode()); it != map.end())
            c = QChar(it.value());
    return out;
}

} // namespace report_samples
