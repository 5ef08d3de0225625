// The transfer fee and the total of single slots at the boundaries of the time rules: the night
// from YoAlkaa to YoLoppuu across midnight, the seasonal tariff's months, weekdays and hours.
#include <gtest/gtest.h>

#include "OrvantiTotalPrice.h"

namespace {

// Margin 0.5, tax 2.8, transfer 3.1 by day and 1.9 by night (22-07); seasonal winter weekday
// daytime 5.0 where a case switches it on.
TTotalPriceSettings Contract(bool night, bool seasonal) {
  TTotalPriceSettings s;
  s.Marginaali = 0.5;
  s.Vero = 2.8;
  s.Siirto = 3.1;
  if (night) {
    s.SiirtoYo = 1.9;
    s.YoAlkaa = 22;
    s.YoLoppuu = 7;
  }
  if (seasonal) s.SiirtoTalvi = 5.0;
  return s;
}

struct FeeCase {
  const char* name;
  bool night, seasonal;
  int year, month, day, hour, minute;
  double fee;
};

TEST(TotalPriceTest, TransferFeeAtTheBoundaries) {
  const FeeCase cases[] = {
      {"plain transfer at any hour", false, false, 2027, 1, 9, 23, 0, 3.1},
      {"last day quarter before the night", true, false, 2026, 12, 17, 21, 45, 3.1},
      {"night starts at 22.00", true, false, 2026, 12, 17, 22, 0, 1.9},
      {"night across midnight", true, false, 2026, 12, 18, 0, 0, 1.9},
      {"last night quarter", true, false, 2026, 12, 18, 6, 45, 1.9},
      {"day again at 07.00", true, false, 2026, 12, 18, 7, 0, 3.1},
      {"seasonal: winter weekday 07.00", false, true, 2026, 12, 17, 7, 0, 5.0},
      {"seasonal: winter weekday 06.45", false, true, 2026, 12, 17, 6, 45, 3.1},
      {"seasonal: winter weekday 21.45", false, true, 2026, 12, 17, 21, 45, 5.0},
      {"seasonal: winter weekday 22.00", false, true, 2026, 12, 17, 22, 0, 3.1},
      {"seasonal: a Saturday in January", false, true, 2027, 1, 9, 12, 0, 5.0},
      {"seasonal: a Sunday in January", false, true, 2027, 1, 10, 12, 0, 3.1},
      {"seasonal: 31 March", false, true, 2027, 3, 31, 12, 0, 5.0},
      {"seasonal: 1 April", false, true, 2027, 4, 1, 12, 0, 3.1},
      {"seasonal: 31 October (a Saturday)", false, true, 2026, 10, 31, 12, 0, 3.1},
      {"seasonal: 2 November (a Monday)", false, true, 2026, 11, 2, 12, 0, 5.0},
      {"seasonal and night: winter day", true, true, 2026, 12, 17, 12, 0, 5.0},
      {"seasonal and night: winter night", true, true, 2026, 12, 17, 23, 0, 1.9},
      {"seasonal and night: summer day", true, true, 2027, 6, 15, 12, 0, 3.1},
  };
  for (const FeeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TDateTime start = EncodeDateTime(c.year, c.month, c.day, c.hour, c.minute);
    EXPECT_DOUBLE_EQ(c.fee, TransferFee(Contract(c.night, c.seasonal), start));
  }
}

// Every slot of today (31 March, the season's last day) and tomorrow (1 April) counted as the model
// counts them, midnight plus s quarters: the seasonal fee ends with today, the night fee runs on.
TEST(TotalPriceTest, TomorrowAcrossTheSeasonBoundary) {
  const TTotalPriceSettings s = Contract(true, true);
  const TDateTime today = EncodeDateTime(2027, 3, 31);  // the last day of the season
  for (int slot = 0; slot < 2 * 96; ++slot) {
    const TDateTime start = today + slot / 96.0;
    const int hour = (slot % 96) / 4;
    const bool tomorrow = slot >= 96;
    double expected = 3.1;
    if (!tomorrow && hour >= 7 && hour < 22) expected = 5.0;
    if (hour >= 22 || hour < 7) expected = 1.9;
    SCOPED_TRACE(slot);
    EXPECT_DOUBLE_EQ(expected, TransferFee(s, start));
  }
}

TEST(TotalPriceTest, NightFeeNeedsBothHoursThatDiffer) {
  struct Row {
    int from, to;
    bool night;
  };
  const Row rows[] = {{22, 7, true},   {0, 6, true},  {-1, 7, false},
                      {22, -1, false}, {5, 5, false}, {24, 7, false}};
  for (const Row& r : rows) {
    TTotalPriceSettings s;
    s.YoAlkaa = r.from;
    s.YoLoppuu = r.to;
    EXPECT_EQ(r.night, s.HasNightFee()) << r.from << "-" << r.to;
  }
}

TEST(TotalPriceTest, PartsAddUpToTheTotal) {
  const TTotalPriceParts parts =
      TotalPriceParts(Contract(true, false), 7.3, EncodeDateTime(2026, 12, 17, 12, 0));
  EXPECT_DOUBLE_EQ(7.3, parts.Spot);
  EXPECT_DOUBLE_EQ(0.5, parts.Marginaali);
  EXPECT_DOUBLE_EQ(3.1, parts.Siirto);
  EXPECT_DOUBLE_EQ(2.8, parts.Vero);
  EXPECT_NEAR(13.7, parts.Total(), 1e-9);
  // No key set: the total is the exchange price, negative ones too.
  EXPECT_DOUBLE_EQ(-1.25, TotalPriceParts(TTotalPriceSettings(), -1.25, 45000.5).Total());
}

}  // namespace
