// The cheapest window on the chart, pixel by pixel on the backend's own canvas (Qt offscreen on
// Linux, GDI under Wine): with the feature off the picture is the chart's alone; with it on the
// marks, in a colour of their own, lie under exactly the window's bars as the picture shows them,
// the line covers no bar pixel, and nothing else changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CanvasConformance.h"
#include "DisplayTestSupport.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiCheapestText.h"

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
    display.Input.CheapestLine = CheapestWindowText(display.Input.Cheapest, display.Input.SlotsPerDay);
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

    // The marks' colour is the one colour the overlay brings that the chart had nowhere (its
    // letters are black).
    std::set<TColor> chartColours(before.begin(), before.end());
    std::set<TColor> newColours;
    for (TColor colour : after)
      if (colour != clBlack && chartColours.count(colour) == 0) newColours.insert(colour);
    if (c.status != TCheapestStatus::Found) {
      EXPECT_TRUE(newColours.empty()) << "marks without a window";
    } else {
      ASSERT_EQ(newColours.size(), 1u);
      const TColor markColour = *newColours.begin();

      // The bars as the picture shows them: the axis is the row with the most black; on the row
      // above it, the runs of today's colours (blue, the current slot red) and of tomorrow's
      // (aqua), left to right, one of each a slot.
      int axisRow = -1, axisBlack = 0;
      for (int y = 0; y < kHeight; ++y) {
        const int black = static_cast<int>(std::count(
            before.begin() + y * kWidth, before.begin() + (y + 1) * kWidth, static_cast<TColor>(clBlack)));
        if (black > axisBlack) {
          axisBlack = black;
          axisRow = y;
        }
      }
      ASSERT_GT(axisRow, 0);
      std::vector<std::pair<int, int>> today, tomorrow;  // first column, one past the last
      for (int x = 0; x < kWidth; ++x) {
        const TColor colour = before[(axisRow - 1) * kWidth + x];
        if (!IsBarColour(colour)) continue;
        auto& runs = colour == clAqua ? tomorrow : today;
        if (!runs.empty() && runs.back().second == x && before[(axisRow - 1) * kWidth + x - 1] == colour)
          ++runs.back().second;
        else
          runs.push_back({x, x + 1});
      }
      // Today's first bar lies under the vertical axis where it is one pixel wide.
      const int hidden = n - static_cast<int>(today.size());
      ASSERT_TRUE(hidden == 0 || (hidden == 1 && c.quarters));
      ASSERT_EQ(static_cast<int>(tomorrow.size()), c.tomorrowKnown ? n : 0);

      // The window's bars' columns, and where the mark colour lies.
      std::vector<bool> windowColumn(kWidth, false);
      for (int i = c.first; i < c.first + c.slots; ++i) {
        ASSERT_GE(i, hidden);
        const std::pair<int, int> bar = i < n ? today[i - hidden] : tomorrow[i - n];
        for (int x = bar.first; x < bar.second; ++x) windowColumn[x] = true;
      }
      int markTop = kHeight, markBottom = -1;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (after[y * kWidth + x] == markColour) {
            markTop = std::min(markTop, y);
            markBottom = std::max(markBottom, y);
          }
      // Just under the plot, at least three rows high, and there in every column of the window's
      // bars and in no other.
      EXPECT_EQ(markTop, axisRow + 1);
      EXPECT_GE(markBottom - markTop + 1, 3);
      for (int y = markTop; y <= markBottom; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
          ASSERT_EQ(after[y * kWidth + x] == markColour, windowColumn[x]);
        }
      }
    }

    // Every other change is the line of text: it hides no bar, lies within the plot right of the
    // axis, one line high (two where it breaks after its "; "), with its letters in black.
    const int yBottom = display.PriceToY(display.ScaleBottom);
    int textTop = kHeight, textBottom = -1, textLeft = kWidth, blackText = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int i = y * kWidth + x;
        if (after[i] == before[i] || y > yBottom) continue;
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        ASSERT_FALSE(IsBarColour(before[i])) << "the line hides a bar";
        textTop = std::min(textTop, y);
        textBottom = std::max(textBottom, y);
        textLeft = std::min(textLeft, x);
        if (after[i] == clBlack) ++blackText;
      }
    }
    const bool breaks = display.Input.CheapestLine.find("; ") != std::string::npos;
    EXPECT_GT(blackText, 50);
    EXPECT_LE(textBottom - textTop + 1, breaks ? 32 : 16);
    EXPECT_GT(textLeft, ChartLeftMargin);
    EXPECT_LT(textBottom, yBottom);
  }
}

