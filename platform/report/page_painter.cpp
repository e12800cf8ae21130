/*
 * Paints a prepared report's boxes with QPainter and turns them into printed pages or a PDF file.
 * Boxes are painted in layout pixels, scaled to the device's logical resolution and shifted by the
 * report margins. paintPages walks the pages, narrowed to a printer's chosen range, calling
 * paintPage for each. printReport and writePdf set the paper and paint, then pass the PDF bytes to
 * RenameGlyphCharacters with the chooser from printedCharacters. Failures throw std::runtime_error
 * with a code page 936 message.
 */
#include "platform/report/page_painter.h"

#include "core/io/file_io.h"
#include "core/io/write_failure.h"
#include "platform/fonts.h"
#include "platform/report/pdf_unicode.h"
#include "platform/qt_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <stdexcept>
#include <vector>

namespace report {

namespace {

// Painting units are pixels of the 96-ppi layout, so text heights become font pixel sizes unchanged.
constexpr double kPxPerMm = kLayoutPpi / kMmPerInch;
constexpr double kFrameWidthMm = 0.2;
const QColor kHighlight(255, 230, 0);

// The font of a text style, with pixel size equal to its height; printedCharacters builds its
// lookup fonts here too, so glyphs come from the same family and weight.
QFont ReportFont(const TextStyle& style)
{
    QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
    font.setStyleHint(QFont::TypeWriter);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(style.heightPx);
    font.setBold(style.bold);
    return font;
}

QRectF toPx(const RectMm& r) { return {r.x * kPxPerMm, r.y * kPxPerMm, r.w * kPxPerMm, r.h * kPxPerMm}; }

// One font per text height and weight, with its metrics, made once per page.
class FontCache {
public:
    // The key packs height and weight, e.g. 12 px regular is 24 and 12 px bold is 25. std::map
    // nodes never move on insert, so drawBoxText can keep a pointer to the returned font.
    const std::pair<QFont, QFontMetricsF>& get(const TextStyle& style)
    {
        const int key = style.heightPx * 2 + (style.bold ? 1 : 0);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            const QFont font = ReportFont(style);
            it = fonts_.emplace(key, std::make_pair(font, QFontMetricsF(font))).first;
        }
        return it->second;
    }

private:
    std::map<int, std::pair<QFont, QFontMetricsF>> fonts_;
};

// Frame sides become lines drawn together after every text, so frames lie over text and highlight;
// a side shared by two boxes is added once per box naming it.
void addFrames(std::vector<QLineF>& lines, const QRectF& r, unsigned frames)
{
    if (frames & kFrameLeft)
        lines.emplace_back(r.topLeft(), r.bottomLeft());
    if (frames & kFrameTop)
        lines.emplace_back(r.topLeft(), r.topRight());
    if (frames & kFrameRight)
        lines.emplace_back(r.topRight(), r.bottomRight());
    if (frames & kFrameBottom)
        lines.emplace_back(r.bottomLeft(), r.bottomRight());
}

// current is the font last set on the painter, so setFont runs only when a box's style differs
// from the one before.
void drawBoxText(QPainter& painter, FontCache& fonts, const PageBox& box, const QRectF& r, const QFont*& current)
{
    const auto& [font, metrics] = fonts.get(box.style);
    if (current != &font) {
        painter.setFont(font);
        current = &font;
    }
    // A text too wide for its box is drawn smaller (by box.fit) about its own place, never cut.
    const double fit = box.fit > 0 && box.fit < 1 ? box.fit : 1;
    const double padding = kCellPaddingMm * kPxPerMm;
    const double width = textWidthMm(box.text, box.style.heightPx) * kPxPerMm * fit;
    double x = r.left() + padding;
    if (box.style.align == Align::Center)
        x = r.center().x() - width / 2;
    else if (box.style.align == Align::Right)
        x = r.right() - padding - width;
    // The baseline sits (ascent - descent) / 2 below the box centre, scaled by fit, to centre the
    // text: with ascent 10 and descent 2 it is 4 px below.
    const double baseline = r.center().y() + (metrics.ascent() - metrics.descent()) * fit / 2;
    // A shrunken text is drawn at the origin of a translated and scaled painter, so it shrinks
    // toward its start on the baseline; restore drops that transform before the next box.
    if (fit < 1) {
        painter.save();
        painter.translate(x, baseline);
        painter.scale(fit, fit);
        painter.drawText(QPointF(0, 0), platform::fromGbk(box.text));
        painter.restore();
    } else {
        painter.drawText(QPointF(x, baseline), platform::fromGbk(box.text));
    }
}

} // namespace

