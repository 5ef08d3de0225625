// The picture that the scaling tests of both canvases draw at 96 dpi and at a higher scale: outlines
// and fills, solid and dotted pens with their gaps, lines of every slope with their end pixel left
// out, boxes one pixel wide, and an ellipse (the busy dot). 80 × 50 logical pixels.
#pragma once

#include "Canvas.h"

inline void DrawScaleScene(Canvas& c) {
  c.SetPenColor(clBlack);
  c.SetBrushColor(clLime);
  c.Rectangle(3, 4, 40, 30);
  c.SetPenStyle(TPenStyle::Dot);
  c.SetBrushColor(clAqua);
  c.MoveTo(0, 35);
  c.LineTo(60, 35);
  c.MoveTo(45, 0);
  c.LineTo(45, 50);
  c.SetPenStyle(TPenStyle::Solid);
  c.SetPenColor(clRed);
  c.MoveTo(50, 2);
  c.LineTo(70, 47);
  c.MoveTo(79, 3);
  c.LineTo(52, 12);
  c.SetBrushColor(clBlue);
  c.Ellipse(60, 30, 72, 42);
  c.SetPenColor(clGray);
  c.Rectangle(10, 40, 11, 41);
  c.Rectangle(12, 40, 13, 48);
  c.Rectangle(14, 44, 30, 45);
}
