#pragma once
// Expressions in report texts: "[NAME]" is replaced by the value of NAME, found in this order, names
// compared without case: the report's own page number, page count and line number (_RM_Page,
// _RM_TotalPages, _RM_Line), a field of the band's dataset, then the caller's variables. A name nobody
// answers becomes an empty text; a "[" without its "]" stays as written.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace report {

class ReportDataset;

// The caller's variables: the value for a name, or nothing when the caller does not know it. The name is
// passed as written in the template; compare it with sameName.
using VariableSource = std::function<std::optional<std::string>(std::string_view name)>;

bool sameName(std::string_view a, std::string_view b);

struct ExpandContext {
    int page = 0;       // from 1
    int totalPages = 0; // 0 while not yet known
    int line = 0;       // data rows printed so far, this one included
    const ReportDataset* dataset = nullptr;
    const VariableSource* variables = nullptr;
};

std::string expandText(std::string_view text, const ExpandContext& ctx);

} // namespace report