// The line's letters: the pixels the whole paint changed against the chart alone, above the plot's
// bottom and not in the marks' colour, in device pixels.
struct TextInk {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int black = 0;
  // Pixels inside the box that are neither the letters' black nor the box's white.
  int other = 0;
};

TextInk InkOfTheLine(TOrvantiDisplay& display, int width, int height, int dpi) {
  const double scale = dpi / 96.0;
  std::unique_ptr<TestSurface> chartOnly = MakeScaledSurface(width, height, dpi);
  display.DrawChart(chartOnly->Draw());
  std::unique_ptr<TestSurface> painted = MakeScaledSurface(width, height, dpi);
  display.PaintBoxKayratPaint(painted->Draw());
  const int deviceWidth = static_cast<int>(std::lround(width * scale));
  const int plotBottom = static_cast<int>(std::floor(display.PriceToY(display.ScaleBottom) * scale));
  TextInk ink;
  for (int y = 0; y < plotBottom; ++y)
    for (int x = 0; x < deviceWidth; ++x) {
      const TColor after = painted->Pixel(x, y);
      if (after == chartOnly->Pixel(x, y) || after == kCheapestMarkColor) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) {
      const TColor c = painted->Pixel(x, y);
      if (c == clBlack)
        ++ink.black;
      else if (c != clWhite)
        ++ink.other;
    }
  return ink;
}

// On a screen of 120, 144 and 192 dpi the line is the 96-dpi one scaled: where it is at 96 dpi and
// about as large, times the scale, in black letters on white; never left out, never a block of
// black.
TEST(CheapestPixels, TheLineAtEveryResolutionIsThe96DpiLineScaled) {
  constexpr int kChartWidth = 376;
  constexpr int kChartHeight = 172;
  std::unique_ptr<TPorssihinnat> model = MakeModel(false);
  for (int s = 0; s < 24; ++s) {
    model->Hinta[0][s] = s == 18 ? 12.0 : s >= 6 && s <= 20 ? 7.0 + s % 3 : 5.0;
    model->Hinta[1][s] = s >= 2 && s <= 4 ? 3.0 : 8.0 + s % 4;
  }
  model->HuomennaTiedossa = true;
  model->Laske();
  TestDisplay display;
  Attach(display, *model);
  display.Input.CurrentHour = 13;
  display.Input.CurrentQuarter = 13 * 4;
  display.Input.Cheapest = FindCheapestWindow(*model, 13 * 4, true, 180);
  display.Input.CheapestLine = CheapestWindowText(display.Input.Cheapest, 24);
  ASSERT_EQ(display.Input.CheapestLine, "Halvin 3 h: huomenna 02.00–05.00, ka 3.0 c/kWh");

  const TextInk at96 = InkOfTheLine(display, kChartWidth, kChartHeight, 96);
  ASSERT_GT(at96.black, 100);
  ASSERT_EQ(at96.other, 0);
  // One line of 12-pixel letters, wider than 200 pixels.
  ASSERT_GT(at96.right - at96.left, 200);
  ASSERT_LE(at96.bottom - at96.top, 14);
  for (int dpi : {120, 144, 192}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const double scale = dpi / 96.0;
    const TextInk ink = InkOfTheLine(display, kChartWidth, kChartHeight, dpi);
    ASSERT_GT(ink.right, ink.left) << "no line";
    EXPECT_EQ(ink.other, 0);
    EXPECT_NEAR(ink.left, at96.left * scale, scale + 1);
    EXPECT_NEAR(ink.top, at96.top * scale, scale + 1);
    EXPECT_NEAR(ink.right - ink.left, (at96.right - at96.left) * scale,
                0.08 * (at96.right - at96.left) * scale);
    EXPECT_NEAR(ink.bottom - ink.top, (at96.bottom - at96.top) * scale, scale + 1);
    // Letters, their strokes as long as the scale makes them and at most as wide, not a box of
    // black.
    const int box = (ink.right - ink.left) * (ink.bottom - ink.top);
    EXPECT_GT(ink.black, 0.9 * at96.black * scale);
    EXPECT_LT(ink.black, 1.3 * at96.black * scale * scale);
    EXPECT_LT(ink.black, box / 2);
  }
}

}  // namespace
