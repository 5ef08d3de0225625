// The strip and the chart painted through the Qt canvas onto an image, checked pixel by pixel for
// the colours and the GDI drawing rules the picture depends on. The canvas's own rules are the
// conformance table's (tests/platform).
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "DisplayTestSupport.h"
#include "OrvantiTextQ.h"
#include "OrvantiTray.h"
#include "QtCanvas.h"

namespace {

// Unpainted pixels keep this colour, which the drawing never uses.
constexpr QRgb kUnpainted = 0xFFFF00FF;

QGuiApplication& App() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_qt_pixels";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

TColor PixelAt(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

int CountColour(const QImage& image, int left, int top, int right, int bottom, TColor colour) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (PixelAt(image, x, y) == colour) ++n;
  return n;
}

// A display whose strip image takes the height of the strip's rows before the strip is painted on
// it, as the window's paint box does.
class PixelDisplay : public TOrvantiDisplay {
 public:
  QImage* strip = nullptr;

  void PaintBoxPalkitPaint(Canvas& canvas) {
    const int height = StripHeight();
    if (strip != nullptr && height >= 0) {
      QImage resized(strip->width(), height, QImage::Format_RGB32);
      resized.fill(kUnpainted);
      *strip = resized;
    }
    TOrvantiDisplay::PaintBoxPalkitPaint(canvas);
  }
};

struct PixelCase {
  const char* what;
  int x, y;
  TColor colour;
};

void CheckPixels(const QImage& image, const std::vector<PixelCase>& cases) {
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " at (" << c.x << ", " << c.y << ")");
    ASSERT_TRUE(image.rect().contains(c.x, c.y));
    EXPECT_EQ(ColorText(PixelAt(image, c.x, c.y)), ColorText(c.colour));
  }
}

TEST(QtPixels, HourlyStrip) {
  App();
  std::unique_ptr<TPorssihinnat> model = MakeModel(false);
  PixelDisplay display;
  Attach(display, *model);
  display.Input.CurrentHour = 13;
  display.Input.CurrentMinute = 30;
  display.Input.Vaakapalkkeja = 4;
  model->Hinta[0][13] = 15.0;  // orange, 150 pixels
  model->Hinta[0][14] = 25.0;  // red, 250 pixels
  model->Hinta[0][15] = 3.0;   // lime
  model->Hinta[0][16] = 8.0;   // yellow-green, 80 pixels

  QImage image(300, 45, QImage::Format_RGB32);
  image.fill(kUnpainted);
  display.strip = &image;
  QtImageCanvas canvas(image, nullptr);
  display.PaintBoxPalkitPaint(canvas);

  ASSERT_EQ(image.height(), 56);
  // Rows are 13 pixels: row i's bar is (20, 13i + 1, 20 + len, 13i + 15).
  CheckPixels(image, {
                         {"orange bar of 15 c/kWh", 100, 8, kOrange},
                         {"red bar of 25 c/kWh", 200, 21, clRed},
                         {"lime bar of 3 c/kWh", 40, 34, clLime},
                         {"yellow-green bar of 8 c/kWh", 60, 47, kYellowGreen},
                         {"bar outline, last painted column", 169, 8, clBlack},
                         {"right column of the bar left unpainted", 170, 8, clWhite},
                         {"bar outline, last painted row", 60, 53, clBlack},
                         {"bottom row of the bar left unpainted", 60, 54, clWhite},
                         {"minute line start", 0, 0, clBlack},
                         {"minute line, last of 150 pixels", 149, 1, clBlack},
                         {"minute line ends", 150, 0, clWhite},
                         {"below the minute line", 100, 2, kOrange},
                         {"background", 250, 50, clWhite},
                         {"background, last row", 5, 55, clWhite},
                     });
  // Every pixel was painted.
  EXPECT_EQ(CountColour(image, 0, 0, 300, 56, kUnpainted & 0xFFFFFF), 0);
  // The price texts are there, black on white, right of x = 280.
  EXPECT_GT(CountColour(image, 280, 0, 300, 13, clBlack), 0);
  EXPECT_EQ(CountColour(image, 280, 0, 300, 13, kOrange), 0);
}

