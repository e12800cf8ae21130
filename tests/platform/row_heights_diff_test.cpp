/*
 * DiffHeights compares two lists of row heights and returns the stretch that differs: old rows
 * first to oldEnd became new rows first to newEnd, with the equal rows at both ends left out. In
 * "two rows put in" the first three heights match; from the end, 0 and then 21 match, but that 21
 * is row 2 of before, already taken by the start, so the end stops at 3 and the new end is 5.
 */
#include "platform/row_heights_diff.h"

#include <gtest/gtest.h>

using platform::DiffHeights;

namespace {

// One case: its name, the heights before and after, and the expected first, oldEnd and newEnd.
struct Case {
    const char* what;
    std::vector<int> before, after;
    int first, oldEnd, newEnd;
};

TEST(DiffHeights, FindsTheStretchThatChanged)
{
    const Case cases[] = {
        {"same", {21, 0, 21}, {21, 0, 21}, 3, 3, 3},
        {"two rows put in", {21, 18, 21, 0}, {21, 18, 21, 35, 21, 0}, 3, 3, 5},
        {"two rows taken out", {21, 18, 35, 21, 0}, {21, 18, 0}, 2, 4, 2},
        {"one height changed", {21, 18, 21}, {21, 0, 21}, 1, 2, 2},
        {"all new", {21, 21}, {18, 18, 18}, 0, 2, 3},
        {"from nothing", {}, {21, 18}, 0, 0, 2},
        {"to nothing", {21, 18}, {}, 0, 2, 0},
        // Equal heights leave the place open; the end of the stretch never reaches before its start.
        {"put in among equal rows", {21, 21, 21}, {21, 21, 21, 21, 21}, 3, 3, 5},
        {"taken out among equal rows", {21, 21, 21, 21}, {21, 21}, 2, 4, 2},
    };
    for (const Case& c : cases) {
        const platform::HeightsChange d = DiffHeights(c.before, c.after);
        EXPECT_EQ(d.first, c.first) << c.what;
        EXPECT_EQ(d.oldEnd, c.oldEnd) << c.what;
        EXPECT_EQ(d.newEnd, c.newEnd) << c.what;
    }
}

} // namespace
