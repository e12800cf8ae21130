/*
 * Tests the grid search in two parts. CellMatches decides whether one cell's code page 936 text
 * matches the find options. FindInGrid, fed back its last hit each time, walks a GridModel in the
 * chosen direction and scope until it returns no position.
 */
#include "core/view/grid_find.h"
#include "core/text/cp936.h"

#include <gtest/gtest.h>

using cp936::gbk;
using namespace view;

// One row of the matching table: the cell text, the search text, the five option flags that are
// copied into FindOptions, and whether the cell should match.
struct MatchCase {
    const char* cell;
    const char* text;
    bool matchCase, wholeCell, matchStart, wildcards, ignoreHtml;
    bool expected;
};

TEST(GridFind, CellMatching)
{
    // The last three rows cover byte-level edge cases. The second byte of a double-byte character
    // can equal an ASCII letter or '|', yet searching for that letter must not hit it. An empty
    // search text matches nothing.
    const MatchCase cases[] = {
        {"砖墙面", "墙", false, false, false, false, false, true},
        {"Abc", "aB", false, false, false, false, false, true},
        {"Abc", "aB", true, false, false, false, false, false},
        {"砖墙", "砖墙", false, true, false, false, false, true},
        {"砖墙面", "砖墙", false, true, false, false, false, false},
        {"砖墙面", "墙", false, false, true, false, false, false},
        {"砖墙面", "砖", false, false, true, false, false, true},
        {"1-23", "1-?3", false, true, false, true, false, true},
        {"1-23", "1-?3", false, true, false, false, false, false},
        {"墙体砌筑", "墙*筑", false, false, false, true, false, true},
        {"墙体砌筑", "?体", false, false, true, true, false, true},
        {"<b>墙</b>", "b", false, false, false, false, true, false},
        {"<b>墙</b>", "墙", false, true, false, false, true, true},
        {"旳", "a", false, false, false, false, false, false}, // 0x95 0x41: the trail byte is 'A'
        {"亅", "|", false, false, false, false, false, false}, // 0x81 0x7C
        {"x", "", false, false, false, false, false, false},
    };
    for (const MatchCase& c : cases) {
        FindOptions o;
        o.text = gbk(c.text);
        o.matchCase = c.matchCase;
        o.wholeCell = c.wholeCell;
        o.matchStart = c.matchStart;
        o.wildcards = c.wildcards;
        o.ignoreHtml = c.ignoreHtml;
        EXPECT_EQ(CellMatches(gbk(c.cell), o), c.expected) << c.cell << " / " << c.text;
    }
}

class GridFindIn : public ::testing::Test {
protected:
    // Four columns by five rows, with column 0 and row 0 fixed, so the header cell (1,0) lies
    // outside the normal search area.
    GridModel g{4, 5};
    void SetUp() override
    {
        // . = empty;  rows 1..4, columns 1..3
        g.setCell(1, 0, gbk("墙")); // header
        g.setCell(2, 1, gbk("砖墙"));
        g.setCell(1, 2, gbk("墙面"));
        g.setCell(3, 2, gbk("内墙"));
        g.setCell(1, 4, gbk("外墙"));
    }
    // Starts with no position and feeds each hit back as the next start. The loop ends only
    // because FindInGrid returns nothing after the last hit, so it must not wrap around.
    std::vector<CellPos> all(FindOptions o)
    {
        o.text = gbk("墙");
        std::vector<CellPos> out;
        std::optional<CellPos> at;
        while ((at = FindInGrid(g, o, at)))
            out.push_back(*at);
        return out;
    }
};

TEST_F(GridFindIn, EachDirectionWalksItsOrder)
{
    FindOptions o;
    o.direction = FindDirection::ForwardRows;
    EXPECT_EQ(all(o), (std::vector<CellPos>{{2, 1}, {1, 2}, {3, 2}, {1, 4}}));
    o.direction = FindDirection::BackwardRows;
    EXPECT_EQ(all(o), (std::vector<CellPos>{{1, 4}, {3, 2}, {1, 2}, {2, 1}}));
    // Column order: column 1 from top to bottom, then column 2, then column 3.
    o.direction = FindDirection::ForwardCols;
    EXPECT_EQ(all(o), (std::vector<CellPos>{{1, 2}, {1, 4}, {2, 1}, {3, 2}}));
    o.direction = FindDirection::BackwardCols;
    EXPECT_EQ(all(o), (std::vector<CellPos>{{3, 2}, {2, 1}, {1, 4}, {1, 2}}));
}

TEST_F(GridFindIn, ScopesFixedCellsAndHiddenRows)
{
    FindOptions o;
    o.fixedCells = true;
    EXPECT_EQ(all(o).front(), (CellPos{1, 0}));
    o.fixedCells = false;
    // Height 0 hides row 2, so both of its hits, (1,2) and (3,2), drop out.
    g.setRowHeight(2, 0);
    EXPECT_EQ(all(o), (std::vector<CellPos>{{2, 1}, {1, 4}}));
    g.setRowHeight(2, 21);
    g.setCurrentCell(3, 2);
    o.scope = FindScope::CurrentRow;
    EXPECT_EQ(all(o), (std::vector<CellPos>{{1, 2}, {3, 2}}));
    o.scope = FindScope::CurrentCol;
    EXPECT_EQ(all(o), (std::vector<CellPos>{{3, 2}}));
    // This covers columns 1 to 2 of rows 3 to 4, where only (1,4) holds the text.
    g.setSelection({1, 3, 2, 4});
    o.scope = FindScope::Selection;
    EXPECT_EQ(all(o), (std::vector<CellPos>{{1, 4}}));
}
