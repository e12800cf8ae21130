#pragma once
// Reading back what a report wrote: the text layer of a PDF through poppler's tools, and spreadsheet
// cells through openpyxl.

#include <QString>
#include <QStringList>

#include <optional>

namespace report_samples {

// Runs a program and returns its standard output (UTF-8), or nothing when it fails or does not start.
std::optional<QString> runTool(const QString& program, const QStringList& args);

} // namespace report_samples
