#include "core/calc/zq_parser.h"
#include "core/text/cp936.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

enum class Delims { Project, CommentBrackets, CommentsOff };

struct Case {
    const char* Text; // UTF-8 source; converted to code page 936
    long double Value;
    std::uint8_t Code;      // 0: no syntax error
    bool Error;             // HasError
    std::uint16_t Pos = 0;  // ErrorPos checked when not 0
    Delims Setup = Delims::Project;
};

constexpr long double MathErr = 0;

// The reference list of the evaluator's behaviour. Positions are bytes of the pre-processed text.
const std::vector<Case> Cases = {
    // Empty texts and comments.
    {"", 0, 0, false},
    {"   ", 0, 0, false},
    {"[说明]", 0, 3, true, 7, Delims::CommentBrackets},
    // Trailing operator.
    {"2+", 2, 0, false},
    {"2+ ", 0, 3, true, 4},
    {"2++", 0, 3, true, 3},
    {"+2", 0, 3, true, 1},
    // Numbers.
    {"2 000.5", 2000.5L, 0, false},
    {".5", 0.5L, 0, false},
    {".5+1", 1.5L, 0, false},
    {"1.5.3", 0, 7, true, 4},
    {".5.3", 0, 4, true, 3},
    {"1.5E3", 1500, 0, false},
    {"1.5e+3", 1500, 0, false},
    {"1.5E 3", 1500, 0, false},
    {"1.5E－3", 0.0015L, 0, false},
    {"2E", 0, 4, true, 3},
    {"1E+x", 0, 7, true, 2},
    {"2 3", 23, 0, false},
    {"1 2.3.4", 0, 7, true, 6},
    {".", 0, 3, true, 1},
    // Full-width forms.
    {"１２＋３", 15, 0, false},
    {"3×4÷2", 6, 0, false},
    {"（２．５－０．５）＊３／２", 3, 0, false},
    {"3，4", 0, 4, true, 5},
    // Precedence and grouping.
    {"2+3*4", 14, 0, false},
    {"2^3^2", 512, 0, false},
    {"-2^2", MathErr, 0, true},
    {"2^-2", 0.25L, 0, false},
    {"--2", 0, 3, true, 2},
    {"2--3", 5, 0, false},
    {"2*-3", -6, 0, false},
    {"7 MOD 3*2", 2, 0, false},
    {"2*(7 MOD 3)", 2, 0, false},
    {"2*7 MOD 3", 0, 4, true, 5},
    {"2/7 MOD 3", 0, 4, true, 5},
    {"-7 MOD 3", -1, 0, false},
    {"7 mod 2.5", 1, 0, false},
    {"5 MOD 0.4", MathErr, 0, true},
    {"8 MOD 3 MOD 2", 0, 0, false},
    // Functions.
    {"sqrt(16)+平方(3)", 13, 0, false},
    {"ACOS(0.5)", 60, 0, false},
    {"ACOS(-0.5)", 120, 0, false},
    {"ACOS(0)", 90, 0, false},
    {"ACOS(1)", 0, 0, false},
    {"反余弦(-1)", 180, 0, false},
    {"ASIN(1)", 90, 0, false},
    {"反正弦(-1)", -90, 0, false},
    {"ASIN(0.5)", 30, 0, false},
    {"ACOS(1.0001)", MathErr, 0, true},
    {"ASIN(-1.0001)", MathErr, 0, true},
    {"ROUND(2.5)", 2, 0, false},
    {"取整(3.5)", 4, 0, false},
    {"TRUNC(-2.7)", -2, 0, false},
    {"ROUND(1E10)", MathErr, 0, true},
    {"ROUND(1E9)", 1e9L, 0, false},
    {"ABS(-3)+绝对值(-1)", 4, 0, false},
    {"ATAN(1)", 45, 0, false},
    {"EXP(0)+LN(1)", 1, 0, false},
    {"SQRT2", 0, 3, true, 6},
    // Math errors: code 0.
    {"1/0", MathErr, 0, true},
    {"LN(0)", MathErr, 0, true},
    {"SQRT(-1)", MathErr, 0, true},
    {"EXP(11357)", MathErr, 0, true},
    {"0^2", MathErr, 0, true},
    {"!", MathErr, 0, true, 1},
    {"2*!", MathErr, 0, true, 3},
    // Syntax errors and their positions.
    {"2!", 0, 4, true, 2},
    {"ABS 2", 0, 5, true, 5},
    {"(2", 0, 6, true, 3},
    {"SIN(30", 0, 6, true, 7},
    {"(2)3", 0, 4, true, 4},
    {"2)", 0, 4, true, 2},
    {"2#3", 0, 4, true, 2},
    {"2*#", 0, 3, true, 3},
    // Bracket pairs.
    {"{2+3}*2", 10, 0, false},
    {"(2+3}*2", 10, 0, false},
    {"[2+3)*2", 10, 0, false},
    // Comments.
    {"2*3[面积]", 6, 0, false, 0, Delims::CommentBrackets},
    {"2*3[面积", 0, 4, true, 4, Delims::CommentBrackets},
    {"2*3]", 0, 4, true, 4, Delims::CommentBrackets},
    {"2[a[b]c]*3", 6, 0, false, 0, Delims::CommentBrackets},
    // The start delimiters are both '"': occurrences alternate as opener and closer; one left open leaves
    // the text as it is.
    {"2*3\"面积\"+1", 7, 0, false},
    {"2×3\"注\"＋1", 7, 0, false},
    {"2\"a\"*3\"b\"", 6, 0, false},
    {"2\"a\"\"b\"+1", 3, 0, false},
    {"2*3\"面积", 0, 4, true, 4},
    {"2\"a\"*3\"", 0, 4, true, 2},
    // "**" switches comments off: multiplication signs stay operators.
    {"2*3*4", 24, 0, false, 0, Delims::CommentsOff},
    {"2*3\"a\"", 0, 4, true, 4, Delims::CommentsOff},
    // Whole powers come out whole.
    {"TRUNC(10^3)", 1000, 0, false},
    {"TRUNC(3^3)", 27, 0, false},
    // 64-bit operands of MOD; x MOD -1 is 0 even for the smallest 64-bit integer.
    {"-9223372036854775808 MOD -1", 0, 0, false},
    {"9223372036854775807 MOD 10", 7, 0, false},
    {"9223372036854775808 MOD 10", MathErr, 0, true},
    // The 80-bit range: results and literals beyond it are math errors; a literal below it is 0.
    {"1E4000*1E4000", MathErr, 0, true},
    {"1E4932*10", MathErr, 0, true},
    {"1E5000", MathErr, 0, true},
    {"1E-5000+1", 1, 0, false},
    {"SQR(1E2466)", 1e4932L, 0, false},
    {"SQR(1.00000000001E2466)", MathErr, 0, true},
    {"EXP(11356)", std::exp(11356.0L), 0, false},
    {"10^4932", MathErr, 0, true},
};

