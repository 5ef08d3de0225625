// When the tick fetches by itself: a table of the model's state, the clock and the last fetch.
#include <gtest/gtest.h>

#include "Clock.h"
#include "OrvantiSchedule.h"
#include "OrvantiText.h"

namespace {

TEST(FetchDue, WantedAndMoreThanFifteenMinutesSinceTheLastFetch) {
  const TDateTime now = EncodeDateTime(2025, 12, 16, 14, 30, 0);
  const TDateTime minute = 1.0 / (24 * 60);
  struct Case {
    const char* name;
    bool pricesToday;
    const char* paivays;
    bool firstPrice;  // a price in today's first slot
    bool tomorrowKnown;
    bool stalePages;  // a sub-page was left out as older than the others
    int hour;
    double minutesSince;  // since the last fetch
    bool due;
  };
  const Case cases[] = {
      {"all known, nothing wanted", true, "16.12.", true, true, false, 14, 60, false},
      {"prices not today's", false, "15.12.", true, true, false, 14, 60, true},
      {"no page date", true, "", true, true, false, 14, 60, true},
      {"no price in the first slot", true, "16.12.", false, true, false, 14, 60, true},
      {"tomorrow unknown from the fetch hour", true, "16.12.", true, false, false, 14, 60, true},
      {"tomorrow unknown before the fetch hour", true, "16.12.", true, false, false, 13, 60, false},
      {"wanted, exactly 15 minutes since", false, "15.12.", true, true, false, 14, 15, false},
      {"wanted, 15 minutes and a second since", false, "15.12.", true, true, false, 14, 15 + 1.0 / 60, true},
      {"wanted, never fetched", false, "15.12.", true, true, false, 14, 1e7, true},
      // Pages of two dates: fetched again at the usual spacing until all are of one date.
      {"a sub-page older than the others", true, "16.12.", true, true, true, 10, 60, true},
      {"a sub-page older, 10 minutes since", true, "16.12.", true, true, true, 10, 10, false},
      // A known tomorrow with no price in today's first slot is no price there.
      {"tomorrow's prices only", true, "16.12.", false, true, false, 10, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPorssihinnat model;
    model.Paivays = c.paivays;
    if (c.firstPrice) model.Hinta[0][0] = 10.0;
    model.HuomennaTiedossa = c.tomorrowKnown;
    model.StalePages = c.stalePages;
    EXPECT_EQ(FetchDue(model, c.pricesToday, c.hour, 14, now, now - c.minutesSince * minute), c.due);
  }
}

}  // namespace
