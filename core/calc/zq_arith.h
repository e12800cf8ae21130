#pragma once
// The binary operators of the evaluator with their range checks; each returns false for a math error.
// A result beyond the 80-bit range is a math error too.

namespace zqcalc {

bool Add(long double l, long double r, long double& result);
bool Subtract(long double l, long double r, long double& result);
bool Multiply(long double l, long double r, long double& result);
bool Divide(long double l, long double r, long double& result);

// L^R for L > 0 with R*ln L within the exponent bound; whole powers come out whole.
bool Power(long double l, long double r, long double& result);

// round(L) mod round(R), both rounded to 64-bit integers (ties to even), the remainder taking the sign
// of the dividend.
bool Modulo(long double l, long double r, long double& result);

} // namespace zqcalc
