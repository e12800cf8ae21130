#pragma once
// Centimetres and screen pixels. The pixels per inch are the screen's logical resolution, which the caller
// takes from the platform (96 on an ordinary screen).

// cm / 2.54 x pixelsPerInch, rounded to the nearest integer with ties to the even one. Values beyond the
// range of int are clamped; not-a-number and a resolution of 0 or below give 0.
int CmToPixels(double cm, int pixelsPerInch);

// pixels x 2.54 / pixelsPerInch; 0 for a resolution of 0 or below.
double PixelsToCm(int pixels, int pixelsPerInch);
