// The GDI pixel rules of a canvas, as one table run against every canvas of the program: rectangles
// (outline, fill, right column and bottom row left out), lines and their unpainted end pixel, dotted
// lines (3 on, 3 off, restarting at each LineTo, the gaps in the brush colour), ellipses and the box
// behind text. Each backend links this file with its own MakeSurface.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CanvasConformance.h"

namespace {

// Pixels the case leaves alone keep this colour, which no case draws with.
constexpr TColor kBackdrop = 0xFF00FF;

// The letters of the pictures below.
char Letter(TColor colour) {
  // Colours are compared exactly, so a blended or slightly different shade falls to '?'. No
  // expected picture holds that letter, so such a pixel fails its case.
  switch (colour) {
    case kBackdrop:
      return '.';
    case clBlack:
      return 'K';
    case clLime:
      return 'G';
    case clWhite:
      return 'W';
    case clRed:
      return 'R';
    default:
      return '?';
  }
}

// A surface covered with the backdrop, then handed over with the canvas's default pen (black,
// solid) and a lime brush, so every pixel a case paints shows and every one it leaves out too.
std::unique_ptr<TestSurface> PreparedSurface(int width, int height) {
  // The rectangle's pen and brush are both the backdrop, so outline and fill cannot be told apart.
  // Its corner at width + 1, height + 1 takes it past the last column and row, so no pixel stays
  // in the surface's initial white.
  std::unique_ptr<TestSurface> surface = MakeSurface(width, height);
  Canvas& canvas = surface->Draw();
  canvas.SetPenColor(kBackdrop);
  canvas.SetBrushColor(kBackdrop);
  canvas.Rectangle(0, 0, width + 1, height + 1);
  // From here on the pen and brush differ from each other and from the backdrop, so a picture
  // tells an outline (K) from a fill (G) and from an untouched pixel (.).
  canvas.SetPenColor(clBlack);
  canvas.SetPenStyle(TPenStyle::Solid);
  canvas.SetBrushColor(clLime);
  canvas.SetFontColor(clBlack);
  return surface;
}

// The surface as rows of letters, one line each.
std::string Picture(TestSurface& surface, int width, int height) {
  // Rows run from top to bottom, each ended by a newline. RunPictureCases joins its expected rows
  // in the same way, so the two strings can be compared whole and a mismatch prints as two
  // pictures.
  std::string text;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) text += Letter(surface.Pixel(x, y));
    text += '\n';
  }
  return text;
}

// One drawing and its outcome. The picture must have at least one row, and its rows must be
// equally long, because the surface takes its width from the first row and its height from the
// number of rows.
struct PictureCase {
  const char* what;
  std::function<void(Canvas&)> draw;
  // Every pixel of the surface, which is as wide and as high as this picture.
  std::vector<std::string> picture;
};

// Each case gets a surface of its own from PreparedSurface, so a pen style or colour set in one
// case cannot leak into the next.
void RunPictureCases(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int height = static_cast<int>(c.picture.size());
    // The width comes from the first row alone; a longer or shorter row further down would make
    // the comparison fail whatever the canvas drew.
    const int width = static_cast<int>(c.picture.front().size());
    std::unique_ptr<TestSurface> surface = PreparedSurface(width, height);
    c.draw(surface->Draw());
    std::string expected;
    for (const std::string& row : c.picture) expected += row + '\n';
    EXPECT_EQ(Picture(*surface, width, height), expected);
  }
}

