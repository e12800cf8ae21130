#pragma once

#include <string>

namespace impora {

// A double as the class library wrote it: 15 significant digits, "." whatever the locale, fixed
// notation from 1E-5 up to below 1E15, otherwise a mantissa and exponent such as "1E20" or "1.5E-7".
// TODO: switch to the float-to-text of core/text once it is in, and drop this one.
std::string FloatToText(double value);

} // namespace impora
