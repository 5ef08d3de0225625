// The Qt canvas on an image: what only this canvas has to keep.
#include <gtest/gtest.h>

#include <QImage>

#include "QtCanvas.h"
#include "QtTestApplication.h"

namespace {

// The pixel rules themselves are the conformance table (test_canvas_conformance.cpp), which
// test_canvas_qt runs against this canvas; here only what is the Qt canvas's own.

TEST(QtCanvas, ALineFromFarAwayIsClippedNotWalked) {
  App();
  constexpr TColor kNone = 0xFF00FF;
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(QColor(0xFF, 0x00, 0xFF));
  QtImageCanvas canvas(image, [] {});
  canvas.SetPenColor(clBlack);
  canvas.MoveTo(-2147483000, 5);
  canvas.LineTo(2147483000, 5);
  EXPECT_EQ(PixelAt(image, 0, 5), clBlack);
  EXPECT_EQ(PixelAt(image, 19, 5), clBlack);
  EXPECT_EQ(PixelAt(image, 0, 4), kNone);
}

TEST(QtCanvas, ANullImageTakesEveryCallWithoutDrawing) {
  App();
  // A null image (an area of no height) takes every call without drawing or failing.
  QImage none;
  QtImageCanvas empty(none, nullptr);
  empty.Rectangle(0, 0, 5, 5);
  empty.LineTo(3, 3);
  empty.TextOut(0, 0, "x");
  empty.Ellipse(0, 0, 4, 4);
  EXPECT_TRUE(none.isNull());
}

}  // namespace
