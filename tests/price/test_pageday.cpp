// Which day the loaded pages are of, and the move of yesterday's pages to today.
#include <gtest/gtest.h>

#include "OrvantiPageDay.h"
#include "OrvantiText.h"

namespace {

TEST(PageDay, TheDateTextAndTheAgeOfThePages) {
  const TDateTime now = EncodeDateTime(2025, 12, 16, 13, 20);
  struct Case {
    const char* name;
    const char* paivays;
    TDateTime written;  // 0: not known
    bool byDateOnly;
    TPageDay day;
  };
  const Case cases[] = {
      {"today's pages", "16.12.", EncodeDateTime(2025, 12, 16, 8, 0), false, TPageDay::Today},
      {"yesterday's pages", "15.12.", EncodeDateTime(2025, 12, 15, 14, 15), false, TPageDay::Yesterday},
      {"an older date", "14.12.", EncodeDateTime(2025, 12, 14, 14, 15), false, TPageDay::Other},
      {"no date", "", EncodeDateTime(2025, 12, 16, 8, 0), false, TPageDay::Other},
      {"written at an unknown time", "16.12.", 0.0, false, TPageDay::Today},
      {"written just within two days", "15.12.", now - 2.0 + 1.0 / 1440, false, TPageDay::Yesterday},
      // A page set a year old carries the same date texts: its age tells it apart.
      {"written a year ago", "16.12.", EncodeDateTime(2024, 12, 16, 14, 15), false, TPageDay::Other},
      {"yesterday's text, written three days ago", "15.12.", now - 3.0, false, TPageDay::Other},
      {"written ahead of the clock", "16.12.", now + 30.0, false, TPageDay::Today},
      // Pages whose date is frozen on purpose are taken by their date text alone.
      {"frozen, a year old", "16.12.", EncodeDateTime(2024, 12, 16, 14, 15), true, TPageDay::Today},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPorssihinnat model;
    model.Paivays = c.paivays;
    model.PagesWritten = c.written;
    EXPECT_EQ(PageDayOf(model, now, c.byDateOnly), c.day);
  }
}

TEST(PageDay, RollOverMovesAKnownTomorrowAndNothingElse) {
  const TDateTime now = EncodeDateTime(2025, 12, 17, 0, 5);
  for (const bool known : {true, false}) {
    SCOPED_TRACE(known ? "tomorrow known" : "tomorrow not published");
    TPorssihinnat model;
    model.Paivays = "16.12.";
    for (int s = 0; s < 24; ++s) {
      model.Hinta[0][s] = 5.0;
      model.Hinta[1][s] = known ? 7.0 : 0.0;
    }
    model.HuomennaTiedossa = known;
    ASSERT_EQ(PageDayOf(model, now), TPageDay::Yesterday);
    EXPECT_EQ(RollOverToToday(model, now), known);
    EXPECT_EQ(model.Paivays, known ? "17.12." : "");
    EXPECT_EQ(model.HasPricesToday(), known);
    EXPECT_FALSE(model.HasPrice(1, 0));
    if (known) {
      EXPECT_DOUBLE_EQ(model.PaivanKeskiarvo[0], 7.0);
    }
  }
}

}  // namespace
