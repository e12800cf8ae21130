#pragma once
// The fields the report templates read from the three row buffers, by name (matched without case): the
// calculation sheets' XH, BH, GG, SM, JSS, DW, SL, TotalPage, BW; the totals' XH, DELB, DEBH, GG, SL, DW, BW;
// the item list's BW, DEBH, GG, SL, DW and its serial XH.

#include "printing/reports/print_row.h"

#include <string>
#include <string_view>
#include <vector>

namespace printrows {

enum class DatasetKind { None, Jss, Hzb, Qd };

const std::vector<std::string>& DatasetFieldNames(DatasetKind kind);
bool HasDatasetField(DatasetKind kind, std::string_view name);

struct FieldContext {
    bool quotaDirect = false;
    bool hideQuotaNumber = false; // the quota-number column prints empty
    std::string resFormat = "%0.2f";
    int recordCount = 0;          // TotalPage
};

// The value of a named field of a row; empty for a field the row does not set or a name of no field.
// In quota-direct mode a calculation-sheet row's name splits at its bar into BH and GG; a first row whose
// name has no bar has BH "0"; a further row has none.
std::string FieldValue(DatasetKind kind, const PrintRow& row, std::string_view name, const FieldContext& context);

} // namespace printrows
