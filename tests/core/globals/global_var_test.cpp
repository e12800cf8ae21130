/*
 * Checks the fixed display globals: WideOps holds the two-byte forms of AsciiOps in the same
 * order, then the font name and row heights.
 */
#include "core/globals/global_var.h"
#include "core/text/cp936.h"

#include <gtest/gtest.h>

TEST(Globals, OperatorTablesMatchPositionForPosition)
{
    ASSERT_EQ(WideOps, cp936::gbk("＋－×÷［］"));
    ASSERT_EQ(WideOps.size(), 2 * AsciiOps.size());
    EXPECT_EQ(GlobalFont.Name, cp936::gbk("宋体"));
    EXPECT_EQ(JssRowHeight, 21);
    EXPECT_EQ(MemoRowHeight, 18);
}