// The right and bottom coordinates are exclusive: Rectangle(1, 1, 7, 6) paints columns 1 to 6 and
// rows 1 to 5, the outermost of them in the pen's colour, which leaves columns 2 to 5 of rows 2 to
// 4 for the brush.
TEST(CanvasConformance, Rectangles) {
  RunPictureCases({
      {"outline with the pen, filled with the brush, right column and bottom row left out",
       [](Canvas& c) { c.Rectangle(1, 1, 7, 6); },
       {"..........",  //
        ".KKKKKK...",  //
        ".KGGGGK...",  //
        ".KGGGGK...",  //
        ".KGGGGK...",  //
        ".KKKKKK...",  //
        ".........."}},
      {"corners given the other way round",
       [](Canvas& c) { c.Rectangle(7, 6, 1, 1); },
       {"..........",  //
        ".KKKKKK...",  //
        ".KGGGGK...",  //
        ".KGGGGK...",  //
        ".KGGGGK...",  //
        ".KKKKKK...",  //
        ".........."}},
      {"the brush's colour fills, the pen's outlines",
       [](Canvas& c) {
         c.SetPenColor(clRed);
         c.SetBrushColor(clWhite);
         c.Rectangle(2, 1, 6, 5);
       },
       {"........",  //
        "..RRRR..",  //
        "..RWWR..",  //
        "..RWWR..",  //
        "..RRRR..",  //
        "........"}},
      {"one pixel wide and one pixel high",
       [](Canvas& c) {
         // With a width or height of one there is no interior: the first call paints column 1 in
         // rows 1 to 4, the second row 2 in columns 3 to 7, and no lime may show.
         c.Rectangle(1, 1, 2, 5);
         c.Rectangle(3, 2, 8, 3);
       },
       {"........",  //
        ".K......",  //
        ".K.KKKKK",  //
        ".K......",  //
        ".K......",  //
        "........"}},
      {"one pixel by one, in the pen's colour, at the corners and inside",
       [](Canvas& c) {
         c.SetPenColor(clRed);
         c.SetBrushColor(clWhite);
         c.Rectangle(0, 0, 1, 1);
         c.Rectangle(2, 1, 3, 2);
         // Corners in reverse order: (5, 3) to (4, 2) is sorted to the single pixel (4, 2), not
         // (5, 3), which the next call paints.
         c.Rectangle(5, 3, 4, 2);
         c.Rectangle(5, 3, 6, 4);
       },
       {"R.....",  //
        "..R...",  //
        "....R.",  //
        ".....R"}},
      {"one pixel by one with a dotted pen: the pattern's first pixel",
       [](Canvas& c) {
         // The brush is still lime here, so a pattern that began with a gap would show G instead
         // of K.
         c.SetPenStyle(TPenStyle::Dot);
         c.Rectangle(1, 1, 2, 2);
       },
       {"...",  //
        ".K.",  //
        "..."}},
      {"one pixel wide or high, with a brush of another colour: all pen",
       [](Canvas& c) {
         c.SetPenColor(clRed);
         c.SetBrushColor(clWhite);
         c.Rectangle(0, 0, 1, 2);
         c.Rectangle(2, 0, 3, 4);
         c.Rectangle(4, 0, 6, 1);
         c.Rectangle(4, 2, 8, 3);
         c.Rectangle(7, 3, 8, 4);
       },
       {"R.R.RR..",  //
        "R.R.....",  //
        "..R.RRRR",  //
        "..R....R"}},
      {"two by two: outline only",
       [](Canvas& c) { c.Rectangle(2, 1, 4, 3); },
       {"......",  //
        "..KK..",  //
        "..KK..",  //
        "......"}},
      {"no width or no height: nothing",
       [](Canvas& c) {
         // Equal left and right, or equal top and bottom, enclose no pixel once the exclusive edge
         // is left out, so not even an outline may appear.
         c.Rectangle(3, 1, 3, 5);
         c.Rectangle(1, 2, 6, 2);
       },
       {"......",  //
        "......",  //
        "......",  //
        "......",  //
        "......"}},
      {"partly off the canvas",
       [](Canvas& c) { c.Rectangle(-3, -2, 4, 3); },
       {"GGGK....",  //
        "GGGK....",  //
        "KKKK....",  //
        "........"}},
  });
}

