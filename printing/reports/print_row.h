#pragma once
// One row of a report's data: its fields in the order of its buffer's layout. The fields are kept apart, so
// a text holding the two-byte bar "‖" (or bytes that look like it across two characters) never shifts a
// column. The field count is the separator count of the row's printed layout: a field beyond the last one
// reads as empty.

#include <string>
#include <string_view>
#include <vector>

namespace printrows {

struct PrintRow {
    std::vector<std::string> fields;
    bool continuation = false; // a further line of the item above: no serial, name, quantity or location

    int separators() const { return static_cast<int>(fields.size()); }
    // Field n, counted from 1; empty beyond the last.
    const std::string& field(int n) const;
};

using PrintRows = std::vector<PrintRow>;

// Text without leading and trailing blanks and control characters (bytes up to 0x20).
std::string TrimBlanks(std::string_view text);
// Text without trailing blanks and control characters.
std::string TrimRightBlanks(std::string_view text);

} // namespace printrows
