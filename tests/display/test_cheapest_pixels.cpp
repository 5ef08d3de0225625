// The cheapest window on the chart, pixel by pixel on the backend's own canvas (Qt offscreen on
// Linux, GDI under Wine): with the feature off the picture is the chart's alone; with it on the
// marks lie under exactly the window's bars, the line covers no bar pixel, and nothing else
// changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CanvasConformance.h"
#include "DisplayTestSupport.h"
#include "OrvantiCheapestChart.h"

namespace {

constexpr int kWidth = 356;
constexpr int kHeight = 150;

// Every pixel of a surface, row by row.
std::vector<TColor> Pixels(TestSurface& surface) {
  std::vector<TColor> pixels;
  pixels.reserve(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(surface.Pixel(x, y));
  return pixels;
}

bool IsBarColour(TColor c) {
  return c == clBlue || c == clRed || c == clAqua;
}

struct PixelCase {
  const char* name;
  bool quarters;
  bool tomorrowKnown;
  int currentQuarter;
  int minutes;
  TCheapestStatus status;
  // The window's first slot of the two days (today 0..n-1, tomorrow n..2n-1) and its length.
  int first;
  int slots;
};

TEST(CheapestPixels, MarksUnderTheWindowsBarsAndALineThatHidesNoBar) {
  const PixelCase cases[] = {
      {"off", false, true, 53, 0, TCheapestStatus::Off, 0, 0},
      {"hourly, tomorrow's bars", false, true, 53, 180, TCheapestStatus::Found, 24 + 2, 3},
      {"quarters across midnight", true, true, 88, 90, TCheapestStatus::Found, 94, 6},
      {"too few prices left", false, false, 90, 180, TCheapestStatus::NotEnoughPrices, 0, 0},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TPorssihinnat> model = MakeModel(c.quarters);
    const int n = model->JaksojaPaivassa;
    const int k = n / 24;
    // A day that is dearer in the daytime, with its peak at 18, and cheap around midnight: the
    // cheapest run is 02.00-05.00 tomorrow in hours and 23.30-01.00 across midnight in quarters.
    for (int s = 0; s < n; ++s) {
      const int h = s / k;
      model->Hinta[0][s] = h == 18 ? 12.0 : h >= 6 && h <= 20 ? 7.0 + h % 3 : 5.0;
      model->Hinta[1][s] = c.tomorrowKnown ? (h >= 2 && h <= 4 ? 3.0 : 6.0) : 0.0;
    }
    if (c.quarters) {
      for (int s = 94; s < 96; ++s) model->Hinta[0][s] = 1.0;
      for (int s = 0; s < 4; ++s) model->Hinta[1][s] = 1.0;
    }
    model->HuomennaTiedossa = c.tomorrowKnown;
    model->Laske();
    TestDisplay display;
    Attach(display, *model);
    display.Input.CurrentQuarter = c.currentQuarter;
    display.Input.CurrentHour = c.currentQuarter / 4;
    display.Input.Cheapest = FindCheapestWindow(*model, c.currentQuarter, true, c.minutes);
    ASSERT_EQ(static_cast<int>(display.Input.Cheapest.Status), static_cast<int>(c.status));
    if (c.status == TCheapestStatus::Found) {
      ASSERT_EQ(display.Input.Cheapest.StartDay * n + display.Input.Cheapest.StartSlot, c.first);
      ASSERT_EQ(display.Input.Cheapest.Slots, c.slots);
    }

    // The chart's own steps alone, and the whole paint.
    std::unique_ptr<TestSurface> chartOnly = MakeSurface(kWidth, kHeight);
    display.DrawChart(chartOnly->Draw());
    const std::vector<TColor> before = Pixels(*chartOnly);
    std::unique_ptr<TestSurface> painted = MakeSurface(kWidth, kHeight);
    display.PaintBoxKayratPaint(painted->Draw());
    const std::vector<TColor> after = Pixels(*painted);

    if (c.status == TCheapestStatus::Off) {
      EXPECT_TRUE(before == after) << "the picture changed with the feature off";
      continue;
    }

    // Where the marks belong: under the window's bars, today's the left one of a pair, tomorrow's
    // the right one, in the two rows between the plot and the hour labels.
    const int yBottom = display.PriceToY(display.ScaleBottom);
    std::vector<bool> mark(before.size(), false);
    for (int i = c.first; i < c.first + c.slots; ++i) {
      int x = 0;
      int half = 0;
      display.BarColumns(i % n, x, half);
      const int left = i < n ? x : x + half;
      for (int y = yBottom + 1; y <= yBottom + 2; ++y)
        for (int px = left; px < left + std::max(1, half); ++px) mark[y * kWidth + px] = true;
    }
    int textTop = kHeight, textBottom = -1, textLeft = kWidth, textRight = -1, blackText = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int i = y * kWidth + x;
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        if (mark[i]) {
          ASSERT_EQ(ColorText(after[i]), ColorText(kCheapestMarkColor));
          continue;
        }
        ASSERT_NE(ColorText(after[i]), ColorText(kCheapestMarkColor));
        // The line hides no bar.
        if (IsBarColour(before[i])) {
          ASSERT_EQ(ColorText(after[i]), ColorText(before[i]));
        }
        if (after[i] == before[i]) continue;
        textTop = std::min(textTop, y);
        textBottom = std::max(textBottom, y);
        textLeft = std::min(textLeft, x);
        textRight = std::max(textRight, x);
        if (after[i] == clBlack) ++blackText;
      }
    }
    // Every other change is the line of text: within the plot, right of the axis, one line high
    // (two where it breaks after its "; "), with its letters in black.
    const bool breaks = CheapestWindowText(display.Input.Cheapest, n).find("; ") != std::string::npos;
    EXPECT_GT(blackText, 50);
    EXPECT_LE(textBottom - textTop + 1, breaks ? 32 : 16);
    EXPECT_GT(textLeft, ChartLeftMargin);
    EXPECT_LT(textBottom, yBottom);
  }
}

}  // namespace
