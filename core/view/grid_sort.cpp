// Sorting of a GridModel's rows by one column.

#include "core/view/grid_model.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace view {

namespace {

// A cell as a number: the whole text, blanks around it allowed; anything else is no number.
std::optional<double> numberOf(const std::string& text)
{
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    if (*begin == '\0')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || std::isnan(v))
        return std::nullopt;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return std::nullopt;
    return v;
}

int compareBytes(const std::string& a, const std::string& b)
{
    // std::string::compare goes through char_traits<char>, which compares as unsigned char.
    const int c = a.compare(b);
    return (c > 0) - (c < 0);
}

int compareNumbers(const std::string& a, const std::string& b)
{
    const auto x = numberOf(a);
    const auto y = numberOf(b);
    if (!x || !y)
        return int(bool(x)) - int(bool(y));
    return (*x > *y) - (*x < *y);
}

} // namespace

SortKind GridModel::sortKind(int col) const
{
    return (col >= 0 && col < cols_) ? sortKinds_[static_cast<std::size_t>(col)] : SortKind::Text;
}

void GridModel::setSortKind(int col, SortKind kind)
{
    if (col >= 0 && col < cols_)
        sortKinds_[static_cast<std::size_t>(col)] = kind;
}

void GridModel::sortRows(int col, bool ascending)
{
    if (col < 0 || col >= cols_ || rowCount() - fixedRows_ < 2)
        return;
    UpdateScope reset(*this);
    const auto c = static_cast<std::size_t>(col);
    const bool numeric = sortKind(col) == SortKind::Numeric;
    const auto first = rows_.begin() + std::min<std::ptrdiff_t>(fixedRows_, rowCount());
    std::stable_sort(first, rows_.end(), [&](const Row& a, const Row& b) {
        const int cmp = numeric ? compareNumbers(a.cells[c].text, b.cells[c].text)
                                : compareBytes(a.cells[c].text, b.cells[c].text);
        return ascending ? cmp < 0 : cmp > 0;
    });
    // Row marks belong to positions, not to the rows that moved.
    selectedRows_.clear();
    sortCol_ = col;
    sortAscending_ = ascending;
}

void GridModel::clickSort(int col)
{
    if (col < 0 || col >= cols_)
        return;
    const bool ascending = sortCol_ == col ? !sortAscending_ : true;
    sortRows(col, ascending);
    if (events_.OnClickSort)
        events_.OnClickSort(col);
}

} // namespace view
