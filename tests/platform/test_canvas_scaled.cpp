// The GDI canvas on a screen of more than 96 dots per inch: the drawing calls stay in logical
// pixels; every logical pixel of an area of the 96-dpi picture becomes its block of device pixels,
// every line (and box outline) is one width wherever it lies, the scale rounded (at 200 % the
// picture doubled; at 125 % every line one device pixel wide, at 150 % two, though the blocks
// there are one or two), while texts are drawn at the device's resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "BandedPaint.h"
#include "RecordingCanvas.h"
#include "ScaleScene.h"
#include "Win32Canvas.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 50;

// Draws on an ordinary canvas and on one at each scale, and checks that every device pixel has the
// colour of the logical pixel it belongs to (white past the last whole logical pixel).
void ExpectBlocksOfTheOrdinaryPicture(const std::function<void(Canvas&)>& draw,
                                      std::initializer_list<double> scales = {1.25, 1.5, 2.0}) {
  GdiCanvas ordinary(kWidth, kHeight);
  draw(ordinary);
  for (double scale : scales) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    GdiCanvas scaled(0, 0);
    scaled.SetScale(scale);
    const int deviceWidth = static_cast<int>(std::ceil(kWidth * scale));
    const int deviceHeight = static_cast<int>(std::ceil(kHeight * scale));
    scaled.Resize(deviceWidth, deviceHeight);
    ASSERT_EQ(scaled.Width(), kWidth);
    ASSERT_EQ(scaled.Height(), kHeight);
    draw(scaled);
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
    for (int y = 0; y < deviceHeight; ++y)
      for (int x = 0; x < deviceWidth; ++x)
        ASSERT_EQ(scaled.Pixel(x, y),
                  column[x] < 0 || row[y] < 0 ? clWhite : ordinary.Pixel(column[x], row[y]))
            << "device pixel " << x << "," << y;
  }
}

TEST(ScaledGdiCanvas, AtAWholeScaleEachLogicalPixelBecomesItsBlockOfDevicePixels) {
  ExpectBlocksOfTheOrdinaryPicture(DrawScaleScene, {2.0});
  // At 2 the blocks are 2 x 2 and every edge lies where the ordinary one does, doubled.
  GdiCanvas doubled(0, 0);
  doubled.SetScale(2);
  doubled.Resize(2 * kWidth, 2 * kHeight);
  for (int x = 0; x <= kWidth; ++x) EXPECT_EQ(doubled.ToDevice(x), 2 * x);
}

