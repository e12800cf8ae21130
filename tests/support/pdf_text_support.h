#pragma once
// Reading back what a report wrote: the text layer of a PDF through poppler's tools, and spreadsheet
// cells through openpyxl.

#include <QString>
#include <QStringList>

#include <optional>

namespace report_samples {

// Runs a program and returns its standard output (UTF-8), or nothing when it fails or does not start.
std::optional<QString> runTool(const QString& program, const QStringList& args);

// The PDF text layer names a glyph that a CJK radical shares with an ideograph by the radical (工 comes
// out as U+2F2F). Maps every character of U+2E80-U+2FDF back to the ideograph drawn with the same glyph
// of the program's CJK font.
QString foldRadicals(const QString& text);

} // namespace report_samples