TEST(CanvasConformance, Lines) {
  RunPictureCases({
      {"to the right, the end pixel left out",
       [](Canvas& c) {
         c.MoveTo(1, 1);
         c.LineTo(8, 1);
       },
       {"..........",  //
        ".KKKKKKK..",  //
        ".........."}},
      {"to the left",
       [](Canvas& c) {
         // The end pixel is left out by direction, not by side: from 8 to 1 the line paints
         // columns 8 down to 2, whereas the case above leaves out its right end.
         c.MoveTo(8, 1);
         c.LineTo(1, 1);
       },
       {"..........",  //
        "..KKKKKKK.",  //
        ".........."}},
      {"down and up",
       [](Canvas& c) {
         c.MoveTo(1, 1);
         c.LineTo(1, 5);
         c.MoveTo(3, 5);
         c.LineTo(3, 1);
       },
       {".....",  //
        ".K...",  //
        ".K.K.",  //
        ".K.K.",  //
        ".K.K.",  //
        "...K.",  //
        "....."}},
      {"diagonal",
       [](Canvas& c) {
         c.MoveTo(1, 1);
         c.LineTo(5, 5);
       },
       {"......",  //
        ".K....",  //
        "..K...",  //
        "...K..",  //
        "....K.",  //
        "......"}},
      {"each LineTo starts at the last one's end, which it paints",
       [](Canvas& c) {
         c.MoveTo(1, 1);
         // This call stops at column 5 but moves the pen to (6, 1). The next LineTo paints that
         // corner as its own first pixel, so a polyline has no hole at its joints.
         c.LineTo(6, 1);
         c.LineTo(6, 4);
       },
       {"........",  //
        ".KKKKKK.",  //
        "......K.",  //
        "......K.",  //
        "........"}},
      {"shallow, to the right",
       [](Canvas& c) {
         // The row at each column is 3x/8 rounded, with a tie going up: at column 4 it is 1.5 and
         // row 1 is painted, at column 5 it is 1.875 and row 2 is painted.
         c.MoveTo(0, 0);
         c.LineTo(8, 3);
       },
       {"KK.......",  //
        "..KKK....",  //
        ".....KK..",  //
        ".......K.",  //
        "........."}},
      {"shallow, to the left: where the line passes midway, the upper pixel, as to the right",
       [](Canvas& c) {
         // The same line reversed also passes (4, 1.5) and must again choose row 1. A rule that
         // rounded along the direction of travel would choose row 2 here. Only the end pixels
         // differ: (8, 3) is now painted and (0, 0) is not.
         c.MoveTo(8, 3);
         c.LineTo(0, 0);
       },
       {".K.......",  //
        "..KKK....",  //
        ".....KK..",  //
        ".......KK",  //
        "........."}},
      {"steep, midway points: the left pixel, whichever way the line runs",
       [](Canvas& c) {
         // Each of these lines has its tie in its second pixel: x is 1.5, 4.5 and 7.5 there, and
         // columns 1, 4 and 7 are painted.
         c.MoveTo(1, 0);
         c.LineTo(2, 2);
         c.MoveTo(5, 0);
         c.LineTo(4, 2);
         c.MoveTo(7, 3);
         c.LineTo(8, 1);
       },
       {".K...K..",  //
        ".K..K...",  //
        ".......K",  //
        ".......K",  //
        "........"}},
      {"steep",
       [](Canvas& c) {
         c.MoveTo(1, 0);
         c.LineTo(3, 7);
       },
       {".K..",  //
        ".K..",  //
        "..K.",  //
        "..K.",  //
        "..K.",  //
        "..K.",  //
        "...K",  //
        "...."}},
      {"from off the canvas",
       [](Canvas& c) {
         // Clipping must not shift the line or its end: columns 0 to 5 are painted and the end
         // pixel 6 is still left out.
         c.MoveTo(-5, 1);
         c.LineTo(6, 1);
       },
       {"........",  //
        "KKKKKK..",  //
        "........"}},
      {"MoveTo alone and a line to the pen's own place: nothing",
       [](Canvas& c) {
         // The start pixel is also the end pixel, which is left out, so a line of no length paints
         // nothing.
         c.MoveTo(2, 1);
         c.LineTo(2, 1);
         c.MoveTo(4, 2);
       },
       {"......",  //
        "......",  //
        "......"}},
  });
}

