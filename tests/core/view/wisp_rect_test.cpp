/*
 * Checks wisp::EditRect, which places an edit box's text rectangle inside its client area. The top
 * comes from the layout, the line height, a border allowance and ADJustTop; the left comes from
 * ADJustLeft; right and bottom are the client's. Sums that leave the int range must raise
 * std::overflow_error.
 */
#include "core/view/wisp_rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace {

using wisp::TTextLayout;

TEST(WispRect, TopOfTheTextLine)
{
    struct Case {
        int height, line;
        TTextLayout layout;
        bool single, ctl3d;
        int adjLeft, adjTop;
        int top, left;
    };
    // Trace of the first row: (22 - 12) / 2 + 1 = 6. In the last row the single 3D border's 8 is
    // taken off before halving: (23 - 12 - 8) / 2 = 1.
    const Case cases[] = {
        {22, 12, TTextLayout::tlCenter, false, true, 3, 1, 6, 3},   // the sheet's editors
        {10, 13, TTextLayout::tlCenter, false, true, 0, 0, -1, 0},  // taller line: -3 / 2 rounds toward zero
        {30, 12, TTextLayout::tlBottom, true, true, 0, 0, 10, 0},   // 30 - 12 - 8
        {30, 12, TTextLayout::tlBottom, true, false, 0, 0, 12, 0},  // 30 - 12 - 6
        {30, 12, TTextLayout::tlBottom, false, false, 0, 0, 18, 0}, // no border, no allowance
        {30, 12, TTextLayout::tlTop, true, true, 5, 2, 2, 5},       // top ignores the border
        {23, 12, TTextLayout::tlCenter, true, true, 0, 0, 1, 0},    // 3 / 2
    };
    for (const Case& c : cases) {
        wisp::TEditRectInput in;
        in.Client = {0, 0, 100, c.height};
        in.Height = c.height;
        in.LineHeight = c.line;
        in.Layout = c.layout;
        in.BorderSingle = c.single;
        in.Ctl3D = c.ctl3d;
        in.ADJustLeft = c.adjLeft;
        in.ADJustTop = c.adjTop;
        const wisp::TRectI r = wisp::EditRect(in);
        EXPECT_EQ(r.Top, c.top) << "height " << c.height << " layout " << static_cast<int>(c.layout);
        EXPECT_EQ(r.Left, c.left);
        EXPECT_EQ(r.Right, 100);
        EXPECT_EQ(r.Bottom, c.height);
    }
}

TEST(WispRect, OverflowIsAnErrorNotAWrap)
{
    wisp::TEditRectInput in;
    in.Layout = TTextLayout::tlBottom;
    // INT_MIN minus the line height lies below the int range.
    in.Height = INT_MIN;
    in.LineHeight = 1;
    EXPECT_THROW(wisp::EditRect(in), std::overflow_error);
    in = {};
    // Adding INT_MAX to the centred offset overflows.
    in.ADJustTop = INT_MAX;
    in.Height = 20;
    in.LineHeight = 10;
    in.Layout = TTextLayout::tlCenter;
    EXPECT_THROW(wisp::EditRect(in), std::overflow_error);
    in = {};
    in.Client.Left = 1;
    // A client left of 1 plus INT_MAX overflows.
    in.ADJustLeft = INT_MAX;
    EXPECT_THROW(wisp::EditRect(in), std::overflow_error);
}

} // namespace
