#pragma once
// Paints the pages of a prepared report with QPainter: on the preview, on a printer and into a PDF file,
// all from the same boxes. "宋体" is the program's CJK font with half-width Latin (platform/fonts.h).

#include "platform/report/report_pages.h"

#include <QString>

#include <optional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace report {

// Paints one page; the painter's device is the whole paper (no printer margins), at any resolution.
// highlight marks a found box.
void paintPage(QPainter& painter, const PreparedReport& report, int page, std::optional<int> highlight = std::nullopt);

// Paints every page on a device whose painting has begun, one device page each (the range the printer was
// given, from 1, when it has one).
void paintPages(QPainter& painter, QPagedPaintDevice& device, const PreparedReport& report,
                std::optional<BoxRef> highlight = std::nullopt);

// Sets the printer's paper to the report's and prints it.
void printReport(const PreparedReport& report, QPrinter& printer);

// Writes the report as a PDF file; throws std::runtime_error (a code page 936 reason) when it cannot be written.
void writePdf(const PreparedReport& report, const QString& path);

// The page layout of a printer or PDF writer for the report's paper, without margins of its own.
void applyPaper(QPagedPaintDevice& device, const Paper& paper);

} // namespace report
