// The cheapest-window search as one table: each case is a model filled by hand (every price 10.0
// unless named), the clock's quarter of the day, whether the prices are today's and the length.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrvantiCheapest.h"
#include "PriceTestSupport.h"

namespace {

// One cell written over the uniform table. The day is 0 for today and 1 for tomorrow, and the slot
// is in the model's own unit: {1, 2, 3.0} is tomorrow's 02:00 in an hourly model, but tomorrow's
// 00:30 in a quarter-hour one.
struct Price {
  int day;
  int slot;
  double price;
};

// Rows are filled by position, so the order of these fields must match every row of the table. The
// clock is in quarters even for an hourly model: currentQuarter 53 is 13:15 and falls in hourly
// slot 13. The slot count is compared for every status, but the start and the mean only when a
// window is found, so their zeros in other rows carry no expectation.
struct SearchCase {
  const char* name;
  bool quarters;
  bool tomorrowKnown;
  std::vector<Price> prices;  // over a table of 10.0 (tomorrow's 0.0 while unknown)
  int currentQuarter;
  bool pricesToday;
  int minutes;
  TCheapestStatus status;
  int startDay, startSlot, slots;
  double mean;
};

constexpr auto kFound = TCheapestStatus::Found;
constexpr auto kNotEnough = TCheapestStatus::NotEnoughPrices;
constexpr auto kNoToday = TCheapestStatus::NoTodayPrices;
constexpr auto kOff = TCheapestStatus::Off;

using CheapestTest = PriceTest;

// Each row runs on its own model, so a row can be added or moved without touching the others. The
// checks are EXPECTs, which let the loop go on after a failure and report all failing rows in one
// run.
TEST_F(CheapestTest, SearchTable) {
  const double none = EiHintaa;
  // The rows on ties fix how close two sums count as equal. With 1.0 + 1.0004 at slot 12 against
  // 1.0 + 1.0 at slot 15 the gap is 0.0004 and the earlier window wins; with 1.001 it is 0.001 and
  // slot 15 wins. The row with 0.1 + 0.2 against 0.3 + 0.0 keeps floating-point noise from
  // deciding. In the unpublished-tomorrow row, a search that took tomorrow's zeros as prices would
  // choose them over today's 5.0.
  const std::vector<SearchCase> cases = {
      // Lengths in whole slots.
      {"off", false, true, {{0, 20, 1.0}}, 40, true, 0, kOff, 0, 0, 0, 0.0},
      {"negative length is off", false, true, {}, 40, true, -60, kOff, 0, 0, 0, 0.0},
      {"hourly 3 h tomorrow night",
       false,
       true,
       {{1, 2, 3.0}, {1, 3, 2.5}, {1, 4, 3.3}, {1, 5, 4.0}},
       53,
       true,
       180,
       kFound,
       1,
       2,
       3,
       8.8 / 3},
      {"hourly 45 min is one slot",
       false,
       true,
       {{0, 16, 0.5}, {0, 20, 0.6}, {0, 21, 0.6}},
       40,
       true,
       45,
       kFound,
       0,
       16,
       1,
       0.5},
      {"quarter 45 min is three slots",
       true,
       true,
       {{0, 40, 1.0}, {0, 41, 1.0}, {0, 42, 1.0}, {0, 60, 2.0}, {0, 61, 2.0}, {0, 62, 2.0}, {0, 63, 2.0}},
       0,
       true,
       45,
       kFound,
       0,
       40,
       3,
       1.0},
      {"quarter 1 h starts at any quarter",
       true,
       true,
       {{0, 53, 1.0}, {0, 54, 1.0}, {0, 55, 1.0}, {0, 56, 1.0}},
       50,
       true,
       60,
       kFound,
       0,
       53,
       4,
       1.0},
      {"quarter 20 min rounds up to two slots",
       true,
       true,
       {{0, 70, 1.0}, {0, 71, 3.0}, {0, 80, 2.5}, {0, 81, 2.5}},
       0,
       true,
       20,
       kFound,
       0,
       70,
       2,
       2.0},
      // Where a window may start and end.
      {"across midnight",
       false,
       true,
       {{0, 22, 2.0}, {0, 23, 1.0}, {1, 0, 1.5}, {1, 1, 9.0}},
       80,
       true,
       180,
       kFound,
       0,
       22,
       3,
       1.5},
      {"the current slot counts, earlier ones not",
       false,
       true,
       {{0, 13, 0.1}, {0, 14, 1.0}, {0, 15, 2.0}},
       58,
       true,
       60,
       kFound,
       0,
       14,
       1,
       1.0},
      {"quarter: the current quarter counts",
       true,
       true,
       {{0, 57, 0.1}, {0, 58, 1.0}, {0, 70, 1.5}},
       58,
       true,
       15,
       kFound,
       0,
       58,
       1,
       1.0},
      {"tomorrow's last slot ends a window",
       false,
       true,
       {{1, 22, 1.0}, {1, 23, 1.0}},
       40,
       true,
       120,
       kFound,
       1,
       22,
       2,
       1.0},
      {"a whole day from now", false, true, {}, 95, true, 1440, kFound, 0, 23, 24, 10.0},
      // Prices that are not there.
      {"a missing price breaks a run",
       false,
       true,
       {{0, 18, 1.0}, {0, 19, none}, {0, 20, 1.0}, {1, 3, 4.0}, {1, 4, 4.0}, {1, 5, 4.0}},
       40,
       true,
       180,
       kFound,
       1,
       3,
       3,
       4.0},
      {"tomorrow unpublished: its zeros are no prices",
       false,
       false,
       {{0, 20, 5.0}, {0, 21, 5.0}},
       40,
       true,
       120,
       kFound,
       0,
       20,
       2,
       5.0},
      {"too few slots left today", false, false, {}, 89, true, 180, kNotEnough, 0, 0, 3, 0.0},
      {"quarter: too few quarters left today", true, false, {}, 94, true, 45, kNotEnough, 0, 0, 3, 0.0},
      {"longer than the two days", false, true, {}, 0, true, 3000, kNotEnough, 0, 0, 49, 0.0},
      {"the prices are not today's", false, true, {{0, 20, 1.0}}, 40, false, 60, kNoToday, 0, 0, 1, 0.0},
      // Ties and signs.
      {"sums equal to 0.001: the earliest wins",
       false,
       true,
       {{0, 12, 0.1}, {0, 13, 0.2}, {0, 15, 0.3}, {0, 16, 0.0}},
       40,
       true,
       120,
       kFound,
       0,
       12,
       2,
       0.15},
      {"sums 0.0004 apart are equal",
       false,
       true,
       {{0, 12, 1.0}, {0, 13, 1.0004}, {0, 15, 1.0}, {0, 16, 1.0}},
       40,
       true,
       120,
       kFound,
       0,
       12,
       2,
       1.0002},
      {"sums 0.001 apart are not",
       false,
       true,
       {{0, 12, 1.0}, {0, 13, 1.001}, {0, 15, 1.0}, {0, 16, 1.0}},
       40,
       true,
       120,
       kFound,
       0,
       15,
       2,
       1.0},
      {"negative prices count as they are",
       false,
       true,
       {{0, 14, -0.5}, {0, 15, 3.0}, {1, 1, -2.0}, {1, 2, 1.0}},
       40,
       true,
       120,
       kFound,
       1,
       1,
       2,
       -0.5},
  };

  for (const SearchCase& c : cases) {
    // Names the row in each failure message; without it a failed EXPECT would give only its line,
    // which all rows share.
    SCOPED_TRACE(c.name);
    std::unique_ptr<TPorssihinnat> model = MakeModel(c.quarters);
    // The slot count comes from the model, so one loop fills both hourly and quarter-hour tables.
    const int n = model->JaksojaPaivassa;
    for (int s = 0; s < n; ++s) {
      model->Hinta[0][s] = 10.0;
      // As the page leaves them: "-" is read as 0.0 while tomorrow is not published.
      model->Hinta[1][s] = c.tomorrowKnown ? 10.0 : 0.0;
    }
    // Must follow the fill above, which would otherwise overwrite the named prices with 10.0.
    for (const Price& p : c.prices) model->Hinta[p.day][p.slot] = p.price;
    model->HuomennaTiedossa = c.tomorrowKnown;

    const TCheapestWindow w = FindCheapestWindow(*model, c.currentQuarter, c.pricesToday, c.minutes);
    // Compared as int so that a failure prints plain numbers for the enum.
    EXPECT_EQ(static_cast<int>(w.Status), static_cast<int>(c.status));
    // The requested length comes back unchanged, even -60 in a search that is off; rounding shows
    // only in Slots.
    EXPECT_EQ(w.Minutes, c.minutes);
    EXPECT_EQ(w.Slots, c.slots);
    // Pending does not mean failed: a window found among today's prices still reports that
    // tomorrow is unknown. Only a search that is off leaves the flag false in that state.
    EXPECT_EQ(w.TomorrowPending, c.status != kOff && !c.tomorrowKnown);
    if (c.status == kFound) {
      EXPECT_EQ(w.StartDay, c.startDay);
      EXPECT_EQ(w.StartSlot, c.startSlot);
      // Means such as 8.8 / 3 are not exact in binary, hence a tolerance instead of equality.
      EXPECT_NEAR(w.Mean, c.mean, 1e-9);
    }
    // The search reads the model only.
    for (const Price& p : c.prices) EXPECT_EQ(model->Hinta[p.day][p.slot], p.price);
  }
}

// The search in whole hours, as it runs on the hourly means: the same kind of table, each case on
// a quarter-hour model (every quarter 10.0 unless named) searched by quarters and by hours.
TEST_F(CheapestTest, WholeHoursTable) {
  struct HoursCase {
    const char* name;
    std::vector<Price> prices;
    int currentQuarter;
    bool tomorrowKnown;
    int minutes;
    // By quarters, then by whole hours: the status, the first slot (counted from today's first),
    // the slots and the mean.
    TCheapestStatus quarterStatus;
    // Starts run on across both days, so 100 is tomorrow's slot 4, 01:00.
    int quarterStart, quarterSlots;
    double quarterMean;
    TCheapestStatus hourStatus;
    // Still counted in quarters, though the window is made of hours: one hour is 4 slots and its
    // start is a multiple of 4.
    int hourStart, hourSlots;
    double hourMean;
  };
  // Traced for 75 minutes with a single 1.0 at slot 104: by quarters it takes 5 slots, and the
  // earliest window reaching 104 is 100 to 104, mean 41 / 5 = 8.2. By hours it takes 2 hours,
  // slots 100 to 107, mean 71 / 8 = 8.875. In the current-hour row the clock is at 58, yet the
  // hourly window starts at 56, since the running hour counts from its first quarter: (1 + 1 + 4 +
  // 4) / 4 = 2.5.
  const HoursCase cases[] = {
      {"a cheap run across an hour boundary is no whole hour",
       {{0, 50, 1.0},
        {0, 51, 1.0},
        {0, 52, 1.0},
        {0, 53, 1.0},
        {0, 64, 2.0},
        {0, 65, 2.0},
        {0, 66, 2.0},
        {0, 67, 2.0}},
       40,
       true,
       60,
       kFound,
       50,
       4,
       1.0,
       kFound,
       64,
       4,
       2.0},
      {"the current hour from its first quarter",
       {{0, 56, 1.0}, {0, 57, 1.0}, {0, 58, 4.0}, {0, 59, 4.0}},
       58,
       true,
       60,
       kFound,
       58,
       4,
       7.0,
       kFound,
       56,
       4,
       2.5},
      {"45 minutes are a whole hour",
       {{0, 60, 1.0},
        {0, 61, 1.0},
        {0, 62, 1.0},
        {0, 63, 9.0},
        {0, 68, 2.0},
        {0, 69, 2.0},
        {0, 70, 2.0},
        {0, 71, 2.0}},
       0,
       true,
       45,
       kFound,
       60,
       3,
       1.0,
       kFound,
       68,
       4,
       2.0},
      {"75 minutes are two hours", {{1, 8, 1.0}}, 0, true, 75, kFound, 100, 5, 8.2, kFound, 100, 8, 8.875},
      {"the last hour of today from its third quarter",
       {},
       94,
       false,
       60,
       kNotEnough,
       0,
       4,
       0.0,
       kFound,
       92,
       4,
       10.0},
      {"a missing quarter breaks the hour too",
       {{0, 41, EiHintaa},
        {0, 40, 1.0},
        {0, 42, 1.0},
        {0, 43, 1.0},
        {0, 44, 3.0},
        {0, 45, 3.0},
        {0, 46, 3.0},
        {0, 47, 3.0}},
       0,
       false,
       60,
       kFound,
       42,
       4,
       2.0,
       kFound,
       44,
       4,
       3.0},
      {"a day from the current hour", {}, 37, true, 1440, kFound, 37, 96, 10.0, kFound, 36, 96, 10.0},
      {"too few hours left today", {}, 89, false, 180, kNotEnough, 0, 12, 0.0, kNotEnough, 0, 12, 0.0},
  };
  for (const HoursCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TPorssihinnat> model = MakeModel(true);
    for (int s = 0; s < 96; ++s) {
      model->Hinta[0][s] = 10.0;
      model->Hinta[1][s] = c.tomorrowKnown ? 10.0 : 0.0;
    }
    for (const Price& p : c.prices) model->Hinta[p.day][p.slot] = p.price;
    model->HuomennaTiedossa = c.tomorrowKnown;
    // Both searches share one model, so the second also relies on the first leaving the prices
    // alone.
    for (const bool wholeHours : {false, true}) {
      SCOPED_TRACE(wholeHours ? "by whole hours" : "by quarters");
      const TCheapestWindow w = FindCheapestWindow(*model, c.currentQuarter, true, c.minutes, wholeHours);
      EXPECT_EQ(static_cast<int>(w.Status), static_cast<int>(wholeHours ? c.hourStatus : c.quarterStatus));
      EXPECT_EQ(w.Minutes, c.minutes);
      EXPECT_EQ(w.Slots, wholeHours ? c.hourSlots : c.quarterSlots);
      if (w.Status == kFound) {
        // Joins day and slot into the table's running count: day 1, slot 4 gives 96 + 4 = 100.
        EXPECT_EQ(w.StartDay * 96 + w.StartSlot, wholeHours ? c.hourStart : c.quarterStart);
        EXPECT_NEAR(w.Mean, wholeHours ? c.hourMean : c.quarterMean, 1e-9);
      }
    }
  }

  // An hourly model's slots are whole hours already: the same window either way.
  std::unique_ptr<TPorssihinnat> hourly = MakeModel(false);
  // Prices fall from 10.0 to 6.0 and repeat every five hours, so a shifted start usually changes
  // the sum. Quarter 37 lies in hour 9, which leaves 15 slots today, enough for the 10 that 600
  // minutes need.
  for (int s = 0; s < 24; ++s) hourly->Hinta[0][s] = 10.0 - (s % 5);
  // 45 and 150 are not full hours, so rounding up, to 1 and 3 slots, must agree in both modes too.
  for (const int minutes : {45, 60, 150, 600}) {
    SCOPED_TRACE(minutes);
    EXPECT_TRUE(FindCheapestWindow(*hourly, 37, true, minutes, true) ==
                FindCheapestWindow(*hourly, 37, true, minutes, false));
  }
}

TEST(CheapestSlots, MinutesRoundUpToWholeSlots) {
  struct Case {
    int minutes, slotsPerDay, slots;
  };
  // A day of 24 slots has 60-minute slots and one of 96 has 15-minute slots, so 16 minutes need 2
  // of the latter. The result stops at one slot more than two days hold, 2 * 24 + 1 = 49 or 2 * 96
  // + 1 = 193, which is enough to make a request too long to fit. The largest int is here because
  // rounding up by adding to the minutes first would overflow. Zero and negative lengths give 0.
  for (const Case& c : {Case{0, 24, 0}, Case{1, 24, 1}, Case{60, 24, 1}, Case{61, 24, 2}, Case{45, 96, 3},
                        Case{15, 96, 1}, Case{16, 96, 2}, Case{2880, 24, 48}, Case{2881, 24, 49},
                        Case{2147483647, 96, 193}, Case{-5, 96, 0}}) {
    EXPECT_EQ(CheapestSlots(c.minutes, c.slotsPerDay), c.slots) << c.minutes << " min, " << c.slotsPerDay;
  }
}

}  // namespace
