// The GDI canvas on a screen of more than 96 dots per inch: the drawing calls stay in logical
// pixels; every logical pixel of the 96-dpi picture becomes its block of device pixels (at 200 %
// the picture doubled, at 125 % and 150 % no line thinner than one device pixel), while texts are
// drawn at the device's resolution.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ScaleScene.h"
#include "Win32Canvas.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 50;

TEST(ScaledGdiCanvas, EachLogicalPixelBecomesItsBlockOfDevicePixels) {
  GdiCanvas ordinary(kWidth, kHeight);
  DrawScaleScene(ordinary);
  for (double scale : {1.25, 1.5, 2.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    GdiCanvas scaled(0, 0);
    scaled.SetScale(scale);
    const int deviceWidth = static_cast<int>(std::ceil(kWidth * scale));
    const int deviceHeight = static_cast<int>(std::ceil(kHeight * scale));
    scaled.Resize(deviceWidth, deviceHeight);
    ASSERT_EQ(scaled.Width(), kWidth);
    ASSERT_EQ(scaled.Height(), kHeight);
    DrawScaleScene(scaled);
    // The logical pixel that each device column and row belongs to (-1: none); every logical
    // pixel has at least one.
    std::vector<int> column(deviceWidth, -1);
    std::vector<int> row(deviceHeight, -1);
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_LT(scaled.ToDevice(x), scaled.ToDevice(x + 1));
      for (int d = scaled.ToDevice(x); d < scaled.ToDevice(x + 1) && d < deviceWidth; ++d) column[d] = x;
    }
    for (int y = 0; y < kHeight; ++y)
      for (int d = scaled.ToDevice(y); d < scaled.ToDevice(y + 1) && d < deviceHeight; ++d) row[d] = y;
    // Device pixels past the last whole logical pixel stay white.
    for (int y = 0; y < deviceHeight; ++y)
      for (int x = 0; x < deviceWidth; ++x)
        ASSERT_EQ(scaled.Pixel(x, y),
                  column[x] < 0 || row[y] < 0 ? clWhite : ordinary.Pixel(column[x], row[y]))
            << "device pixel " << x << "," << y;
  }
  // At 2 the blocks are 2 x 2 and every edge lies where the ordinary one does, doubled.
  GdiCanvas doubled(0, 0);
  doubled.SetScale(2);
  doubled.Resize(2 * kWidth, 2 * kHeight);
  for (int x = 0; x <= kWidth; ++x) EXPECT_EQ(doubled.ToDevice(x), 2 * x);
}

// The box of every pixel that is not white, in device pixels.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Box InkBox(const GdiCanvas& canvas) {
  Box box;
  for (int y = 0; y < canvas.DeviceHeight(); ++y)
    for (int x = 0; x < canvas.DeviceWidth(); ++x)
      if (canvas.Pixel(x, y) != clWhite) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

TEST(ScaledGdiCanvas, TextsAreDrawnAtTheDevicesResolution) {
  const auto draw = [](Canvas& c) {
    c.SetFontName("Arial");
    c.SetFontHeight(-12);
    c.SetBrushColor(clAqua);
    c.SetFontColor(clBlack);
    c.TextOut(7, 5, "12.34 c/kWh");
  };
  GdiCanvas ordinary(120, 30);
  draw(ordinary);
  GdiCanvas scaled(0, 0);
  scaled.SetScale(2);
  scaled.Resize(240, 60);
  draw(scaled);
  const Box box = InkBox(ordinary);
  const Box big = InkBox(scaled);
  ASSERT_EQ(box.left, 7);
  ASSERT_EQ(box.top, 5);
  // The box starts where the ordinary one does, doubled, and is about twice its size (the
  // device's font is hinted for its own pixels).
  EXPECT_EQ(big.left, 14);
  EXPECT_EQ(big.top, 10);
  EXPECT_NEAR(big.bottom - big.top, 2 * (box.bottom - box.top), 2);
  EXPECT_NEAR(big.right - big.left, 2 * (box.right - box.left), 8);
  // Sharp: only the font's and the box's colours, and the letters are no enlarged ordinary ones:
  // many 2 x 2 blocks hold both colours.
  int mixed = 0;
  for (int y = big.top; y < big.bottom; ++y)
    for (int x = big.left; x < big.right; ++x)
      ASSERT_TRUE(scaled.Pixel(x, y) == clBlack || scaled.Pixel(x, y) == clAqua);
  for (int y = big.top; y + 1 < big.bottom; y += 2)
    for (int x = big.left; x + 1 < big.right; x += 2) {
      const TColor c = scaled.Pixel(x, y);
      if (scaled.Pixel(x + 1, y) != c || scaled.Pixel(x, y + 1) != c || scaled.Pixel(x + 1, y + 1) != c)
        ++mixed;
    }
  EXPECT_GT(mixed, 20);
}

}  // namespace
