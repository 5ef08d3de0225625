// The pixel rules every Canvas of the program keeps, checked the same way on each: a backend's test
// program links test_canvas_conformance.cpp (the table of cases) with one file that defines
// MakeSurface for its canvas (QtTestSurface.cpp, GdiTestSurface.cpp).
#pragma once

#include <memory>

#include "Canvas.h"

// A canvas of a fixed size over a picture whose pixels the test can read.
class TestSurface {
 public:
  virtual ~TestSurface() = default;
  virtual Canvas& Draw() = 0;
  // The pixel's colour as 0xRRGGBB.
  virtual TColor Pixel(int x, int y) = 0;
};

// A canvas of width x height pixels with the default drawing state; its picture starts white.
std::unique_ptr<TestSurface> MakeSurface(int width, int height);

// A canvas of width x height logical pixels on a screen of dpi dots per inch, drawn as a window's
// paint area draws there (Win32: the calls kept, then drawn a band of rows at a time; Qt: a painter
// at the device pixel ratio dpi / 96). Its picture, which starts white, has the device's pixels,
// (width x height) x dpi / 96 of them: Pixel takes device coordinates.
std::unique_ptr<TestSurface> MakeScaledSurface(int width, int height, int dpi);
