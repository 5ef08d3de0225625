// The chart with "Näytä kokonaishinta" on, pixel by pixel on the backend's own canvas (Qt offscreen
// on Linux, GDI under Wine): fed the model of the totals as the window feeds it (the totals model,
// the exchange prices beside it), the chart is the picture of the totals worked out by hand from
// the contract (margin, tax, the transfer fee by day and by night), not the exchange prices'; a bar
// whose exchange price is below a scale line and whose total is above it crosses that line.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CanvasConformance.h"
#include "Clock.h"
#include "DisplayTestSupport.h"
#include "OrvantiTotalPrice.h"
#include "TestContract.h"

namespace {

constexpr int kWidth = 356;
constexpr int kHeight = 150;

std::vector<TColor> Picture(TOrvantiDisplay& display) {
  std::unique_ptr<TestSurface> surface = MakeSurface(kWidth, kHeight);
  display.PaintBoxKayratPaint(surface->Draw());
  std::vector<TColor> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(surface->Pixel(x, y));
  return pixels;
}

// The topmost row of slot s's bar of today (blue, or red for the current slot) in the picture; -1
// when its column holds none.
int BarTop(const TOrvantiDisplay& display, const std::vector<TColor>& pixels, int s) {
  int x = 0;
  int half = 0;
  display.BarColumns(s, x, half);
  const int column = x + half / 2;
  for (int y = 0; y < kHeight; ++y) {
    const TColor c = pixels[static_cast<std::size_t>(y * kWidth + column)];
    if (c == clBlue || c == clRed) return y;
  }
  return -1;
}

struct TotalCase {
  const char* name;
  bool quarters;
  bool tomorrowKnown;
};

TEST(TotalPixels, TheChartStandsAtTheTotalsOfTheContract) {
  const TotalCase cases[] = {
      {"hourly, today only", false, false},
      {"quarter hours, tomorrow published", true, true},
  };
  const TDateTime today = EncodeDateTime(2025, 12, 16);
  for (const TotalCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TPorssihinnat> spot = MakeModel(c.quarters);
    std::unique_ptr<TPorssihinnat> byHand = MakeModel(c.quarters);
    const int n = spot->JaksojaPaivassa;
    const int k = n / 24;
    // Cheap at night, 3 to 6 c by day with a peak of 9 at 18; one slot of today has no price. The
    // totals worked out by hand: 9.4 to 12.4 c by day, 15.4 at 18 and 6.2 (tomorrow 7.2) at night.
    for (int d = 0; d < 2; ++d) {
      if (d == 1 && !c.tomorrowKnown) break;
      for (int s = 0; s < n; ++s) {
        const int h = s / k;
        const bool day = h >= 7 && h < 22;
        spot->Hinta[d][s] = h == 18 ? 9.0 : day ? 3.0 + (h + d) % 4 : 1.0 + d;
        byHand->Hinta[d][s] = h == 18 ? 15.4 : day ? 9.4 + (h + d) % 4 : 6.2 + d;
      }
    }
    spot->Hinta[0][5 * k] = EiHintaa;
    byHand->Hinta[0][5 * k] = EiHintaa;
    spot->HuomennaTiedossa = byHand->HuomennaTiedossa = c.tomorrowKnown;
    spot->Laske();
    byHand->Laske();

    // Each display shows its model at 13.00.
    const auto showAt13 = [](TestDisplay& shower, TPorssihinnat& model) {
      Attach(shower, model);
      shower.Input.CurrentHour = 13;
      shower.Input.CurrentQuarter = 13 * 4;
    };
    // As the window hands them to the display while the totals are shown.
    TPorssihinnat totals;
    MakeTotalPriceModel(*spot, TestContract(22, 7, false, true), today, totals);
    TestDisplay display;
    showAt13(display, totals);
    display.Input.SpotModel = spot.get();
    display.Input.Totals = TestContract(22, 7, false, true);
    display.Input.Today = today;
    const std::vector<TColor> shown = Picture(display);

    TestDisplay handDisplay;
    showAt13(handDisplay, *byHand);
    const std::vector<TColor> expected = Picture(handDisplay);
    EXPECT_TRUE(shown == expected) << "the chart is not the picture of the totals";

    TestDisplay spotDisplay;
    showAt13(spotDisplay, *spot);
    const std::vector<TColor> exchange = Picture(spotDisplay);
    EXPECT_FALSE(shown == exchange) << "the chart shows the exchange prices";

    // 23.00: an exchange price of 1 (2 tomorrow) below the scale line of 5 c, a night total of 6.2
    // (7.2) above it; 12.00: 3 below the line, a day total of 9.4 above it.
    const int line = display.PriceToY(5.0);
    int dots = 0;
    for (int x = ChartLeftMargin; x < kWidth; ++x)
      if (shown[static_cast<std::size_t>(line * kWidth + x)] == clBlack) ++dots;
    EXPECT_GT(dots, 20) << "no scale line of 5 c at row " << line;
    for (const int s : {23 * k, 12 * k}) {
      SCOPED_TRACE(testing::Message() << "slot " << s);
      const int top = BarTop(display, shown, s);
      ASSERT_GE(top, 0);
      EXPECT_LE(top, line) << "the bar ends below the scale line of 5 c at row " << line;
      const int exchangeTop = BarTop(spotDisplay, exchange, s);
      EXPECT_GT(exchangeTop, spotDisplay.PriceToY(5.0)) << "the exchange price's bar reaches the line";
    }
  }
}

}  // namespace
