/*
 * Checks the calculator core's fixed tables. The fold table maps two-byte code page 936 characters
 * to ASCII, and the function-name table is searched by FindFunc. SqrBound is the limit EvalFunc
 * uses for squaring. Each literal is written in UTF-8 and turned into code page 936 by cp936::gbk
 * before it is looked up.
 */
#include "core/calc/zq_fold.h"
#include "core/calc/zq_functions.h"
#include "core/calc/zq_limits.h"
#include "core/text/cp936.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zqcalc;

TEST(ZqTables, FoldTableCoversEveryPrintableAsciiCharacter)
{
    // There are 95 printable ASCII characters, from space to tilde. Two different wide characters
    // both fold to '.'.
    EXPECT_EQ(FoldTable.size(), 95u);
    EXPECT_EQ(FoldedChar(0xA3, 0xAB), '+');
    EXPECT_EQ(FoldedChar(0xA3, 0xB0), '0');
    EXPECT_EQ(FoldedChar(0xA3, 0xC1), 'A');
    EXPECT_EQ(FoldedChar(0xA3, 0xE1), 'a');
    EXPECT_EQ(FoldedChar(0xA1, 0xA1), ' ');
    EXPECT_EQ(FoldedChar(0xA1, 0xE7), '$');
    EXPECT_EQ(FoldedChar(0xA1, 0xA3), '.'); // 。
    EXPECT_EQ(FoldedChar(0xA3, 0xAE), '.'); // ．
    EXPECT_EQ(FoldedChar(0xA1, 0xAB), '~');
    // Left alone: "，" "：" "；" "￥" "￣" "×" "÷".
    for (const char* kept : {"，", "：", "；", "￥", "￣", "×", "÷"}) {
        const std::string g = cp936::gbk(kept);
        // FoldedChar returns 0 for a pair with no ASCII fold, so these characters stay wide.
        EXPECT_EQ(FoldedChar(static_cast<unsigned char>(g[0]), static_cast<unsigned char>(g[1])), 0) << kept;
    }
    std::string text = cp936::gbk("（１２．５＋ａ）　×〔");
    // ToHalfWidth rewrites the string in place. It folds each pair found in the table and leaves
    // unfolded pairs such as × and 〔 as they are.
    ToHalfWidth(text);
    EXPECT_EQ(text, "(12.5+a) " + cp936::gbk("×〔"));
}

TEST(ZqTables, FunctionNamesAreTheProgramsChineseNames)
{
    const char* chinese[] = {"绝对值", "反正切", "余弦", "取整", "正弦", "平方根", "平方", "正切", "反正弦", "反余弦"};
    int found = 0;
    for (const char* name : chinese)
        found += FindFunc(cp936::gbk(name)) != nullptr;
    EXPECT_EQ(found, 10);
    EXPECT_EQ(FindFunc(cp936::gbk("平方根"))->Func, TZqFunc::Sqrt);
    EXPECT_EQ(FindFunc(cp936::gbk("平方"))->Func, TZqFunc::Sqr);
    // Each name must fit within MaxFuncName bytes once it is encoded.
    for (const TFuncName& f : FuncNames)
        EXPECT_LE(f.Name.size(), MaxFuncName);
}

TEST(ZqTables, SqrBoundIsTheStoredConstantForTenToThe2466)
{
    // The stored constant lies one unit in the last place above the nearest 80-bit value of 10^2466.
    EXPECT_EQ(SqrBound(), std::nextafter(1e2466L, 1e4000L));
    long double result = 0;
    // A value at the bound is accepted even when negative, and the next value above the bound is
    // refused.
    EXPECT_TRUE(EvalFunc(TZqFunc::Sqr, -SqrBound(), result));
    EXPECT_FALSE(EvalFunc(TZqFunc::Sqr, std::nextafter(SqrBound(), 1e4000L), result));
}