void setDelimiters(TZqParser& p, Delims d)
{
    if (d == Delims::CommentBrackets) {
        p.MemB = "[";
        p.MemE = "]";
    } else if (d == Delims::CommentsOff) {
        p.MemB = "*";
        p.MemE = "*";
    }
}

std::string show(const Case& c) { return std::string("expression ") + c.Text; }

} // namespace

TEST(ZqParser, EvaluatesTheReferenceList)
{
    for (const Case& c : Cases) {
        TZqParser p;
        setDelimiters(p, c.Setup);
        p.Expression = cp936::gbk(c.Text);
        p.Parse();
        EXPECT_EQ(p.HasError(), c.Error) << show(c);
        EXPECT_EQ(p.ErrorCode(), c.Code) << show(c);
        if (c.Pos != 0) {
            EXPECT_EQ(p.ErrorPos(), c.Pos) << show(c);
        }
        EXPECT_EQ(p.Value(), c.Value) << show(c) << ": got " << static_cast<double>(p.Value());
    }
}

TEST(ZqParser, TrigonometryWorksInDegrees)
{
    TZqParser p;
    for (const char* text : {"SIN(30)", "COS(60)", "正弦(30)", "余弦(-60)", "TAN(45)*0.5", "正切(45)/2"}) {
        p.Expression = cp936::gbk(text);
        p.Parse();
        EXPECT_FALSE(p.HasError()) << text;
        EXPECT_NEAR(static_cast<double>(p.Value()), 0.5, 1e-15) << text;
    }
    p.Expression = "COS(1E21)"; // beyond the angle bound
    p.Parse();
    EXPECT_TRUE(p.HasError());
}