// Solid boxes and lines, solid and dotted, which the scaled canvas paints as device blocks without
// trying them on its scratch picture: each direction, every thin size, across the edges. At a whole
// scale all of them are the blocks of the ordinary ones; at 125 % and 150 % the boxes in one colour
// (areas) are, while lines and outlines keep one width (below).
TEST(ScaledGdiCanvas, SolidBoxesAndLinesAreTheBlocksOfTheOrdinaryOnes) {
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
    bool area = false;
  };
  const auto box = [](int left, int top, int right, int bottom) {
    return [=](Canvas& c) {
      c.SetPenColor(clRed);
      c.SetBrushColor(clLime);
      c.Rectangle(left, top, right, bottom);
    };
  };
  // Outline and fill in one colour, as the chart's bars are, on a box drawn in another colour first:
  // every pixel of it is painted, the outline's as well as the fill's.
  const auto bar = [](int left, int top, int right, int bottom) {
    return [=](Canvas& c) {
      c.SetPenColor(clLime);
      c.SetBrushColor(clLime);
      c.Rectangle(2, 3, 60, 44);
      c.SetPenColor(clBlue);
      c.SetBrushColor(clBlue);
      c.Rectangle(left, top, right, bottom);
    };
  };
  const auto line = [](int x0, int y0, int x1, int y1) {
    return [=](Canvas& c) {
      c.SetPenColor(clBlue);
      c.MoveTo(x0, y0);
      c.LineTo(x1, y1);
    };
  };
  // Dotted: three on in the pen's colour, three off in the brush's, from the line's start.
  const auto dotted = [](int x0, int y0, int x1, int y1) {
    return [=](Canvas& c) {
      c.SetPenColor(clRed);
      c.SetBrushColor(clLime);
      c.Rectangle(2, 3, 60, 44);
      c.SetPenStyle(TPenStyle::Dot);
      c.SetPenColor(clBlue);
      c.SetBrushColor(clAqua);
      c.MoveTo(x0, y0);
      c.LineTo(x1, y1);
    };
  };
  const Case cases[] = {
      {"box", box(5, 6, 30, 20)},
      {"box given from its bottom right", box(30, 20, 5, 6)},
      {"box 3 wide", box(5, 6, 8, 20)},
      {"box 2 wide", box(5, 6, 7, 20)},
      {"box 2 high", box(5, 6, 30, 8)},
      {"box 1 by 1", box(5, 6, 6, 7)},
      {"box 0 wide", box(5, 6, 5, 20)},
      {"box over the top left edge", box(-4, -3, 10, 9)},
      {"box over the bottom right edge", box(70, 40, 90, 60)},
      {"box in one colour", bar(5, 6, 30, 20), true},
      {"box in one colour given from its bottom right", bar(30, 20, 5, 6), true},
      {"box in one colour 3 wide", bar(5, 6, 8, 20), true},
      {"box in one colour over the top left edge", bar(-4, -3, 10, 9), true},
      {"box in one colour over the bottom right edge", bar(50, 30, 90, 60), true},
      {"line to the right", line(3, 7, 40, 7)},
      {"line to the left", line(40, 9, 3, 9)},
      {"line down", line(11, 2, 11, 45)},
      {"line up", line(13, 45, 13, 2)},
      {"line of no length", line(20, 20, 20, 20)},
      {"line one pixel long", line(20, 22, 21, 22)},
      {"line across the canvas", line(-10, 30, 100, 30)},
      {"line beyond the bottom", line(60, 40, 60, 80)},
      {"dotted line to the right", dotted(3, 7, 40, 7)},
      {"dotted line to the left", dotted(40, 9, 3, 9)},
      {"dotted line down", dotted(11, 2, 11, 45)},
      {"dotted line up", dotted(13, 45, 13, 2)},
      {"dotted line of no length", dotted(20, 20, 20, 20)},
      {"dotted line one pixel long", dotted(20, 22, 21, 22)},
      {"dotted line four pixels long", dotted(20, 24, 24, 24)},
      {"dotted line from beyond the left edge", dotted(-7, 30, 50, 30)},
      {"dotted line from beyond the right edge", dotted(95, 31, 10, 31)},
      {"dotted line from above the top", dotted(33, -10, 33, 40)},
      {"dotted line beyond the bottom", dotted(35, 40, 35, 80)},
      {"dotted line outside the picture", dotted(-5, -3, 30, -3)},
      // Slopes, each octant, solid and dotted: the rule GDI puts a line on its pixels by.
      {"gentle slope down to the right", line(3, 4, 60, 20)},
      {"gentle slope up to the left", line(60, 20, 3, 4)},
      {"gentle slope up to the right", line(3, 40, 70, 25)},
      {"steep slope down to the left", line(40, 2, 30, 47)},
      {"steep slope up to the right", line(30, 47, 40, 2)},
      {"slopes midway between two pixels", line(10, 10, 14, 12)},
      {"slopes midway between two pixels, the other way", line(14, 12, 10, 10)},
      {"slope from beyond the top left corner", line(-30, -20, 50, 45)},
      {"slope to beyond the bottom right corner", line(20, 30, 150, 90)},
      {"dotted gentle slope", dotted(2, 5, 75, 30)},
      {"dotted steep slope up", dotted(50, 48, 41, 1)},
      {"dotted slope from beyond the left edge", dotted(-9, 40, 60, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.area) {
      ExpectBlocksOfTheOrdinaryPicture(c.draw);
    } else {
      ExpectBlocksOfTheOrdinaryPicture(c.draw, {2.0});
    }
  }
}

