#pragma once
// The rows of the totals report: per part its totals rows as the totals grid shows them (number, library
// type, quota number, name, quantity, unit, location), the totals list as it stands (it is not built again
// here, and nothing of it changes). With every part printed a separator row naming the part comes first.

#include "printing/reports/print_row.h"
#include "printing/reports/qd_rows.h"

#include <string>

class TAppList;

namespace printrows {

PrintRows BuildHzbRows(TAppList* project, PartChoice choice, bool quotaDirect, const std::string& resFormat);

} // namespace printrows
