// The cheapest window on the chart, pixel by pixel on the backend's own canvas (Qt offscreen on
// Linux, GDI under Wine): with the feature off the picture is the chart's alone; with it on the
// marks, in a colour of their own, lie under exactly the window's bars as the picture shows them,
// the line covers no bar pixel, and nothing else changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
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
    const bool breaks = CheapestWindowText(display.Input.Cheapest, n).find("; ") != std::string::npos;
    EXPECT_GT(blackText, 50);
    EXPECT_LE(textBottom - textTop + 1, breaks ? 32 : 16);
    EXPECT_GT(textLeft, ChartLeftMargin);
    EXPECT_LT(textBottom, yBottom);
  }
}

}  // namespace
