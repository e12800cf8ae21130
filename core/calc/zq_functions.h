#pragma once
// The evaluator's functions: their names (ASCII and Chinese, code page 936) in the order the scanner
// tries them, and what each computes. Trigonometric functions work in degrees.

#include <array>
#include <cstdint>
#include <string_view>

namespace zqcalc {

enum class TZqFunc : std::uint8_t { Abs, Atan, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc, Tan, Asin, Acos };

struct TFuncName {
    std::string_view Name; // code page 936, upper case
    TZqFunc Func;
};

inline constexpr int FuncNameCount = 23;
extern const std::array<TFuncName, FuncNameCount> FuncNames;
inline constexpr std::string_view ModName = "MOD";
// A function name keeps at most this many bytes on the stack.
inline constexpr std::size_t MaxFuncName = 8;

// The function of an upper-cased name, or nothing.
const TFuncName* FindFunc(std::string_view upperName);

// The value of a function at x; false for a math error (x outside the function's domain or bounds).
bool EvalFunc(TZqFunc func, long double x, long double& result);

} // namespace zqcalc