TEST(ZqParser, StackHoldsSixtyEntries)
{
    auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    TZqParser p;
    p.Expression = nested(57);
    p.Parse();
    EXPECT_FALSE(p.HasError());
    EXPECT_EQ(p.Value(), 1);

    // With 58 the first ")" finds the stack full; the scan has already read the token after it.
    p.Expression = nested(58);
    p.Parse();
    EXPECT_EQ(p.ErrorCode(), TZqParser::ErrStackFull);
    EXPECT_EQ(p.ErrorPos(), 62);
    // With 59 the number does.
    p.Expression = nested(59);
    p.Parse();
    EXPECT_EQ(p.ErrorCode(), TZqParser::ErrStackFull);
    EXPECT_EQ(p.ErrorPos(), 62);
    EXPECT_EQ(p.Value(), 0);
}

TEST(ZqParser, RefusesTextsLongerThanPositionsReach)
{
    TZqParser p;
    p.Expression = std::string(TZqParser::MaxExpressionLength - 1, ' ') + "7";
    p.Parse();
    EXPECT_FALSE(p.HasError());
    EXPECT_EQ(p.Value(), 7);

    p.Expression = std::string(TZqParser::MaxExpressionLength, ' ') + "7";
    p.Parse();
    EXPECT_TRUE(p.HasError());
    EXPECT_EQ(p.ErrorCode(), TZqParser::ErrStackFull);
    EXPECT_EQ(p.ErrorPos(), 1);
}

TEST(ZqParser, KeepsThePreprocessedText)
{
    TZqParser p;
    p.MemB = "[";
    p.MemE = "]";
    p.Expression = cp936::gbk("１２＋３×２[长]－");
    p.Parse();
    EXPECT_EQ(p.Expression, cp936::gbk("12+3×2    "));
    EXPECT_EQ(p.Value(), 18);
}

TEST(ZqParser, WalksDoubleByteCharactersInCommentsAndNames)
{
    // "誡" is D5 5D: its trail byte is "]", which must not close the comment.
    const std::string trailBracket = "\xD5\x5D";
    TZqParser p;
    p.MemB = "[";
    p.MemE = "]";
    p.Expression = "2*3[" + trailBracket + "]";
    p.Parse();
    EXPECT_FALSE(p.HasError());
    EXPECT_EQ(p.Value(), 6);

    // "諁" is D5 7D: its trail byte is "}", a closing bracket of the first pair; inside a variable name it
    // stays part of the name.
    std::string seen;
    p.OnGetVar = [&](TZqParser&, std::string_view name, long double& value, bool& found) {
        seen = name;
        value = 4;
        found = true;
    };
    p.Expression = "{<\xD5\x7D>+1}*2";
    p.Parse();
    EXPECT_EQ(seen, "<\xD5\x7D>");
    EXPECT_FALSE(p.HasError());
    EXPECT_EQ(p.Value(), 10);

    // A lead byte makes a character of whatever byte follows it.
    p.OnGetVar = nullptr;
    p.Expression = "(2+\x81)";
    p.Parse();
    EXPECT_EQ(p.ErrorCode(), TZqParser::ErrOperandExpected);
    EXPECT_EQ(p.ErrorPos(), 6);
}

TEST(ZqParser, DelimitersMatchOnlyAsOneSingleByteCharacterAndPairsThatDiffer)
{
    TZqParser p;
    p.Kua1B = "*";
    p.Kua1E = "*"; // a pair of equal delimiters is off
    p.Expression = "2*3";
    p.Parse();
    EXPECT_EQ(p.Value(), 6);

    p.Kua1B = "<<"; // longer than one character: never matches
    p.Kua1E = "}";
    p.Expression = "{2}";
    p.Parse();
    EXPECT_EQ(p.ErrorCode(), TZqParser::ErrOperandExpected);

    p.Kua1B = "{";
    p.MemB = "#";
    p.MemE = "#"; // one character twice: occurrences alternate; an unclosed one leaves the text as it is
    p.Expression = "2#3#";
    p.Parse();
    EXPECT_EQ(p.Expression, "2   ");
    EXPECT_EQ(p.Value(), 2);
    p.Expression = "2#3#+#";
    p.Parse();
    EXPECT_EQ(p.Expression, "2#3#+#");
    EXPECT_EQ(p.ErrorCode(), TZqParser::ErrOperatorExpected);

    p.MemB = cp936::gbk("【");
    p.MemE = cp936::gbk("】"); // a double-byte delimiter never matches
    p.Expression = cp936::gbk("2【3】");
    p.Parse();
    EXPECT_TRUE(p.HasError());

    p.MemB.clear(); // comments off
    p.MemE = "]";
    p.Kua2B = "[";
    p.Expression = "[2+1]*2";
    p.Parse();
    EXPECT_EQ(p.Value(), 6);
}