// The colour of each device pixel in a line of the picture (a row, or a column when down), white
// where nothing was painted.
std::vector<TColor> DeviceLine(const GdiCanvas& picture, int at, bool down, int length) {
  std::vector<TColor> line;
  for (int i = 0; i < length; ++i) line.push_back(down ? picture.Pixel(at, i) : picture.Pixel(i, at));
  return line;
}

// A line drawn alone on white at 125 %, 150 % and 200 %: across the line, every device column (of a
// line running along the rows) or row (of one running down) holds exactly the line width of the
// pixel that the ordinary picture paints in the logical column (row) it belongs to, from the start
// of that pixel's block, in its colour; along it, the blocks of the ordinary picture's pixels.
TEST(ScaledGdiCanvas, EveryLineIsOneWidthWhereverItLies) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    bool dotted;
  };
  const Case cases[] = {
      {"level", 3, 7, 70, 7, false},         {"level, every row", 2, 11, 75, 11, false},
      {"upright", 11, 2, 11, 45, false},     {"upright, up", 14, 45, 14, 2, false},
      {"dotted level", 1, 21, 77, 21, true}, {"dotted upright", 33, 1, 33, 48, true},
      {"gentle slope", 3, 4, 70, 30, false}, {"gentle slope up", 70, 40, 2, 13, false},
      {"steep slope", 40, 2, 27, 47, false}, {"diagonal", 5, 5, 45, 45, false},
      {"dotted slope", 2, 44, 75, 9, true},
  };
  for (double scale : {1.25, 1.5, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
      const auto draw = [&c](Canvas& canvas) {
        canvas.SetPenColor(clBlue);
        canvas.SetBrushColor(clAqua);
        canvas.SetPenStyle(c.dotted ? TPenStyle::Dot : TPenStyle::Solid);
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
      };
      GdiCanvas ordinary(kWidth, kHeight);
      draw(ordinary);
      GdiCanvas scaled(0, 0);
      scaled.SetScale(scale);
      const int deviceWidth = static_cast<int>(std::ceil(kWidth * scale));
      const int deviceHeight = static_cast<int>(std::ceil(kHeight * scale));
      scaled.Resize(deviceWidth, deviceHeight);
      draw(scaled);
      const int width = scaled.LineWidth();
      ASSERT_EQ(width, static_cast<int>(std::lround(scale)));
      // Along the rows: device columns, each across the line; running down: device rows.
      const bool down = std::abs(c.y1 - c.y0) > std::abs(c.x1 - c.x0);
      const int logicalAlong = down ? kHeight : kWidth;
      const int logicalAcross = down ? kWidth : kHeight;
      for (int along = 0; along < logicalAlong; ++along) {
        // The ordinary picture's pixel of this column (row); -1 for none.
        int painted = -1;
        for (int across = 0; across < logicalAcross; ++across) {
          const TColor colour = down ? ordinary.Pixel(across, along) : ordinary.Pixel(along, across);
          if (colour == clWhite) continue;
          ASSERT_EQ(painted, -1) << "the ordinary line has two pixels across at " << along;
          painted = across;
        }
        const TColor colour = painted < 0 ? clWhite
                              : down      ? ordinary.Pixel(painted, along)
                                          : ordinary.Pixel(along, painted);
        for (int d = scaled.ToDevice(along); d < scaled.ToDevice(along + 1); ++d) {
          const std::vector<TColor> line = DeviceLine(scaled, d, !down, down ? deviceWidth : deviceHeight);
          for (int i = 0; i < static_cast<int>(line.size()); ++i) {
            const bool inLine =
                painted >= 0 && i >= scaled.ToDevice(painted) && i < scaled.ToDevice(painted) + width;
            ASSERT_EQ(line[i], inLine ? colour : clWhite)
                << "device " << (down ? "row " : "column ") << d << ", pixel " << i << " across";
          }
        }
      }
    }
  }
}