void paintPage(QPainter& painter, const PreparedReport& report, int page, std::optional<int> highlight)
{
    if (page < 0 || page >= report.pageCount())
        return;
    painter.save();
    // The horizontal logical DPI serves both axes; on a 600 dpi device one layout pixel becomes
    // 600 / 96 = 6.25 device pixels.
    const double dpi = painter.device()->logicalDpiX();
    painter.scale(dpi / kLayoutPpi, dpi / kLayoutPpi);
    painter.translate(report.margins.left * kPxPerMm, report.margins.top * kPxPerMm);
    painter.setPen(Qt::black);

    const auto& boxes = report.pages[static_cast<std::size_t>(page)].boxes;
    if (highlight && *highlight >= 0 && *highlight < static_cast<int>(boxes.size()))
        painter.fillRect(toPx(boxes[static_cast<std::size_t>(*highlight)].rect), kHighlight);

    FontCache fonts;
    const QFont* current = nullptr;
    std::vector<QLineF> lines;
    lines.reserve(boxes.size() * 4);
    for (const PageBox& box : boxes) {
        const QRectF r = toPx(box.rect);
        addFrames(lines, r, box.style.frames);
        if (!box.text.empty())
            drawBoxText(painter, fonts, box, r, current);
    }
    QPen pen(Qt::black);
    pen.setWidthF(kFrameWidthMm * kPxPerMm);
    painter.setPen(pen);
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.restore();
}

// Pages count from 1 here. A printer whose fromPage is above 0 narrows the range, clipped to the
// report: pages 2 to 9 chosen on a 5-page report print 2 to 5. newPage precedes every page but the
// first, and the highlight goes only to page p - 1.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const PreparedReport& report,
                std::optional<BoxRef> highlight)
{
    int first = 1;
    int last = report.pageCount();
    if (auto* printer = dynamic_cast<QPrinter*>(&device); printer && printer->fromPage() > 0) {
        first = std::max(first, printer->fromPage());
        last = std::min(last, printer->toPage());
    }
    for (int p = first; p <= last; ++p) {
        if (p > first)
            device.newPage();
        std::optional<int> mark;
        if (highlight && highlight->page == p - 1)
            mark = highlight->box;
        paintPage(painter, report, p - 1, mark);
    }
}

void applyPaper(QPagedPaintDevice& device, const Paper& paper)
{
    const QPageSize size(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter);
    const auto orientation =
        paper.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    device.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0)));
}