TEST(QtPixels, QuarterHourStripHourBoundaryIsDotted) {
  App();
  std::unique_ptr<TPorssihinnat> model = MakeModel(true);
  PixelDisplay display;
  Attach(display, *model);
  display.Input.CurrentHour = 13;
  display.Input.CurrentQuarter = 53;
  display.Input.CurrentMinute = 20;
  display.Input.Vaakapalkkeja = 4;
  FillDay(*model, 0, 0.0);  // no visible bars over the boundary lines

  QImage image(300, 56, QImage::Format_RGB32);
  image.fill(kUnpainted);
  display.strip = &image;
  QtImageCanvas canvas(image, nullptr);
  display.PaintBoxPalkitPaint(canvas);

  // The boundary under row 2 lies at y = 10; it starts at x = 0, so a pixel is on when x mod 6 < 3.
  // The hour text below it starts at y = 11 and the price text right of x = 280.
  for (int x = 24; x < 270; ++x) {
    SCOPED_TRACE("x " + std::to_string(x));
    EXPECT_EQ(ColorText(PixelAt(image, x, 10)), ColorText(x % 6 < 3 ? clBlack : clWhite));
  }
}

TEST(QtPixels, QuarterHourBoundaryOverABarsOutlineHasGapsInTheBrushColour) {
  // The boundary under row 2 runs along the bottom outline of row 2's bar; row 3 has no bar to
  // cover it. The dotted line's gaps are white (the brush), so the black outline shows dotted, as
  // under GDI's opaque background.
  App();
  std::unique_ptr<TPorssihinnat> model = MakeModel(true);
  PixelDisplay display;
  Attach(display, *model);
  display.Input.CurrentHour = 13;
  display.Input.CurrentQuarter = 53;
  display.Input.CurrentMinute = 20;
  display.Input.Vaakapalkkeja = 4;
  FillDay(*model, 0, 0.0);
  model->Hinta[0][55] = 30.0;  // row 2: a red bar across the strip

  QImage image(300, 56, QImage::Format_RGB32);
  image.fill(kUnpainted);
  display.strip = &image;
  QtImageCanvas canvas(image, nullptr);
  display.PaintBoxPalkitPaint(canvas);

  ASSERT_EQ(PixelAt(image, 100, 8), clRed);
  for (int x = 24; x < 270; ++x) {
    SCOPED_TRACE("x " + std::to_string(x));
    EXPECT_EQ(ColorText(PixelAt(image, x, 10)), ColorText(x % 6 < 3 ? clBlack : clWhite));
  }
}

TEST(QtPixels, HourlyChart) {
  App();
  std::unique_ptr<TPorssihinnat> model = MakeModel(false);
  PixelDisplay display;
  Attach(display, *model);
  display.Input.CurrentHour = 14;
  display.Input.CurrentQuarter = 58;
  FillDay(*model, 0, 10.0);
  FillDay(*model, 1, 5.0);
  model->Hinta[0][14] = 20.0;
  for (int s = 0; s < 24; ++s) {
    model->KeskiarvoKayra[0][s] = 10.0;
    model->MaksimiKayra[0][s] = 20.0;
  }
  model->PaivanKeskiarvo[0] = 10.0;
  model->Maksimi = 22.4;
  model->Minimi = 3.1;

  QImage image(356, 86, QImage::Format_RGB32);
  image.fill(kUnpainted);
  QtImageCanvas canvas(image, nullptr);
  display.PaintBoxKayratPaint(canvas);

  // Scale 0..23: the zero line at y = 66, 10 c/kWh at 39, 20 at 12, 5 at 52. Slot 3 runs from
  // x = 66 (today 66..72, tomorrow 73..79); slot 14 from 218 (today 218..223).
  CheckPixels(image, {
                         {"today's bar", 69, 50, clBlue},
                         {"tomorrow's bar", 76, 60, clAqua},
                         {"the current slot", 221, 40, clRed},
                         {"above tomorrow's bar", 76, 45, clWhite},
                         {"the vertical axis", 25, 6, clBlack},
                         {"the vertical axis's end pixel", 25, 5, clWhite},
                         {"the zero line over the bars", 69, 66, clBlack},
                         {"background in the margin", 5, 84, clWhite},
                     });
  EXPECT_EQ(CountColour(image, 0, 0, 356, 86, kUnpainted & 0xFFFFFF), 0);
  // The current hour's label is red, in the bottom margin under its slot.
  EXPECT_GT(CountColour(image, 217, 69, 232, 86, clRed), 0);
  EXPECT_EQ(CountColour(image, 0, 69, 200, 86, clRed), 0);
}

