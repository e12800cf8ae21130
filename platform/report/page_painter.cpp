#include "platform/report/page_painter.h"

#include "core/io/file_io.h"
#include "platform/fonts.h"
#include "platform/qt_text.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <map>
#include <stdexcept>
#include <vector>

namespace report {

namespace {

// Painting units are pixels of the 96-ppi layout, so text heights become font pixel sizes unchanged.
constexpr double kPxPerMm = kLayoutPpi / kMmPerInch;
constexpr double kFrameWidthMm = 0.2;
const QColor kHighlight(255, 230, 0);

QRectF toPx(const RectMm& r) { return {r.x * kPxPerMm, r.y * kPxPerMm, r.w * kPxPerMm, r.h * kPxPerMm}; }

// One font per text height and weight, with its metrics, made once per page.
class FontCache {
public:
    const std::pair<QFont, QFontMetricsF>& get(const TextStyle& style)
    {
        const int key = style.heightPx * 2 + (style.bold ? 1 : 0);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
            font.setStyleHint(QFont::TypeWriter);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setPixelSize(style.heightPx);
            font.setBold(style.bold);
            it = fonts_.emplace(key, std::make_pair(font, QFontMetricsF(font))).first;
        }
        return it->second;
    }

private:
    std::map<int, std::pair<QFont, QFontMetricsF>> fonts_;
};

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

void drawBoxText(QPainter& painter, FontCache& fonts, const PageBox& box, const QRectF& r, const QFont*& current)
{
    const auto& [font, metrics] = fonts.get(box.style);
    if (current != &font) {
        painter.setFont(font);
        current = &font;
    }
    const double padding = kCellPaddingMm * kPxPerMm;
    const double width = textWidthMm(box.text, box.style.heightPx) * kPxPerMm;
    double x = r.left() + padding;
    if (box.style.align == Align::Center)
        x = r.center().x() - width / 2;
    else if (box.style.align == Align::Right)
        x = r.right() - padding - width;
    const double baseline = r.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    if (box.clip) {
        painter.save();
        painter.setClipRect(r.adjusted(padding, 0, -padding, 0), Qt::IntersectClip);
        painter.drawText(QPointF(box.style.align == Align::Left ? x : std::max(x, r.left() + padding), baseline),
                         platform::fromGbk(box.text));
        painter.restore();
        current = nullptr;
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
    const double dpi = painter.device()->logicalDpiX();
    painter.scale(dpi / kLayoutPpi, dpi / kLayoutPpi);
    painter.translate(report.marginMm * kPxPerMm, report.marginMm * kPxPerMm);
    painter.scale(report.scale, report.scale);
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

void printReport(const PreparedReport& report, QPrinter& printer)
{
    printer.setFullPage(true);
    applyPaper(printer, report.paper);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("printer not ready");
    paintPages(painter, printer, report);
}

void writePdf(const PreparedReport& report, const QString& path)
{
    // Made in memory and saved as a whole like every other save: a failure leaves the old file, and a
    // symbolic link the user chose stays a link.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(platform::fromGbk(report.name));
        applyPaper(writer, report.paper);
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("cannot write " + path.toStdString());
        paintPages(painter, writer, report);
        if (!painter.end())
            throw std::runtime_error("cannot write " + path.toStdString());
    }
    std::string error;
    const QByteArray& bytes = pdf.data();
    if (!WriteFileAtomically(path.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())), &error))
        throw std::runtime_error(error);
}

} // namespace report