TEST(ZqParser, GetVarReceivesTheNameWithItsBrackets)
{
    TZqParser p;
    std::vector<std::string> asked;
    p.OnGetVar = [&](TZqParser& sender, std::string_view name, long double& value, bool& found) {
        EXPECT_EQ(&sender, &p);
        EXPECT_FALSE(found);
        asked.emplace_back(name);
        if (name == cp936::gbk("<墙>")) {
            value = 3;
            found = true;
        }
    };
    p.Expression = cp936::gbk("<墙>*2");
    p.Parse();
    EXPECT_EQ(p.Value(), 6);

    p.Expression = cp936::gbk("<门>*2");
    p.Parse();
    EXPECT_EQ(p.ErrorCode(), TZqParser::ErrOperandExpected);
    EXPECT_EQ(p.ErrorPos(), 5) << "the byte after the text taken as the name";

    // A name that starts with a letter runs to the first ">" or to the end of the text.
    p.Expression = "1+Width*2";
    p.Parse();
    EXPECT_EQ(p.ErrorCode(), TZqParser::ErrOperandExpected);
    EXPECT_EQ(p.ErrorPos(), 10);

    const std::vector<std::string> expected = {cp936::gbk("<墙>"), cp936::gbk("<门>"), "Width*2"};
    EXPECT_EQ(asked, expected);

    TZqParser unset; // no event: no variable is ever found
    unset.Expression = cp936::gbk("<墙>");
    unset.Parse();
    EXPECT_EQ(unset.ErrorCode(), TZqParser::ErrOperandExpected);
}

TEST(ZqParser, OnErrorRunsOnceForEachSyntaxErrorAndNeverForAMathErrorAlone)
{
    TZqParser p;
    std::vector<int> codes;
    long double valueDuringCall = -1;
    bool hasErrorDuringCall = true;
    p.OnError = [&](TZqParser& sender, std::uint8_t code) {
        codes.push_back(code);
        valueDuringCall = sender.Value();
        hasErrorDuringCall = sender.HasError();
    };

    p.Expression = "2+3";
    p.Parse();
    EXPECT_TRUE(codes.empty());

    p.Expression = "(2";
    p.Parse();
    EXPECT_EQ(codes, std::vector<int>{6});
    EXPECT_EQ(valueDuringCall, 5) << "the previous results still hold during the call";
    EXPECT_FALSE(hasErrorDuringCall);

    p.Expression = "1.5.3";
    p.Parse();
    EXPECT_EQ(codes, (std::vector<int>{6, 7}));
    EXPECT_TRUE(p.HasError());

    for (const char* math : {"1/0", "!", "SQRT(-1)", "1E5000"}) {
        p.Expression = math;
        p.Parse();
        EXPECT_TRUE(p.HasError()) << math;
    }
    EXPECT_EQ(codes.size(), 2u);

    p.Expression = "1/0+"; // math error, then a syntax error later in the text: reported
    p.Expression += ")";
    p.Parse();
    EXPECT_EQ(codes.back(), 3);

    p.Expression = std::string(70000, '1');
    p.Parse();
    EXPECT_EQ(codes.back(), 1);
    EXPECT_EQ(codes.size(), 4u);
}

TEST(ZqParser, ReadsNumbersWithTheDecimalPointWhateverTheLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    TZqParser p;
    p.Expression = "1.25E1+0.0000000000000000000000000001";
    p.Parse();
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_FALSE(p.HasError());
    EXPECT_NEAR(static_cast<double>(p.Value()), 12.5, 1e-12);
}

TEST(ZqParser, SettingsStartAsTheProgramExpects)
{
    TZqParser p;
    EXPECT_EQ(p.MemB, "\"");
    EXPECT_EQ(p.MemE, "\"");
    EXPECT_EQ(p.Kua1B, "{");
    EXPECT_EQ(p.Kua1E, "}");
    EXPECT_EQ(p.Kua2B, "[");
    EXPECT_EQ(p.Kua2E, "]");
    EXPECT_TRUE(p.Expression.empty());
    EXPECT_FALSE(p.OnGetVar);
    EXPECT_FALSE(p.OnError);
}
