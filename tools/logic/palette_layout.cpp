/*
 * Lays out the palette's buttons in rows and makes their captions. Each button keeps its entry's
 * index, so a click maps back to its entry even when blank entries are skipped.
 */
#include "tools/logic/palette_layout.h"

#include "core/text/cp936.h"

namespace {

bool IsBlankOnly(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

} // namespace

std::vector<PaletteButton> LayoutPalette(const std::vector<std::string>& entries, int panelWidth,
                                         const std::function<int(const std::string&)>& textWidth)
{
    std::vector<PaletteButton> buttons;
    const int usable = panelWidth - kPaletteMargin;
    int x = kPaletteMargin;
    int y = kPaletteMargin;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (IsBlankOnly(entries[i]))
            continue;
        const int width = textWidth(entries[i]) + kPaletteButtonPadding;
        // The test x > kPaletteMargin keeps a too-wide first button on its own row. Example: a
        // panel of 100 leaves 98 usable; widths 40, 40, 40 go to x 2 and 42, then 82 + 40 > 98
        // wraps the third to x 2, y 22.
        if (x + width > usable && x > kPaletteMargin) {
            x = kPaletteMargin;
            y += kPaletteButtonHeight;
        }
        buttons.push_back({i, x, y, width, kPaletteButtonHeight});
        x += width;
    }
    return buttons;
}

std::string PaletteCaption(std::string_view entry)
{
    std::string caption;
    for (std::size_t i = 0; i < entry.size();) {
        // Stepping by character means only a single-byte '&' is doubled, never a trail byte.
        const std::size_t n = cp936::charLengthAt(entry, i);
        caption.append(entry.substr(i, n));
        if (n == 1 && entry[i] == '&')
            caption += '&';
        i += n;
    }
    return caption;
}

std::string PaletteStartText() { return cp936::gbk("禾岚"); }
