/*
 * Converts each global pixel width with PixelsToCm at the given density and stores it in its own
 * attribute field.
 */
#include "core/model/project_widths.h"

#include "core/globals/global_var.h"
#include "core/globals/screen_units.h"
#include "core/model/app_attob.h"

void StoreColumnWidths(TAppAttob& att, int pixelsPerInch)
{
    att.XHK = PixelsToCm(NumColWidth, pixelsPerInch);
    att.BWK = PixelsToCm(PartColWidth, pixelsPerInch);
    att.GGK = PixelsToCm(TypeColWidth, pixelsPerInch);
    att.JSK = PixelsToCm(CalcColWidth, pixelsPerInch);
    att.DWK = PixelsToCm(UnitColWidth, pixelsPerInch);
    att.SLK = PixelsToCm(SLColWidth, pixelsPerInch);
}
