/*
 * Searches grid cells for a text, comparing whole code page 936 characters so that a match never
 * splits a double-byte character. CellMatches strips tags when asked, folds ASCII case on both
 * sides and splits cell and pattern with charsOf. It then matches against the whole cell, at the
 * cell's start, or at each character position in turn. FindInGrid narrows the search to a
 * rectangle set by the scope and fixed-cell options and numbers its cells in row or column order.
 * It walks that order from just past `after` and returns the first cell in a visible row that
 * matches.
 */
#include "core/view/grid_find.h"

#include "core/text/cp936.h"

#include <algorithm>
#include <vector>

namespace view {

namespace {

// The text split into its characters (one or two bytes each).
std::vector<std::string_view> charsOf(std::string_view text)
{
    std::vector<std::string_view> out;
    // Each step advances by the length that charLengthAt reports, so the trailing byte of a
    // double-byte character never stands alone and cannot match '<' or a pattern character.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = cp936::charLengthAt(text, i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

std::string withoutTags(std::string_view text)
{
    std::string out;
    bool inTag = false;
    // Text from '<' up to the next '>' is dropped, both brackets included, so "a<b>c" gives "ac".
    // A '>' outside a tag is kept, and a '<' with no closing '>' drops the rest of the cell.
    for (std::string_view ch : charsOf(text)) {
        if (ch == "<")
            inTag = true;
        else if (ch == ">" && inTag)
            inTag = false;
        else if (!inTag)
            out += ch;
    }
    return out;
}

using Chars = std::vector<std::string_view>;

// Pattern p (from pi) against text t (from ti) to the end of both; '*' and '?' are wildcards when asked.
bool matchHere(const Chars& p, std::size_t pi, const Chars& t, std::size_t ti, bool wildcards)
{
    // Iterative glob match with one back-tracking point, by characters.
    std::size_t star = std::string::npos, mark = 0;
    // After a mismatch, the latest '*' takes one more text character and matching resumes just
    // after it. For pattern a*c against abc: the star marks ti 1, b fails against c, mark becomes
    // 2, and c matches.
    while (ti < t.size()) {
        // Without wildcards, '*' and '?' compare as ordinary characters.
        if (pi < p.size() && wildcards && p[pi] == "*") {
            star = pi++;
            mark = ti;
        } else if (pi < p.size() && ((wildcards && p[pi] == "?") || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars may match nothing, so they are skipped before checking that the whole pattern
    // was used.
    while (pi < p.size() && wildcards && p[pi] == "*")
        ++pi;
    return pi == p.size();
}

// Whether p matches the characters of t from ti on, whatever follows the match.
bool matchPrefix(const Chars& p, const Chars& t, std::size_t ti, bool wildcards)
{
    if (wildcards) {
        // An extra '*' at the end lets the match stop anywhere in the text.
        Chars open = p;
        open.emplace_back("*");
        return matchHere(open, 0, t, ti, true);
    }
    // The length check runs first, so comparing p.size() characters from ti never reads past the
    // end of t.
    return t.size() - ti >= p.size() && std::equal(p.begin(), p.end(), t.begin() + static_cast<std::ptrdiff_t>(ti));
}

} // namespace

bool CellMatches(const std::string& cellText, const FindOptions& options)
{
    // An empty search text matches no cell.
    if (options.text.empty())
        return false;
    std::string cell = options.ignoreHtml ? withoutTags(cellText) : cellText;
    std::string text = options.text;
    if (!options.matchCase) {
        cell = cp936::toUpperAscii(cell);
        text = cp936::toUpperAscii(text);
    }
    const Chars t = charsOf(cell);
    const Chars p = charsOf(text);
    if (options.wholeCell)
        return matchHere(p, 0, t, 0, options.wildcards);
    if (options.matchStart)
        return matchPrefix(p, t, 0, options.wildcards);
    // ti runs up to t.size() inclusive, so a pattern that matches zero characters, such as '*',
    // still matches an empty cell.
    for (std::size_t ti = 0; ti <= t.size(); ++ti) {
        if (matchPrefix(p, t, ti, options.wildcards))
            return true;
    }
    return false;
}

std::optional<CellPos> FindInGrid(const GridModel& grid, const FindOptions& options, std::optional<CellPos> after)
{
    // Without fixedCells, the rectangle starts below and right of the fixed rows and columns.
    int c0 = options.fixedCells ? 0 : grid.fixedCols();
    int c1 = grid.colCount() - 1;
    int r0 = options.fixedCells ? 0 : grid.fixedRows();
    int r1 = grid.rowCount() - 1;
    switch (options.scope) {
    case FindScope::Grid:
        break;
    case FindScope::CurrentRow:
        r0 = r1 = grid.row();
        break;
    case FindScope::CurrentCol:
        c0 = c1 = grid.col();
        break;
    // Selection intersects the rectangle with the selection, which can leave it empty, while
    // CurrentRow and CurrentCol replace one dimension with the current cell.
    case FindScope::Selection: {
        const GridRect s = grid.selection();
        c0 = std::max(c0, s.left);
        c1 = std::min(c1, s.right);
        r0 = std::max(r0, s.top);
        r1 = std::min(r1, s.bottom);
        break;
    }
    }
    // An empty rectangle finds nothing.
    if (c0 > c1 || r0 > r1)
        return std::nullopt;
    const long width = c1 - c0 + 1, height = r1 - r0 + 1, count = width * height;
    const bool byRows = options.direction == FindDirection::ForwardRows || options.direction == FindDirection::BackwardRows;
    const bool backward = options.direction == FindDirection::BackwardRows || options.direction == FindDirection::BackwardCols;
    // posOf and indexOf are inverses over 0..count-1. By rows, with width 3, index 4 is column
    // c0+1, row r0+1; by columns the roles of width and height swap.
    auto posOf = [&](long i) {
        return byRows ? CellPos{c0 + int(i % width), r0 + int(i / width)} : CellPos{c0 + int(i / height), r0 + int(i % height)};
    };
    auto indexOf = [&](CellPos p) {
        return byRows ? long(p.row - r0) * width + (p.col - c0) : long(p.col - c0) * height + (p.row - r0);
    };
    // With no start, or a start outside the rectangle, the search begins at the first cell of the
    // order, or the last when going backward. Otherwise it begins one step past `after`, so that
    // cell is not found again.
    long i = backward ? count - 1 : 0;
    if (after && after->col >= c0 && after->col <= c1 && after->row >= r0 && after->row <= r1)
        i = indexOf(*after) + (backward ? -1 : 1);
    // The loop stops at either end of the order without wrapping round.
    for (; i >= 0 && i < count; i += backward ? -1 : 1) {
        const CellPos p = posOf(i);
        if (grid.rowHeight(p.row) > 0 && CellMatches(grid.cell(p.col, p.row), options))
            return p;
    }
    return std::nullopt;
}

} // namespace view
