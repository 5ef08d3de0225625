// The Qt canvas on an image: the GDI pixel rules, one case at a time.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "QtCanvas.h"
#include "QtTestApplication.h"

namespace {

TEST(QtCanvas, DrawsWithTheGdiPixelRules) {
  App();
  constexpr TColor kNone = 0xFF00FF;
  struct Pixel {
    int x, y;
    TColor colour;
  };
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<Pixel> pixels;
  };
  auto pens = [](Canvas& c, TColor pen, TColor brush) {
    c.SetPenColor(pen);
    c.SetBrushColor(brush);
  };
  const Case cases[] = {
      {"rectangle: right column and bottom row not painted",
       [&](Canvas& c) {
         pens(c, clBlack, clRed);
         c.Rectangle(2, 2, 6, 5);
       },
       {{2, 2, clBlack},
        {5, 2, clBlack},
        {5, 4, clBlack},
        {2, 4, clBlack},
        {3, 3, clRed},
        {6, 2, kNone},
        {2, 5, kNone},
        {1, 1, kNone}}},
      {"rectangle with its corners the other way round",
       [&](Canvas& c) {
         pens(c, clBlack, clRed);
         c.Rectangle(6, 5, 2, 2);
       },
       {{2, 2, clBlack}, {5, 4, clBlack}, {4, 3, clRed}, {6, 5, kNone}}},
      {"rectangle of no width paints nothing",
       [&](Canvas& c) {
         pens(c, clBlack, clRed);
         c.Rectangle(3, 3, 3, 8);
       },
       {{3, 3, kNone}, {3, 7, kNone}}},
      {"rectangle one pixel wide is all outline",
       [&](Canvas& c) {
         pens(c, clBlue, clRed);
         c.Rectangle(3, 3, 4, 6);
       },
       {{3, 3, clBlue}, {3, 4, clBlue}, {3, 5, clBlue}, {3, 6, kNone}, {4, 3, kNone}}},
      {"horizontal line without its end pixel",
       [&](Canvas& c) {
         c.SetPenColor(clBlack);
         c.MoveTo(1, 1);
         c.LineTo(5, 1);
       },
       {{1, 1, clBlack}, {4, 1, clBlack}, {5, 1, kNone}, {0, 1, kNone}}},
      {"vertical line upward without its end pixel",
       [&](Canvas& c) {
         c.SetPenColor(clBlack);
         c.MoveTo(3, 9);
         c.LineTo(3, 4);
       },
       {{3, 9, clBlack}, {3, 5, clBlack}, {3, 4, kNone}}},
      {"diagonal line without its end pixel",
       [&](Canvas& c) {
         c.SetPenColor(clRed);
         c.MoveTo(0, 0);
         c.LineTo(4, 4);
       },
       {{0, 0, clRed}, {3, 3, clRed}, {4, 4, kNone}}},
      {"dotted pen: three on, three off, the gaps in the brush colour (white by default)",
       [&](Canvas& c) {
         c.SetPenColor(clBlack);
         c.SetPenStyle(TPenStyle::Dot);
         c.MoveTo(0, 10);
         c.LineTo(15, 10);
       },
       {{0, 10, clBlack},
        {2, 10, clBlack},
        {3, 10, clWhite},
        {5, 10, clWhite},
        {6, 10, clBlack},
        {8, 10, clBlack},
        {9, 10, clWhite},
        {12, 10, clBlack}}},
      {"a line from far away is clipped, not walked",
       [&](Canvas& c) {
         c.SetPenColor(clBlack);
         c.MoveTo(-2147483000, 5);
         c.LineTo(2147483000, 5);
       },
       {{0, 5, clBlack}, {19, 5, clBlack}, {0, 4, kNone}}},
      {"filled ellipse inside its box",
       [&](Canvas& c) {
         pens(c, clBlack, clBlack);
         c.Ellipse(0, 8, 12, 18);
       },
       {{6, 13, clBlack}, {0, 8, kNone}, {12, 13, kNone}, {6, 18, kNone}}},
      {"text on an opaque box from its top",
       [&](Canvas& c) {
         c.SetBrushColor(0xFFFF00);
         c.SetFontColor(clBlack);
         c.SetFontHeight(-12);
         c.SetFontName("Arial");
         c.TextOut(2, 2, "8");
       },
       {{2, 2, 0xFFFF00}, {2, 1, kNone}, {1, 2, kNone}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0x00, 0xFF));
    int changes = 0;
    QtImageCanvas canvas(image, [&changes] { ++changes; });
    c.draw(canvas);
    for (const Pixel& p : c.pixels) {
      SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
      EXPECT_EQ(PixelAt(image, p.x, p.y), p.colour);
    }
  }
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