TEST(CanvasConformance, DottedLines) {
  RunPictureCases({
      {"3 on, 3 off from the start, the gaps in the brush colour",
       [](Canvas& c) {
         // A pixel n steps from the start takes the pen's colour when n mod 6 is below 3,
         // otherwise the brush's. The last one, n = 15, gives 3 and is therefore lime.
         c.SetPenStyle(TPenStyle::Dot);
         c.MoveTo(0, 1);
         c.LineTo(16, 1);
       },
       {"................",  //
        "KKKGGGKKKGGGKKKG",  //
        "................"}},
      {"a white brush gives white gaps; the pen's colour the dots",
       [](Canvas& c) {
         c.SetPenStyle(TPenStyle::Dot);
         c.SetPenColor(clRed);
         c.SetBrushColor(clWhite);
         c.MoveTo(1, 0);
         c.LineTo(13, 0);
       },
       {".RRRWWWRRRWWW.",  //
        ".............."}},
      {"the pattern starts again at each LineTo",
       [](Canvas& c) {
         c.SetPenStyle(TPenStyle::Dot);
         c.MoveTo(0, 0);
         // The first line ends its four pixels with a gap at column 3. Column 4 is then step 0 of
         // the second line and black; a pattern carried over would make it step 4, lime.
         c.LineTo(4, 0);
         c.LineTo(14, 0);
       },
       {"KKKGKKKGGGKKKG.",  //
        "..............."}},
      {"to the left, counted from the start",
       [](Canvas& c) {
         c.SetPenStyle(TPenStyle::Dot);
         c.MoveTo(14, 0);
         c.LineTo(3, 0);
       },
       {"....GGKKKGGGKKK.",  //
        "................"}},
      {"down",
       [](Canvas& c) {
         c.SetPenStyle(TPenStyle::Dot);
         c.MoveTo(1, 0);
         c.LineTo(1, 8);
       },
       {".K.",  //
        ".K.",  //
        ".K.",  //
        ".G.",  //
        ".G.",  //
        ".G.",  //
        ".K.",  //
        ".K.",  //
        "..."}},
      {"diagonal",
       [](Canvas& c) {
         // The pattern counts pixels, not distance along the slope: three diagonal steps are on
         // and three off, and the seventh pixel is on again.
         c.SetPenStyle(TPenStyle::Dot);
         c.MoveTo(0, 0);
         c.LineTo(7, 7);
       },
       {"K.......",  //
        ".K......",  //
        "..K.....",  //
        "...G....",  //
        "....G...",  //
        ".....G..",  //
        "......K.",  //
        "........"}},
      {"a solid pen again after the dotted one",
       [](Canvas& c) {
         c.SetPenStyle(TPenStyle::Dot);
         c.MoveTo(0, 0);
         c.LineTo(8, 0);
         // Back in the solid style the brush must no longer show: the lower row has no lime
         // between its black pixels.
         c.SetPenStyle(TPenStyle::Solid);
         c.MoveTo(0, 1);
         c.LineTo(8, 1);
       },
       {"KKKGGGKK.",  //
        "KKKKKKKK.",  //
        "........."}},
  });
}

// A check on one pixel, for shapes whose full picture may differ between backends. Several letters
// in allowed mean that any one of them will do.
struct PixelCheck {
  int x, y;
  // The letters the pixel may show.
  const char* allowed;
};

// The whole picture goes into the trace, so a failed check on one pixel is reported together with
// what was drawn around it.
void CheckPixels(TestSurface& surface, int width, int height, const std::vector<PixelCheck>& checks) {
  SCOPED_TRACE("the picture:\n" + Picture(surface, width, height));
  for (const PixelCheck& check : checks) {
    const char letter = Letter(surface.Pixel(check.x, check.y));
    EXPECT_NE(std::string(check.allowed).find(letter), std::string::npos)
        << "(" << check.x << ", " << check.y << ") is " << letter << ", expected one of " << check.allowed;
  }
}

TEST(CanvasConformance, EllipseFillsItsBoxLessTheRightColumnAndBottomRow) {
  // Rasterisers differ in the pixels of the curve; the box, the outline's extremes and the fill
  // do not.
  std::unique_ptr<TestSurface> surface = PreparedSurface(16, 12);
  // The box covers columns 2 to 13 and rows 2 to 9. Both spans are even, so the middle falls
  // between columns 7 and 8 and between rows 5 and 6, which is why the extremes are checked in
  // pairs.
  surface->Draw().Ellipse(2, 2, 14, 10);
  CheckPixels(*surface, 16, 12,
              {
                  {7, 5, "G"}, {8, 6, "G"},  {4, 5, "G"},  {11, 6, "G"},  // fill
                  {2, 5, "K"}, {2, 6, "K"},  {13, 5, "K"}, {13, 6, "K"},  // left, right
                  {7, 2, "K"}, {8, 2, "K"},  {7, 9, "K"},  {8, 9, "K"},   // top, bottom
                  {1, 5, "."}, {14, 5, "."}, {7, 1, "."},  {7, 10, "."},  // outside
                  {2, 2, "."}, {13, 2, "."}, {2, 9, "."},  {13, 9, "."},  // corners
              });
}