// Rows and slots without a price: no bar in the strip and a dash, not "0.0", where the number
// would stand; in the chart, tomorrow's bar stands on its own where today has no price.
TEST(QtPixels, RowsWithoutAPriceShowADashAndHideNoNeighbour) {
  App();
  std::unique_ptr<TPorssihinnat> model = MakeModel(false);
  PixelDisplay display;
  Attach(display, *model);
  display.Input.CurrentHour = 13;
  display.Input.CurrentQuarter = 52;
  display.Input.Vaakapalkkeja = 3;
  FillDay(*model, 0, 10.0);
  FillDay(*model, 1, 5.0);
  model->Hinta[0][3] = EiHintaa;  // the hourly page lacked this line
  model->Hinta[0][14] = EiHintaa;
  model->Maksimi = 10.0;
  model->Minimi = 5.0;

  QImage strip(300, 42, QImage::Format_RGB32);
  strip.fill(kUnpainted);
  display.strip = &strip;
  QtImageCanvas stripCanvas(strip, nullptr);
  display.PaintBoxPalkitPaint(stripCanvas);
  // Rows 13 and 15 have 10 c/kWh (100 pixels); row 14 none: no bar, a short dash in the text.
  ASSERT_EQ(strip.height(), 42);
  EXPECT_EQ(PixelAt(strip, 60, 7), kYellowGreen);
  EXPECT_EQ(CountColour(strip, 21, 15, 270, 26, kYellowGreen), 0);
  EXPECT_EQ(PixelAt(strip, 60, 33), kYellowGreen);
  // A "0.0" has a dot and two digits: dark pixels in three separate runs along the row; a dash is
  // one run of dark pixels at the right end, none at the number's start.
  auto darkColumns = [&](int row) {
    std::vector<int> columns;
    for (int x = 280; x < 300; ++x)
      if (CountColour(strip, x, 13 * row + 1, x + 1, 13 * row + 13, clBlack) > 0) columns.push_back(x);
    return columns;
  };
  const std::vector<int> number = darkColumns(0);
  const std::vector<int> dash = darkColumns(1);
  ASSERT_FALSE(number.empty());
  ASSERT_FALSE(dash.empty());
  EXPECT_LT(dash.size(), number.size() / 2);
  EXPECT_GT(dash.front(), number.front() + 4);
  EXPECT_EQ(dash.back() - dash.front() + 1, static_cast<int>(dash.size())) << "one stroke";

  QImage chart(356, 86, QImage::Format_RGB32);
  chart.fill(kUnpainted);
  QtImageCanvas chartCanvas(chart, nullptr);
  display.PaintBoxKayratPaint(chartCanvas);
  // Slot 3 runs from x = 66: today's half (66..72) is empty, tomorrow's (73..79) stands.
  EXPECT_EQ(CountColour(chart, 66, 6, 73, 66, clBlue), 0);
  EXPECT_GT(CountColour(chart, 73, 6, 80, 66, clAqua), 0);
  // Slot 14 (from x = 218) has tomorrow's bar only.
  EXPECT_EQ(CountColour(chart, 218, 6, 224, 66, clBlue) + CountColour(chart, 218, 6, 224, 66, clRed), 0);
  EXPECT_GT(CountColour(chart, 224, 6, 231, 66, clAqua), 0);
}

