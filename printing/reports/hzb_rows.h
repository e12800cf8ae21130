#pragma once
// The rows of the totals report: per part its totals rows as the totals grid shows them (number, library
// type, quota number, name, quantity, unit, location). A printed total must not miss items: a part whose
// totals list is missing or no longer totals its items is re-totalled first, as opening its totals page does
// (codes and names given kept); a list that still totals its items prints as it stands, sorted or merged.
// With every part printed a separator row naming the part comes first.

#include "printing/reports/print_row.h"
#include "printing/reports/qd_rows.h"

#include <string>

class TAppList;

namespace printrows {

PrintRows BuildHzbRows(TAppList* project, PartChoice choice, bool quotaDirect, const std::string& resFormat);

} // namespace printrows
