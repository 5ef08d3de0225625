// The cheapest window's line and where it goes, as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiCheapestText.h"

namespace {

// Two table-driven tests check how a cheapest window is put into words and where that text may
// stand among the chart's bars. The first hands hand-built windows to CheapestWindowText and
// compares the whole line; the second gives PlaceCheapestText an area, bars and a text size, and
// checks the answer and the position. Neither needs a form, a clock or files, and the cases share
// no state, so rows can be added freely.
TEST(CheapestText, TheLineTellsTheWindowOrWhyThereIsNone) {
  const auto found = TCheapestStatus::Found;
  struct Case {
    TCheapestWindow window;
    // Sets the length of a slot: 96 makes slot 53 start at 13.15 (53 × 15 = 795 minutes), 24 makes
    // slot 7 start at 07.00. 0 stands for no model and must give an empty line.
    int slotsPerDay;
    const char* line;
  };
  // The end is start slot plus slot count, carried into the next day: 94 + 6 = 100 of 96 is slot 4
  // tomorrow, 01.00. The length is told as asked, so 45 minutes on hourly prices still reads "45
  // min" though the times span an hour. A mean of -0.25 is expected as -0.3, the half rounded away
  // from zero.
  const Case cases[] = {
      // Within one day: the times, "huomenna" before tomorrow's; the mean with its unit.
      {CheapestWindowOf(found, 180, 3, 1, 2, 2.93, false), 24,
       "Halvin 3 h: huomenna 02.00–05.00, ka 2.9 c/kWh"},
      {CheapestWindowOf(found, 45, 3, 0, 53, -0.25, false), 96, "Halvin 45 min: 13.15–14.00, ka -0.3 c/kWh"},
      {CheapestWindowOf(found, 45, 1, 0, 7, 3.0, false), 24, "Halvin 45 min: 07.00–08.00, ka 3.0 c/kWh"},
      // A window that ends at midnight ends on its own day.
      {CheapestWindowOf(found, 120, 2, 0, 22, 4.71, true), 24,
       "Halvin 2 h: 22.00–00.00, ka 4.7 c/kWh; huomisen hinnat puuttuvat vielä"},
      {CheapestWindowOf(found, 60, 4, 1, 92, 1.0, false), 96,
       "Halvin 1 h: huomenna 23.00–00.00, ka 1.0 c/kWh"},
      // Across midnight, or a whole day: both ends with their day.
      {CheapestWindowOf(found, 480, 8, 0, 22, 3.46, false), 24,
       "Halvin 8 h: tänään 22.00 – huomenna 06.00, ka 3.5 c/kWh"},
      {CheapestWindowOf(found, 180, 3, 0, 23, 1.5, false), 24,
       "Halvin 3 h: tänään 23.00 – huomenna 02.00, ka 1.5 c/kWh"},
      {CheapestWindowOf(found, 90, 6, 0, 94, 0.04, false), 96,
       "Halvin 1 h 30 min: tänään 23.30 – huomenna 01.00, ka 0.0 c/kWh"},
      {CheapestWindowOf(found, 1440, 96, 0, 53, 6.0, false), 96,
       "Halvin 24 h: tänään 13.15 – huomenna 13.15, ka 6.0 c/kWh"},
      {CheapestWindowOf(found, 1440, 24, 0, 0, 6.0, false), 24,
       "Halvin 24 h: tänään 00.00 – huomenna 00.00, ka 6.0 c/kWh"},
      {CheapestWindowOf(found, 1440, 24, 1, 0, 6.0, false), 24,
       "Halvin 24 h: huomenna 00.00 – ylihuomenna 00.00, ka 6.0 c/kWh"},
      // No window, and why.
      {CheapestWindowOf(TCheapestStatus::NotEnoughPrices, 240, 4, 0, 0, 0, true), 24,
       "Halvin 4 h: ei tarpeeksi tunnettuja hintoja; huomisen hinnat puuttuvat vielä"},
      {CheapestWindowOf(TCheapestStatus::NotEnoughPrices, 480, 8, 0, 0, 0, false), 24,
       "Halvin 8 h: ei tarpeeksi tunnettuja hintoja"},
      {CheapestWindowOf(TCheapestStatus::NoTodayPrices, 60, 1, 0, 0, 0, true), 24,
       "Halvin 1 h: ei tämän päivän hintoja"},
      {CheapestWindowOf(TCheapestStatus::Off, 0, 0, 0, 0, 0, false), 24, ""},
      // No model yet: nothing to tell.
      {CheapestWindowOf(found, 60, 1, 0, 5, 1.0, false), 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CheapestWindowText(c.window, c.slotsPerDay), c.line);
}

TEST(CheapestText, TheLineGoesTopmostThenLeftmostOneClearPixelFromEveryBar) {
  // Left, top, right, bottom, with right and bottom just outside the box: 173 pixels wide and 99
  // high.
  const TPixelBox area = {27, 1, 200, 100};
  struct Case {
    const char* name;
    std::vector<TPixelBox> bars;
    int width, height;
    bool fits;
    int x, y;
  };
  // A bar ending at 40 leaves column 40 clear, so the text starts at 41. At 100 wide it ends
  // before 141, and the next bar may start at 142 but not at 141. Downwards, bars ending at 80 put
  // it at 81, and 81 + 14 = 95 fits within 100; from 90 it would reach 105.
  const Case cases[] = {
      {"no bars", {}, 100, 14, true, 27, 1},
      {"a tall bar at the left", {{27, 1, 40, 100}}, 100, 14, true, 41, 1},
      {"bars on both sides leave a gap just wide enough",
       {{27, 1, 40, 100}, {142, 1, 150, 100}},
       100,
       14,
       true,
       41,
       1},
      {"a gap one pixel too narrow", {{27, 1, 40, 100}, {141, 1, 150, 100}}, 100, 14, false, 0, 0},
      {"low bars: above them", {{27, 50, 200, 100}}, 100, 14, true, 27, 1},
      {"everywhere high but the bottom", {{27, 1, 200, 80}}, 100, 14, true, 27, 81},
      {"no room anywhere", {{27, 1, 200, 90}}, 100, 14, false, 0, 0},
      {"wider than the area", {}, 200, 14, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int x = 0;
    int y = 0;
    EXPECT_EQ(PlaceCheapestText(area, c.bars, c.width, c.height, x, y), c.fits);
    // Without a fit the position is not checked; the zeros in those rows are fillers.
    if (!c.fits) continue;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

}  // namespace