TEST(CanvasConformance, TextSitsOnABoxInTheBrushColourFromItsTopLeftCorner) {
  std::unique_ptr<TestSurface> surface = PreparedSurface(48, 28);
  Canvas& canvas = surface->Draw();
  canvas.SetFontName("Arial");
  canvas.SetFontHeight(-12);
  canvas.SetFontColor(clRed);
  canvas.TextOut(4, 3, "Hg");
  // The box starts at (4, 3) and is at least as high as the characters; the text is the font's
  // colour, never the pen's.
  std::vector<PixelCheck> checks = {{3, 3, "."}, {4, 2, "."}, {3, 8, "."}, {47, 8, "."}, {20, 27, "."}};
  // Twelve pixels down the left edge and along the top edge must belong to the box. A glyph may
  // touch either edge, so the font's red is accepted beside the brush's lime, but backdrop or a
  // blended shade is not.
  for (int y = 3; y < 3 + 12; ++y) checks.push_back({4, y, "GR"});
  for (int x = 4; x < 4 + 12; ++x) checks.push_back({x, 3, "GR"});
  CheckPixels(*surface, 48, 28, checks);
  // Red pixels show that glyphs were drawn and not just their box. The pen is still black from
  // PreparedSurface, so a single black pixel would mean that the pen's colour had been used for
  // the text or for an outline.
  int red = 0;
  int black = 0;
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 48; ++x) {
      const TColor colour = surface->Pixel(x, y);
      if (colour == clRed) ++red;
      if (colour == clBlack) ++black;
    }
  EXPECT_GT(red, 12);
  EXPECT_EQ(black, 0);
}

TEST(CanvasConformance, LinesFromOutsideKeepTheirPixels) {
  // A line that starts or ends off the canvas puts on it the pixels it puts there on a larger one
  // that holds the whole line, as a curve squeezed into a low chart does; a dotted pattern still
  // counts from the line's start.
  struct Case {
    int x0, y0, x1, y1;
    TPenStyle style;
  };
  const Case cases[] = {
      {-8, 20, 91, 1, TPenStyle::Solid},      {-203, 325, 265, -36, TPenStyle::Solid},
      {350, -47, -57, 100, TPenStyle::Solid}, {-228, -249, 13, 28, TPenStyle::Solid},
      {186, 45, -10, 78, TPenStyle::Dot},     {333, 79, -204, 14, TPenStyle::Dot},
      {-7, -81, 180, 67, TPenStyle::Dot},     {-5, 50, 150, 50, TPenStyle::Dot},
      {40, -300, 45, 300, TPenStyle::Dot},    {20, 30, 70, 60, TPenStyle::Solid},
  };
  constexpr int kSize = 100;
  // The large surface is 1100 pixels square and the small one stands for its part from (500, 500).
  // The cases' coordinates run from -300 to 350, so shifted they lie between 200 and 850 and no
  // line is clipped there.
  constexpr int kShift = 500;
  // One large surface serves all the cases, so each case has to cover what the last one drew; the
  // small surface is made anew each time.
  std::unique_ptr<TestSurface> large = MakeSurface(2 * kShift + kSize, 2 * kShift + kSize);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", " << c.y1 << ")"
                                    << (c.style == TPenStyle::Dot ? " dotted" : ""));
    std::unique_ptr<TestSurface> small = PreparedSurface(kSize, kSize);
    Canvas& largeCanvas = large->Draw();
    largeCanvas.SetPenColor(kBackdrop);
    largeCanvas.SetBrushColor(kBackdrop);
    // The pen may still be dotted from the previous case. With pen and brush both in the backdrop
    // colour, dots and gaps look the same and the outline covers fully either way.
    largeCanvas.Rectangle(0, 0, largeCanvas.Width() + 1, largeCanvas.Height() + 1);
    // Both canvases need the same state before the line, and the large one still has the backdrop
    // as its pen and brush.
    for (Canvas* canvas : {&small->Draw(), &largeCanvas}) {
      canvas->SetPenColor(clBlack);
      canvas->SetBrushColor(clLime);
      canvas->SetPenStyle(c.style);
    }
    small->Draw().MoveTo(c.x0, c.y0);
    small->Draw().LineTo(c.x1, c.y1);
    largeCanvas.MoveTo(c.x0 + kShift, c.y0 + kShift);
    largeCanvas.LineTo(c.x1 + kShift, c.y1 + kShift);
    // Two untouched surfaces would also agree, so at least one black pixel is required on the
    // small one to show that the line crosses it.
    int painted = 0;
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        if (small->Pixel(x, y) == clBlack) ++painted;
        // Lime gaps are compared as well, which checks the pattern's phase: on the dotted line
        // from (-5, 50), column 0 is step 5, a gap, and column 1 is step 6, a dot. Counting from
        // the canvas's edge would make column 0 black.
        if (small->Pixel(x, y) != large->Pixel(x + kShift, y + kShift)) ++differing;
      }
    EXPECT_GT(painted, 0);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
