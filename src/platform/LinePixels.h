// The pixels that GDI paints for a line of a one-pixel pen, for the canvases that paint lines
// themselves (Qt's, and GDI's at a scale): the one rule, so that every backend puts a line on the
// same pixels.
#pragma once

#include <functional>

// A run of pixels of a line in one colour: the box [left, left + width) x [top, top + height),
// one pixel wide or high; dot: in the pen's colour, else a gap of a dotted line, in the brush's.
struct TLineRun {
  int left;
  int top;
  int width;
  int height;
  bool dot;
};

// Paints, as runs, the pixels of the line from (x0, y0) towards (x1, y1), its end point left out,
// that lie within a picture of width x height pixels; nothing for a line of no length.
//
// Bresenham's walk: pixel i lies i steps along the major axis and round(i * minor / major) along
// the minor one; where the line passes midway between two pixels, the one with the smaller minor
// coordinate (the upper or the left one), whichever way the line runs. A dotted line is three
// pixels on and three off, counted from its start (each line starts its pattern anew); its gaps are
// runs too (GDI's opaque background). Only the steps that fall on the picture are visited, so
// far-away coordinates cost nothing, and a line that starts off the picture puts on it the same
// pixels as on a larger one. Neighbouring pixels of one colour along the major axis are one run: a
// straight solid line is one run; a straight dotted one is one gap run under all of it and then its
// dots; a gentle slope is a run per step of the minor axis.
void PaintLinePixels(long long x0, long long y0, long long x1, long long y1, bool dotted, int width,
                     int height, const std::function<void(const TLineRun&)>& paint);
