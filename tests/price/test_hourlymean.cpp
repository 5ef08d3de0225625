// The hourly means of quarter prices: the mean of one hour's prices with quarters and hours that
// have none, the model the window shows while the means are on, and the means together with the
// price paid.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OrvantiHourlyMean.h"
#include "OrvantiTotalPrice.h"
#include "PriceTestSupport.h"

namespace {

// A quarter-hour model with tomorrow known: today's quarter q of hour h at h + q / 10 (hour 5 is
// 5.0, 5.1, 5.2, 5.3, mean 5.15), tomorrow's at 30 + h, with the cells named changed.
std::unique_ptr<TPorssihinnat> QuarterModel(const std::vector<Cell>& changed, bool tomorrowKnown = true) {
  std::unique_ptr<TPorssihinnat> model = MakeModel(true);
  for (int s = 0; s < 96; ++s) {
    model->Hinta[0][s] = s / 4 + (s % 4) / 10.0;
    // As a page leaves them while tomorrow is not published.
    model->Hinta[1][s] = tomorrowKnown ? 30.0 + s / 4 : 0.0;
  }
  for (const Cell& c : changed) model->Hinta[c.day][c.slot] = c.price;
  model->HuomennaTiedossa = tomorrowKnown;
  return model;
}

TEST(HourlyMean, TheMeanOfTheHoursPricesOnly) {
  const double none = EiHintaa;
  struct Case {
    const char* name;
    std::vector<Cell> changed;
    bool tomorrowKnown;
    int day, slot;
    double mean;
  };
  const Case cases[] = {
      {"the first quarter of an hour", {}, true, 0, 20, 5.15},
      {"its last quarter", {}, true, 0, 23, 5.15},
      {"the day's last hour", {}, true, 0, 95, 23.15},
      {"tomorrow", {}, true, 1, 41, 40.0},
      {"a quarter without a price is left out", {{0, 21, none}}, true, 0, 20, (5.0 + 5.2 + 5.3) / 3},
      {"and takes the mean of the others", {{0, 21, none}}, true, 0, 21, (5.0 + 5.2 + 5.3) / 3},
      {"one price is its hour's mean", {{0, 20, none}, {0, 21, none}, {0, 23, none}}, true, 0, 23, 5.2},
      {"an hour without any price has none",
       {{0, 20, none}, {0, 21, none}, {0, 22, none}, {0, 23, none}},
       true,
       0,
       22,
       none},
      {"negative prices count as they are",
       {{0, 8, -1.0}, {0, 9, -3.0}},
       true,
       0,
       10,
       (-1.0 - 3.0 + 2.2 + 2.3) / 4},
      {"tomorrow unpublished: its zeros are no prices", {}, false, 1, 41, none},
      {"a slot outside the day", {}, true, 0, 96, none},
      {"a negative slot", {}, true, 0, -1, none},
      {"a day outside the two", {}, true, 2, 0, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TPorssihinnat> model = QuarterModel(c.changed, c.tomorrowKnown);
    EXPECT_NEAR(HourlyMean(*model, c.day, c.slot), c.mean, 1e-12);
  }
  // In the hourly model an hour is one slot: its price.
  std::unique_ptr<TPorssihinnat> hourly = MakeModel(false);
  hourly->Hinta[0][7] = 8.25;
  EXPECT_EQ(HourlyMean(*hourly, 0, 7), 8.25);
  EXPECT_EQ(HourlyMean(*hourly, 0, 8), EiHintaa);
}

// Every slot of an hour with a price shows that hour's mean; an hour without any, and tomorrow
// before it is published, stay as they were; the statistics are those of the means; the model
// the means were made of is left alone.
TEST(HourlyMean, TheShownModelHoldsEachHoursMeanInEachOfItsSlots) {
  const double none = EiHintaa;
  for (const bool tomorrowKnown : {true, false}) {
    SCOPED_TRACE(tomorrowKnown ? "tomorrow known" : "tomorrow unpublished");
    const std::unique_ptr<TPorssihinnat> model = QuarterModel(
        {{0, 21, none}, {0, 40, none}, {0, 41, none}, {0, 42, none}, {0, 43, none}}, tomorrowKnown);
    model->Paivays = "16.12.";
    model->Laske();
    const TPorssihinnat before = *model;
    TPorssihinnat shown;
    MakeHourlyMeanModel(*model, shown);

    // The means worked out by hand, in a model of their own, with its own statistics.
    std::unique_ptr<TPorssihinnat> byHand = MakeModel(true);
    for (int s = 0; s < 96; ++s) {
      const int h = s / 4;
      byHand->Hinta[0][s] = h == 5 ? (5.0 + 5.2 + 5.3) / 3 : h == 10 ? none : h + 0.15;
      byHand->Hinta[1][s] = tomorrowKnown ? 30.0 + h : 0.0;
    }
    byHand->HuomennaTiedossa = tomorrowKnown;
    byHand->Laske();

    EXPECT_EQ(shown.JaksojaPaivassa, 96);
    EXPECT_EQ(shown.Paivays, "16.12.");
    EXPECT_EQ(shown.HuomennaTiedossa, tomorrowKnown);
    for (int d = 0; d < 2; ++d) {
      EXPECT_NEAR(shown.PaivanKeskiarvo[d], byHand->PaivanKeskiarvo[d], 1e-9) << d;
      for (int s = 0; s < 96; ++s) {
        SCOPED_TRACE(testing::Message() << "day " << d << " slot " << s);
        EXPECT_NEAR(shown.Hinta[d][s], byHand->Hinta[d][s], 1e-12);
        EXPECT_EQ(shown.HasPrice(d, s), byHand->HasPrice(d, s));
        if (byHand->HasPrice(d, s)) {
          EXPECT_NEAR(shown.KeskiarvoKayra[d][s], byHand->KeskiarvoKayra[d][s], 1e-9);
          EXPECT_NEAR(shown.MaksimiKayra[d][s], byHand->MaksimiKayra[d][s], 1e-9);
        }
        EXPECT_EQ(model->Hinta[d][s], before.Hinta[d][s]);
      }
    }
    EXPECT_NEAR(shown.Maksimi, byHand->Maksimi, 1e-12);
    EXPECT_NEAR(shown.Minimi, byHand->Minimi, 1e-12);
  }

  // An hourly model comes out with its own prices and statistics.
  std::unique_ptr<TPorssihinnat> hourly = MakeModel(false);
  for (int s = 0; s < 24; ++s) hourly->Hinta[0][s] = 3.0 + (s * 7) % 5;
  hourly->Hinta[0][9] = EiHintaa;
  hourly->Laske();
  TPorssihinnat shownHourly;
  MakeHourlyMeanModel(*hourly, shownHourly);
  for (int s = 0; s < 24; ++s) {
    EXPECT_EQ(shownHourly.Hinta[0][s], hourly->Hinta[0][s]) << s;
    EXPECT_EQ(shownHourly.KeskiarvoKayra[0][s], hourly->KeskiarvoKayra[0][s]) << s;
  }
  EXPECT_EQ(shownHourly.PaivanKeskiarvo[0], hourly->PaivanKeskiarvo[0]);
}

// With the price paid shown as well, each slot shows the mean of its hour's totals: made from the
// hourly means, as the window makes it, on a winter weekday with night transfer and the seasonal
// fee, whose boundaries (07, 22) lie on whole hours.
TEST(HourlyMean, WithThePricePaidEachSlotIsTheMeanOfItsHoursTotals) {
  TTotalPriceSettings contract;
  contract.Marginaali = 0.5;
  contract.Vero = 2.8;
  contract.Siirto = 3.1;
  contract.SiirtoYo = 1.9;
  contract.YoAlkaa = 22;
  contract.YoLoppuu = 7;
  contract.SiirtoTalvi = 5.0;
  // Thursday 17 December 2026 and Friday 18 December: winter weekdays.
  const TDateTime today = EncodeDateTime(2026, 12, 17);
  const std::unique_ptr<TPorssihinnat> spot = QuarterModel({{0, 30, EiHintaa}, {1, 88, -2.5}});

  TPorssihinnat means;
  MakeHourlyMeanModel(*spot, means);
  TPorssihinnat shown;
  MakeTotalPriceModel(means, contract, today, shown);

  TPorssihinnat totals;
  MakeTotalPriceModel(*spot, contract, today, totals);
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < 96; ++s) {
      SCOPED_TRACE(testing::Message() << "day " << d << " slot " << s);
      EXPECT_NEAR(shown.Hinta[d][s], HourlyMean(totals, d, s), 1e-9);
    }
  }
  // 06.00-07.00 by night: 6.15 + 0.5 + 1.9 + 2.8; 07.00-08.00, without its 07.30, in the season's
  // daytime fee.
  EXPECT_NEAR(shown.Hinta[0][27], 6.15 + 0.5 + 1.9 + 2.8, 1e-9);
  EXPECT_NEAR(shown.Hinta[0][28], (7.0 + 7.1 + 7.3) / 3 + 0.5 + 5.0 + 2.8, 1e-9);
}

}  // namespace
