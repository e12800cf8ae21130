#pragma once
// The program-wide column widths (pixels) kept in a project's attribute object, in centimetres.

class TAppAttob;

// XHK, BWK, GGK, JSK, DWK and SLK from NumColWidth, PartColWidth, TypeColWidth, CalcColWidth, UnitColWidth
// and SLColWidth at the screen's pixels per inch.
void StoreColumnWidths(TAppAttob& att, int pixelsPerInch);