// An outlined box at 125 %, 150 % and 200 %: each edge the line width from the start of its pixel's
// block, the fill between them, white outside; a box two pixels wide all outline.
TEST(ScaledGdiCanvas, EveryOutlineIsOneWidthAroundItsFill) {
  struct Case {
    int left, top, right, bottom;
  };
  const Case cases[] = {{5, 6, 30, 20}, {6, 7, 31, 21}, {7, 3, 10, 40}, {40, 10, 42, 30}, {3, 44, 70, 46}};
  for (double scale : {1.25, 1.5, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top) + " at scale " +
                   std::to_string(scale));
      GdiCanvas scaled(0, 0);
      scaled.SetScale(scale);
      scaled.Resize(static_cast<int>(std::ceil(kWidth * scale)),
                    static_cast<int>(std::ceil(kHeight * scale)));
      scaled.SetPenColor(clRed);
      scaled.SetBrushColor(clLime);
      scaled.Rectangle(c.left, c.top, c.right, c.bottom);
      const int w = scaled.LineWidth();
      const int left = scaled.ToDevice(c.left);
      const int top = scaled.ToDevice(c.top);
      const int lastColumn = scaled.ToDevice(c.right - 1);
      const int lastRow = scaled.ToDevice(c.bottom - 1);
      const bool thin = c.right - c.left <= 2 || c.bottom - c.top <= 2;
      for (int y = 0; y < scaled.DeviceHeight(); ++y)
        for (int x = 0; x < scaled.DeviceWidth(); ++x) {
          const bool inside = x >= left && x < lastColumn + w && y >= top && y < lastRow + w;
          const bool fill = !thin && x >= left + w && x < lastColumn && y >= top + w && y < lastRow;
          ASSERT_EQ(scaled.Pixel(x, y), !inside ? clWhite
                                        : fill  ? clLime
                                                : clRed)
              << "device pixel " << x << "," << y;
        }
    }
  }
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

// A picture painted over whole and then cleared is white in every pixel, at each size the window
// passes through: odd widths (the clearing's rows start and end off its wide writes), sizes kept in
// the larger memory of an earlier one (rows shorter than the memory's), one pixel, and a new size
// that needs new memory.
TEST(GdiCanvasPicture, ClearingLeavesEveryPixelWhiteAtEverySize) {
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{81, 53}, {77, 50}, {41, 29}, {3, 2}, {1, 1}, {90, 61}, {64, 40}};
  for (double scale : {1.0, 2.0}) {
    GdiCanvas canvas(0, 0);
    canvas.SetScale(scale);
    for (const Size& size : sizes) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", " + std::to_string(size.width) + " x " +
                   std::to_string(size.height));
      canvas.Resize(size.width, size.height);
      const auto expectEvery = [&](TColor colour, int width, int height) {
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) ASSERT_EQ(canvas.Pixel(x, y), colour) << "pixel " << x << "," << y;
      };
      expectEvery(clWhite, size.width, size.height);
      canvas.SetPenColor(clBlack);
      canvas.SetBrushColor(clBlack);
      canvas.Rectangle(-1, -1, canvas.Width() + 1, canvas.Height() + 1);
      expectEvery(clBlack, canvas.ToDevice(canvas.Width()), canvas.ToDevice(canvas.Height()));
      canvas.Clear();
      expectEvery(clWhite, size.width, size.height);
    }
  }
}

// The scene with what a band may cut: texts in three fonts (one of the height the system chooses),
// one partly above the picture and one at its foot, a dotted box (tried on the scratch picture), a
// long dotted upright line, and a white box over everything first, which a white picture need not
// draw.
void DrawBandScene(Canvas& c) {
  c.SetPenColor(clWhite);
  c.SetBrushColor(clWhite);
  c.Rectangle(0, 0, kWidth, kHeight);
  DrawScaleScene(c);
  c.SetFontName("Arial");
  c.SetFontColor(clBlack);
  c.SetBrushColor(clAqua);
  c.SetFontHeight(-12);
  c.TextOut(4, 9, "12.34 c/kWh");
  c.TextOut(30, -6, "Äg");
  c.SetFontHeight(-9);
  c.SetFontColor(clRed);
  c.TextOut(46, kHeight - 10, "jäy");
  // Of the height the system chooses.
  c.SetFontHeight(0);
  c.TextOut(2, 30, "Hj");
  c.SetPenStyle(TPenStyle::Dot);
  c.SetPenColor(clBlue);
  c.SetBrushColor(clWhite);
  c.Rectangle(20, 22, 66, 41);
  c.MoveTo(77, 1);
  c.LineTo(77, kHeight + 20);
  c.SetPenStyle(TPenStyle::Solid);
  c.SetPenColor(clGray);
  c.MoveTo(5, 48);
}

