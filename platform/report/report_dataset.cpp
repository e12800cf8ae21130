/*
 * Field lookup for TableDataset: a name is matched to its column index, then read from the row at
 * the cursor.
 */
#include "platform/report/report_dataset.h"

#include "core/text/cp936.h"

namespace report {

int TableDataset::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (cp936::sameTextAscii(names_[i], name))
            return static_cast<int>(i);
    return -1;
}

std::string TableDataset::field(std::string_view name) const
{
    const int i = indexOf(name);
    if (i < 0 || eof())
        return {};
    const auto& row = rows_[cursor_];
    // A row shorter than the field list gives empty texts for its trailing fields.
    return static_cast<std::size_t>(i) < row.size() ? row[static_cast<std::size_t>(i)] : std::string();
}

} // namespace report