// The day summer time ends, 25 hours of quarter prices: the chart draws all 100 of today's bars
// between its ends, and tomorrow's 96 beside the slots of their clock time (none beside the second
// pass of hour 03); the strip names that pass "3²".
TEST(QtPixels, TheDayOf25HoursHasItsHundredBars) {
  App();
  TPorssihinnatQ model;
  model.PerusNimi = std::string(ORVANTI_FIXTURES) + "/autumn/Orvanti";
  ASSERT_TRUE(model.ReadPages(EncodeDateTime(2026, 10, 25, 2, 40)).Parsed);
  model.Laske();
  ASSERT_EQ(model.SlotsOfDay(0), 100);
  PixelDisplay display;
  Attach(display, model);
  display.Input.CurrentHour = 2;
  display.Input.CurrentQuarter = 10;
  display.Input.CurrentMinute = 40;
  display.Input.Vaakapalkkeja = 3;

  // Wide enough for a pixel column of each day's bar in every slot.
  QImage chart(25 + 2 * 4 * 100, 200, QImage::Format_RGB32);
  chart.fill(kUnpainted);
  QtImageCanvas chartCanvas(chart, nullptr);
  display.PaintBoxKayratPaint(chartCanvas);
  EXPECT_EQ(display.ChartEnd, 100);
  // Along the row just above the zero line every bar shows: runs of one colour, left to right.
  const int y = display.PriceToY(0) - 1;
  auto runs = [&chart, y](TColor colour) {
    int count = 0;
    for (int x = 25; x < chart.width(); ++x)
      if (PixelAt(chart, x, y) == colour && PixelAt(chart, x - 1, y) != colour) ++count;
    return count;
  };
  // Today's bars are blue but the current slot's, which is red.
  EXPECT_EQ(runs(clBlue) + runs(clRed), 100);
  EXPECT_EQ(runs(clRed), 1);
  EXPECT_EQ(runs(clAqua), 96);
  // No tomorrow's bar beside the second pass of 03, slots 16 to 19 (x from 25 + 8 * 16).
  EXPECT_EQ(CountColour(chart, 25 + 8 * 16, 0, 25 + 8 * 20, chart.height() - 20, clAqua), 0);
  // The last bar ends at the chart's right edge.
  EXPECT_GT(CountColour(chart, chart.width() - 8, 0, chart.width(), chart.height() - 20, clBlue), 0);

  RecordingCanvas strip(300, 42);
  TestDisplay labels;
  Attach(labels, model);
  labels.Input = display.Input;
  labels.PaintBoxPalkitPaint(strip);
  std::vector<std::string> hours;
  for (const Record& text : strip.Calls(Op::TextOut))
    if (text.x1 == 0) hours.push_back(text.text);
  EXPECT_EQ(hours, (std::vector<std::string>{"3", "3²", "4"}));
}

TEST(QtPixels, TrayIconIsTheColourWithSharpLegibleTextAtEveryTraySize) {
  App();
  const TTrayIcon icons[] = {{"7.4", kYellowGreen},    {"13", kOrange},  {"21", clRed},
                             {"–", kTrayNoPriceColor}, {"-0.5", clLime}, {"-12", clLime},
                             {"123", kDarkRed}};
  for (int size : {16, 20, 22, 24, 32}) {
    for (const TTrayIcon& icon : icons) {
      SCOPED_TRACE(testing::Message() << size << " px, " << icon.Text);
      QImage image(size, size, QImage::Format_RGB32);
      image.fill(kUnpainted);
      QtImageCanvas canvas(image, nullptr);
      DrawTrayIcon(canvas, size, icon);
      const TColor text = TrayTextColor(icon.Color);
      // Every pixel is the square's colour or the text's: no blur, no pixel left unpainted.
      int left = size, right = -1, top = size, bottom = -1, textPixels = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const TColor pixel = PixelAt(image, x, y);
          if (pixel == icon.Color) continue;
          ASSERT_EQ(ColorText(pixel), ColorText(text)) << "at (" << x << ", " << y << ")";
          ++textPixels;
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
      // The text keeps a column free on either side and is large enough to read: a dash at least
      // a third of the side long, digits at least a third of it high.
      ASSERT_GT(textPixels, 0);
      EXPECT_GE(left, 1);
      EXPECT_LE(right, size - 2);
      if (icon.Text == "–") {
        EXPECT_GE(right - left + 1, size / 3);
      } else {
        EXPECT_GE(bottom - top + 1, size / 3);
      }
      // Centred, within two pixels either way.
      EXPECT_LE(std::abs((left + right + 1) - size), 4) << left << ".." << right;
      EXPECT_LE(std::abs((top + bottom + 1) - size), 4) << top << ".." << bottom;
    }
  }
}

}  // namespace
