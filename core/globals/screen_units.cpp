/*
 * Converts between centimetres and pixels at a given resolution, rounding pixel results half to
 * even.
 */
#include "core/globals/screen_units.h"

#include <climits>
#include <cmath>

namespace {

double roundHalfEven(double x)
{
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

} // namespace

int CmToPixels(double cm, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        return 0;
    // 1 cm at 96 ppi is 37.795... pixels, which rounds to 38. NaN passes through the rounding
    // unchanged, and an infinity stays infinite, so the clamps below turn it into INT_MAX or
    // INT_MIN.
    const double pixels = roundHalfEven(cm / 2.54 * pixelsPerInch);
    if (std::isnan(pixels))
        return 0;
    if (pixels >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (pixels <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(pixels);
}

double PixelsToCm(int pixels, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        return 0;
    return pixels * 2.54 / pixelsPerInch;
}
