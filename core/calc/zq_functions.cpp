/*
 * Maps function names to the TZqFunc they select and evaluates each function with range checks.
 * The scanner walks FuncNames to recognise a name; when the parser reduces a call, it passes the
 * stored upper-case name back to FindFunc and the argument to EvalFunc. EvalFunc returns false
 * whenever the argument lies outside a domain or a bound from zq_limits.h, and the parser records
 * that as a math error.
 */
#include "core/calc/zq_functions.h"

#include "core/calc/zq_limits.h"

#include <cmath>

namespace zqcalc {

const std::array<TFuncName, FuncNameCount> FuncNames = {{
    {"ABS", TZqFunc::Abs},
    {"\xBE\xF8\xB6\xD4\xD6\xB5", TZqFunc::Abs}, // 绝对值
    {"ATAN", TZqFunc::Atan},
    {"\xB7\xB4\xD5\xFD\xC7\xD0", TZqFunc::Atan}, // 反正切
    {"COS", TZqFunc::Cos},
    {"\xD3\xE0\xCF\xD2", TZqFunc::Cos}, // 余弦
    {"EXP", TZqFunc::Exp},
    {"LN", TZqFunc::Ln},
    {"ROUND", TZqFunc::Round},
    {"\xC8\xA1\xD5\xFB", TZqFunc::Round}, // 取整
    {"SIN", TZqFunc::Sin},
    {"\xD5\xFD\xCF\xD2", TZqFunc::Sin}, // 正弦
    {"SQRT", TZqFunc::Sqrt},
    {"\xC6\xBD\xB7\xBD\xB8\xF9", TZqFunc::Sqrt}, // 平方根
    {"SQR", TZqFunc::Sqr},
    {"\xC6\xBD\xB7\xBD", TZqFunc::Sqr}, // 平方
    {"TRUNC", TZqFunc::Trunc},
    {"TAN", TZqFunc::Tan},
    {"\xD5\xFD\xC7\xD0", TZqFunc::Tan}, // 正切
    {"ASIN", TZqFunc::Asin},
    {"\xB7\xB4\xD5\xFD\xCF\xD2", TZqFunc::Asin}, // 反正弦
    {"ACOS", TZqFunc::Acos},
    {"\xB7\xB4\xD3\xE0\xCF\xD2", TZqFunc::Acos}, // 反余弦
}};

// A linear scan for an exact byte match, so the caller must upper-case ASCII first; Chinese names
// have no case.
const TFuncName* FindFunc(std::string_view upperName)
{
    for (const TFuncName& f : FuncNames)
        if (f.Name == upperName)
            return &f;
    return nullptr;
}

namespace {

// Strict comparisons: a value equal to the bound passes.
bool outside(long double x, long double bound) { return x < -bound || x > bound; }

// Converts an angle in degrees to radians; for example 30 degrees gives about 0.5236 rad, so
// SIN(30) is about 0.5. Angles beyond TrigBound in radians are refused.
bool radians(long double degrees, long double& rad)
{
    rad = degrees * DegToRad;
    return !outside(rad, TrigBound);
}

} // namespace

bool EvalFunc(TZqFunc func, long double x, long double& result)
{
    long double rad = 0;
    switch (func) {
    case TZqFunc::Abs:
        result = std::fabs(x);
        return true;
    // The result is in degrees, so ATAN(1) is 45.
    case TZqFunc::Atan:
        result = std::atan(x) * RadToDeg;
        return true;
    case TZqFunc::Cos:
        if (!radians(x, rad))
            return false;
        result = std::cos(rad);
        return true;
    case TZqFunc::Sin:
        if (!radians(x, rad))
            return false;
        result = std::sin(rad);
        return true;
    case TZqFunc::Tan:
        if (!radians(x, rad))
            return false;
        // A cosine of zero would make the quotient infinite; the finiteness check turns that into
        // a math error.
        result = std::sin(rad) / std::cos(rad);
        return std::isfinite(result);
    case TZqFunc::Exp:
        if (outside(x, ExpBound))
            return false;
        result = std::exp(x);
        return true;
    case TZqFunc::Ln:
        if (x <= 0)
            return false;
        result = std::log(x);
        return true;
    // Halves round to the even neighbour: ROUND(2.5) is 2 and ROUND(3.5) is 4.
    case TZqFunc::Round:
        if (outside(x, RoundBound))
            return false;
        result = roundevenl(x);
        return true;
    // Rounds toward zero: TRUNC(-2.7) is -2.
    case TZqFunc::Trunc:
        if (outside(x, RoundBound))
            return false;
        result = std::trunc(x);
        return true;
    case TZqFunc::Sqrt:
        if (x < 0)
            return false;
        result = std::sqrt(x);
        return true;
    // The bound keeps x * x within the 80-bit range.
    case TZqFunc::Sqr:
        if (outside(x, SqrBound()))
            return false;
        result = x * x;
        return true;
    case TZqFunc::Asin:
        // The true angle over the whole of [-1, 1].
        if (x < -1 || x > 1)
            return false;
        result = std::asin(x) * RadToDeg;
        return true;
    case TZqFunc::Acos:
        if (x < -1 || x > 1)
            return false;
        result = std::acos(x) * RadToDeg;
        return true;
    }
    // Reached only for a TZqFunc value outside the listed members.
    return false;
}

} // namespace zqcalc