// Drawn a band of rows at a time, each band copied to a screen of its own as soon as it is drawn
// (as a paint area does), the screen shows what the same calls draw on the whole picture, at every
// scale and for bands of any height; the picture is left whole with the calls' state and pen.
TEST(GdiCanvasPicture, DrawingInBandsShowsWhatTheWholePictureShows) {
  for (double scale : {1.0, 1.25, 1.5, 2.0}) {
    const int deviceWidth = static_cast<int>(std::ceil(kWidth * scale));
    const int deviceHeight = static_cast<int>(std::ceil(kHeight * scale));
    GdiCanvas whole(0, 0);
    whole.SetScale(scale);
    whole.Resize(deviceWidth, deviceHeight);
    DrawBandScene(whole);
    GdiCanvas continued(0, 0);
    continued.SetScale(scale);
    continued.Resize(deviceWidth, deviceHeight);
    DrawBandScene(continued);
    continued.LineTo(70, 20);
    RecordingCanvas calls(kWidth, kHeight);
    DrawBandScene(calls);
    for (int rows : {1, 3, 8, 17, deviceHeight}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", bands of " + std::to_string(rows) + " rows");
      GdiCanvas banded(0, 0);
      banded.SetScale(scale);
      banded.Resize(deviceWidth, deviceHeight);
      // Whatever the picture held before, each band starts white.
      banded.SetBrushColor(clRed);
      banded.Rectangle(-1, -1, kWidth + 1, kHeight + 1);
      uint32_t* screenBits = nullptr;
      HDC screen = CreateCompatibleDC(nullptr);
      HBITMAP screenPicture = MakePicture(screen, deviceWidth, deviceHeight, screenBits);
      ASSERT_NE(screenPicture, nullptr);
      HGDIOBJ initial = SelectObject(screen, screenPicture);
      constexpr uint32_t kUnshown = 0x123456;
      std::fill(screenBits, screenBits + deviceWidth * deviceHeight, kUnshown);
      int nextTop = 0;
      PaintInBands(calls, banded, rows, [&] {
        // The bands follow each other down the picture.
        EXPECT_EQ(banded.BandTop(), nextTop);
        EXPECT_EQ(banded.BandBottom(), std::min(nextTop + rows, deviceHeight));
        nextTop = banded.BandBottom();
        banded.CopyTo(screen, 0, 0);
        // Only the band is copied.
        GdiFlush();
        if (nextTop < deviceHeight) {
          EXPECT_EQ(screenBits[nextTop * deviceWidth], kUnshown);
        }
      });
      GdiFlush();
      EXPECT_EQ(nextTop, deviceHeight);
      for (int y = 0; y < deviceHeight; ++y)
        for (int x = 0; x < deviceWidth; ++x)
          ASSERT_EQ(screenBits[y * deviceWidth + x] & 0xFFFFFF, whole.Pixel(x, y))
              << "device pixel " << x << "," << y;
      SelectObject(screen, initial);
      DeleteObject(screenPicture);
      DeleteDC(screen);
      // The picture is whole again: a line from the pen position the calls left, in their pen,
      // lands where it does on the whole one.
      banded.LineTo(70, 20);
      for (int y = 0; y < deviceHeight; ++y)
        for (int x = 0; x < deviceWidth; ++x)
          ASSERT_EQ(banded.Pixel(x, y), continued.Pixel(x, y)) << "device pixel " << x << "," << y;
    }
  }
}

}  // namespace