namespace {

// For each glyph of the report's fonts, the character the report printed with it.
CodePointChoice printedCharacters(const PreparedReport& report)
{
    std::unordered_set<char32_t> printed;
    for (const ReportPage& page : report.pages)
        for (const PageBox& box : page.boxes)
            for (char32_t c : platform::fromGbk(box.text).toUcs4())
                printed.insert(c);
    // The glyph of every character printed, in both weights, and the character it was printed for.
    std::vector<QRawFont> fonts;
    for (bool bold : {false, true})
        fonts.push_back(QRawFont::fromFont(ReportFont(TextStyle{12, bold})));
    // Glyph index 0 counts as no glyph. The lambda holds its own copy of the fonts, so the chooser
    // returned below can still call it.
    auto glyphOf = [fonts](std::size_t font, char32_t c) -> quint32 {
        const auto glyphs = fonts[font].glyphIndexesForString(QString::fromUcs4(&c, 1));
        return glyphs.isEmpty() ? 0 : glyphs.first();
    };
    // Per weight, glyph index to printed character; emplace keeps the first character met for a
    // glyph, so when printed characters share a glyph the one kept follows the set's iteration
    // order.
    std::vector<std::unordered_map<quint32, char32_t>> byGlyph(fonts.size());
    for (char32_t c : printed)
        for (std::size_t f = 0; f < fonts.size(); ++f)
            if (const quint32 g = glyphOf(f, c); g != 0)
                byGlyph[f].emplace(g, c);
    // A printed character is kept; any other is replaced by a printed character drawn with the
    // same glyph, regular weight tried first, and left as it is when none matches.
    return [printed = std::move(printed), byGlyph = std::move(byGlyph), glyphOf](char32_t c) {
        if (printed.count(c) != 0)
            return c;
        for (std::size_t f = 0; f < byGlyph.size(); ++f)
            if (const quint32 g = glyphOf(f, c); g != 0)
                if (auto it = byGlyph[f].find(g); it != byGlyph[f].end())
                    return it->second;
        return c;
    };
}

} // namespace

namespace {

// Saved as a whole like every other save: a failure leaves the old file, and a symbolic link the user
// chose stays a link.
[[noreturn]] void cannotWrite(const QString& path, const std::string& causeUtf8)
{
    throw std::runtime_error(platform::toGbk(QStringLiteral("文件 %1 无法写入\r\n%2\r\n%3")
                                                 .arg(path, QString::fromStdString(causeUtf8),
                                                      QString::fromUtf8(kFileUnchangedText))));
}

void saveFile(const QString& path, const std::string& bytes)
{
    std::string error;
    if (!WriteFileAtomically(path.toStdString(), bytes, &error))
        cannotWrite(path, error);
}

// A print into a file is refused before a page is drawn when the file cannot be written.
void checkPrintFile(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    if (std::string blocked = WriteBlockedReason(printer.outputFileName().toStdString()); !blocked.empty())
        cannotWrite(printer.outputFileName(), blocked);
}

std::string withPrintedCharacters(const QByteArray& pdf, const PreparedReport& report)
{
    return RenameGlyphCharacters(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                                 printedCharacters(report));
}

} // namespace

// Full-page mode puts the painter's origin at the paper's corner, as paintPage expects. The file
// check comes before begin so nothing is drawn into a file that cannot be saved.
void printReport(const PreparedReport& report, QPrinter& printer)
{
    printer.setFullPage(true);
    applyPaper(printer, report.paper);
    checkPrintFile(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(platform::toGbk(QStringLiteral("打印机没有准备好")));
    paintPages(painter, printer, report);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw std::runtime_error(platform::toGbk(QStringLiteral("打印机报告了错误")));
    // Printed to a PDF file: its text layer names the characters printed, as writePdf's does.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Qt has written the file already; it is read back and replaced whole with the rewritten
        // bytes, or left as Qt wrote it when it cannot be opened.
        QFile file(printer.outputFileName());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray pdf = file.readAll();
            file.close();
            saveFile(printer.outputFileName(), withPrintedCharacters(pdf, report));
        }
    }
}

void writePdf(const PreparedReport& report, const QString& path)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PDF is built in memory so a failed paint leaves the target file untouched; the inner
        // scope destroys the writer and buffer before the bytes are rewritten and saved.
        QPdfWriter writer(&buffer);
        writer.setTitle(platform::fromGbk(report.name));
        applyPaper(writer, report.paper);
        QPainter painter;
        if (!painter.begin(&writer))
            cannotWrite(path, "内存不足");
        paintPages(painter, writer, report);
        if (!painter.end())
            cannotWrite(path, "内存不足");
    }
    saveFile(path, withPrintedCharacters(bytes, report));
}

} // namespace report
