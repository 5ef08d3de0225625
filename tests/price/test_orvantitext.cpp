#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "PriceTestSupport.h"

namespace {

using ModelTest = PriceTest;

TEST_F(ModelTest, NewModelOfEitherClassIsEmpty) {
  TPorssihinnat hourly;
  TPorssihinnatQ quarter;
  struct Case {
    const char* name;
    TPorssihinnat* model;
    int slots;
  };
  for (const Case& c : {Case{"hourly", &hourly, 24}, Case{"quarter-hour", &quarter, 96}}) {
    SCOPED_TRACE(c.name);
    const TPorssihinnat& m = *c.model;
    EXPECT_EQ(m.JaksojaPaivassa, c.slots);
    EXPECT_TRUE(m.Rivit.empty());
    EXPECT_EQ(m.SivuTiedosto, "");
    EXPECT_EQ(m.PerusNimi, "Orvanti");
    EXPECT_EQ(m.Paivays, "");
    EXPECT_FALSE(m.HuomennaTiedossa);
    EXPECT_EQ(m.Maksimi, 1.0);
    EXPECT_EQ(m.Minimi, 0.0);
    EXPECT_EQ(m.JuoksevaPoikkeama, 0);
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(m.PaivanKeskiarvo[d], EiHintaa);
      // All 96 cells, also those the hourly model never uses: none may be left indeterminate.
      for (int s = 0; s < 96; ++s) {
        ASSERT_EQ(m.Hinta[d][s], EiHintaa) << d << " " << s;
        ASSERT_EQ(m.KeskiarvoKayra[d][s], EiHintaa) << d << " " << s;
        ASSERT_EQ(m.MaksimiKayra[d][s], EiHintaa) << d << " " << s;
      }
    }
  }
  EXPECT_EQ(EiHintaa, static_cast<double>(INT_MIN));
}

// The offset comes from the settings file; when the key is missing the default is written back. The
// model takes it from the settings it is made from and reads no file itself.
TEST_F(ModelTest, TheOffsetSettingIsReadCompletedAndTakenByTheModel) {
  const std::string kMissing = "<missing>";
  struct Case {
    const char* name;
    std::string before;  // kMissing: no settings file at all
    int offset;
    std::string after;
  };
  const Case cases[] = {
      {"no file", kMissing, 0, "[Laskenta]\r\nJuoksevaPoikkeama=0\r\n"},
      {"empty file", "", 0, "[Laskenta]\r\nJuoksevaPoikkeama=0\r\n"},
      {"key present", "[Laskenta]\r\nJuoksevaPoikkeama=3\r\n", 3, "[Laskenta]\r\nJuoksevaPoikkeama=3\r\n"},
      {"key in other letter case", "[laskenta]\r\njuoksevapoikkeama=-2\r\n", -2,
       "[laskenta]\r\njuoksevapoikkeama=-2\r\n"},
      {"key present, beyond its range: the default, the line kept",
       "[Laskenta]\r\nJuoksevaPoikkeama=-2147483648\r\n", 0,
       "[Laskenta]\r\nJuoksevaPoikkeama=-2147483648\r\n"},
      {"a Notepad file: byte-order mark, blanks around =",
       "\xEF\xBB\xBF[Laskenta]\r\nJuoksevaPoikkeama = 3\r\n", 3,
       "\xEF\xBB\xBF[Laskenta]\r\nJuoksevaPoikkeama = 3\r\n"},
      {"other section only", "[Orvanti]\r\nRajaH=20\r\n", 0,
       "[Orvanti]\r\nRajaH=20\r\n\r\n[Laskenta]\r\nJuoksevaPoikkeama=0\r\n"},
      {"section without the key", "[Laskenta]\r\nStaticDate=1\r\n\r\n[Hinnat]\r\nVartti=1\r\n", 0,
       "[Laskenta]\r\nStaticDate=1\r\nJuoksevaPoikkeama=0\r\n\r\n[Hinnat]\r\nVartti=1\r\n"},
  };
  for (const Case& c : cases) {
    for (bool quarter : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (quarter ? ", quarter-hour" : ", hourly"));
      std::filesystem::remove(IniFileName);
      std::unique_ptr<TPorssihinnat> unread = MakeModel(quarter);
      EXPECT_EQ(unread->JuoksevaPoikkeama, 0);
      EXPECT_FALSE(std::filesystem::exists(IniFileName));
      if (c.before != kMissing) WriteBytes(IniFileName, c.before);
      TOrvantiSettings settings;
      std::ostringstream err;
      settings.JuoksevaPoikkeama = ReadJuoksevaPoikkeama(std::string(), err);
      EXPECT_EQ(settings.JuoksevaPoikkeama, c.offset);
      EXPECT_EQ(ReadBytes(IniFileName), c.after);
      EXPECT_EQ(MakeModel(quarter, settings)->JuoksevaPoikkeama, c.offset);
      // The window's read of all settings takes the same value.
      EXPECT_EQ(ReadSettings(std::string(), err).JuoksevaPoikkeama, c.offset);
    }
  }
}

TEST_F(ModelTest, TyhjennaResetsOnlyTheModelsSlotsAndTheComputedValues) {
  TPorssihinnat model;
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < 96; ++s) {
      model.Hinta[d][s] = 7.0;
      model.KeskiarvoKayra[d][s] = 8.0;
      model.MaksimiKayra[d][s] = 9.0;
    }
    model.PaivanKeskiarvo[d] = 5.0;
  }
  model.Maksimi = 40.0;
  model.Minimi = -3.0;
  model.Paivays = "16.12.";
  model.HuomennaTiedossa = true;
  model.Rivit = {"a", "b"};
  model.SivuTiedosto = "Orvanti.html";
  model.PerusNimi = "Muu";
  model.JuoksevaPoikkeama = 4;

  model.Tyhjenna();

  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < 96; ++s) {
      SCOPED_TRACE(testing::Message() << "day " << d << " slot " << s);
      // The slots of the longest day, 25 hours.
      const bool used = s < 25;
      EXPECT_EQ(model.Hinta[d][s], used ? EiHintaa : 7.0);
      EXPECT_EQ(model.KeskiarvoKayra[d][s], used ? EiHintaa : 8.0);
      EXPECT_EQ(model.MaksimiKayra[d][s], used ? EiHintaa : 9.0);
    }
    EXPECT_EQ(model.PaivanKeskiarvo[d], EiHintaa);
  }
  EXPECT_EQ(model.Maksimi, 1.0);
  EXPECT_EQ(model.Minimi, 0.0);
  EXPECT_EQ(model.Paivays, "");
  EXPECT_FALSE(model.HuomennaTiedossa);
  EXPECT_EQ(model.Rivit, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(model.SivuTiedosto, "Orvanti.html");
  EXPECT_EQ(model.PerusNimi, "Muu");
  EXPECT_EQ(model.JuoksevaPoikkeama, 4);
}

TEST_F(ModelTest, SiirraPaivaMovesTomorrowToTodayAndLeavesZeros) {
  TPorssihinnatQ model;
  for (int s = 0; s < 96; ++s) {
    model.Hinta[0][s] = 1.0;
    // A gap in tomorrow's prices must travel to today as a gap.
    model.Hinta[1][s] = (s == 10) ? EiHintaa : 100.0 + s;
  }
  model.KeskiarvoKayra[0][5] = 3.0;
  model.Paivays = "16.12.";
  model.HuomennaTiedossa = true;

  model.SiirraPaiva();

  for (int s = 0; s < 96; ++s) {
    EXPECT_EQ(model.Hinta[0][s], s == 10 ? EiHintaa : 100.0 + s) << s;
    EXPECT_EQ(model.Hinta[1][s], 0.0) << s;
  }
  EXPECT_FALSE(model.HuomennaTiedossa);
  EXPECT_EQ(model.KeskiarvoKayra[0][5], 3.0);
  EXPECT_EQ(model.Paivays, "16.12.");

  // The zeros left in tomorrow's cells are no prices while tomorrow is unknown: they enter no
  // statistic and no export.
  model.KeskiarvoKayra[1][50] = 7.0;
  model.Laske();
  EXPECT_EQ(model.PaivanKeskiarvo[1], EiHintaa);
  EXPECT_EQ(model.Minimi, 100.0);
  EXPECT_EQ(model.KeskiarvoKayra[1][50], 7.0);
  EXPECT_FALSE(model.HasPrice(1, 50));
}

// A page that did not know tomorrow's prices holds zeros there (a "-" on the page): they never
// become today's prices.
TEST_F(ModelTest, SiirraPaivaOfAnUnknownTomorrowLeavesTodayWithoutPrices) {
  for (const bool quarters : {false, true}) {
    SCOPED_TRACE(quarters ? "quarter-hour" : "hourly");
    std::unique_ptr<TPorssihinnat> model =
        quarters ? std::make_unique<TPorssihinnatQ>() : std::make_unique<TPorssihinnat>();
    for (int s = 0; s < model->JaksojaPaivassa; ++s) {
      model->Hinta[0][s] = 5.0;
      model->Hinta[1][s] = 0.0;
    }
    model->HuomennaTiedossa = false;

    model->SiirraPaiva();

    EXPECT_FALSE(model->HasPricesToday());
    for (int s = 0; s < model->JaksojaPaivassa; ++s) {
      EXPECT_EQ(model->Hinta[0][s], EiHintaa) << s;
      EXPECT_EQ(model->Hinta[1][s], 0.0) << s;
    }
  }
}

// The model's questions about slot s counted over the two days from today's first slot: its day and
// slot, whether it has a price and which, in both modes; tomorrow's cells count only while tomorrow
// is known.
TEST_F(ModelTest, SlotsCountedFromTodayAnswerTheirDayTheirSlotAndTheirPrice) {
  struct Case {
    long long s;
    bool inside;
    int day, slot;
    bool hasPrice;
    double price;
  };
  for (const bool quarters : {false, true}) {
    SCOPED_TRACE(quarters ? "quarter-hour" : "hourly");
    std::unique_ptr<TPorssihinnat> model =
        quarters ? std::make_unique<TPorssihinnatQ>() : std::make_unique<TPorssihinnat>();
    const int n = model->JaksojaPaivassa;
    for (int s = 0; s < n; ++s) {
      model->Hinta[0][s] = s;
      model->Hinta[1][s] = 100.0 + s;
    }
    model->Hinta[0][3] = EiHintaa;
    model->Hinta[1][n - 1] = EiHintaa;
    const Case cases[] = {
        {-1, false, 0, 0, false, EiHintaa},
        {0, true, 0, 0, true, 0.0},
        {3, true, 0, 3, false, EiHintaa},  // a gap of today
        {n - 1, true, 0, n - 1, true, n - 1.0},
        {n, true, 1, 0, true, 100.0},
        {n + 5, true, 1, 5, true, 105.0},
        {2 * n - 1, true, 1, n - 1, false, EiHintaa},  // a gap of tomorrow
        {2 * n, false, 0, 0, false, EiHintaa},
        {1LL << 40, false, 0, 0, false, EiHintaa},
    };
    for (const bool known : {true, false}) {
      model->HuomennaTiedossa = known;
      EXPECT_EQ(model->HasPricesTomorrow(), known);
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.s) + (known ? ", tomorrow known" : ", tomorrow unknown"));
        int day = -7, slot = -7;
        EXPECT_EQ(model->DayOfSlot(c.s, day, slot), c.inside);
        EXPECT_EQ(day, c.inside ? c.day : -7);
        EXPECT_EQ(slot, c.inside ? c.slot : -7);
        const bool has = c.hasPrice && (known || c.day == 0);
        EXPECT_EQ(model->HasPriceFromToday(c.s), has);
        EXPECT_EQ(model->PriceFromToday(c.s), has ? c.price : EiHintaa);
      }
    }
  }
}

// ---- Statistics ----

class StatisticsTest : public PriceTest {
 protected:
  // Today's price in slot s is s; tomorrow has no price unless a test sets it.
  static void FillTodayWithSlotNumbers(TPorssihinnat& model) {
    for (int s = 0; s < model.JaksojaPaivassa; ++s) model.Hinta[0][s] = s;
  }
};

TEST_F(StatisticsTest, FlatDayGivesFlatCurvesAndSkipsTomorrowWithoutPrices) {
  TPorssihinnat model;
  for (int s = 0; s < 24; ++s) model.Hinta[0][s] = 10.0;
  model.Laske();
  for (int s = 0; s < 24; ++s) {
    EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][s], 10.0) << s;
    EXPECT_EQ(model.MaksimiKayra[0][s], 10.0) << s;
    EXPECT_EQ(model.KeskiarvoKayra[1][s], EiHintaa) << s;
    EXPECT_EQ(model.MaksimiKayra[1][s], EiHintaa) << s;
  }
  EXPECT_DOUBLE_EQ(model.PaivanKeskiarvo[0], 10.0);
  EXPECT_EQ(model.PaivanKeskiarvo[1], EiHintaa);
  EXPECT_EQ(model.Maksimi, 10.0);
  EXPECT_EQ(model.Minimi, 10.0);
}

TEST_F(StatisticsTest, WindowsRepeatTheDayEdgesWhileTomorrowIsUnknown) {
  TPorssihinnat model;
  FillTodayWithSlotNumbers(model);
  model.Laske();
  // Slot 0: 0,0,0,0,0,0,1,2,3,4,5,6.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][0], 1.75);
  EXPECT_EQ(model.MaksimiKayra[0][0], 6.0);
  // Slot 23: 18 to 23, then 23 six more times.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][23], 21.75);
  EXPECT_EQ(model.MaksimiKayra[0][23], 23.0);
  // Slot 10: 5 to 16.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][10], 10.5);
  EXPECT_EQ(model.MaksimiKayra[0][10], 16.0);
  EXPECT_DOUBLE_EQ(model.PaivanKeskiarvo[0], 11.5);
  EXPECT_EQ(model.Maksimi, 23.0);
  EXPECT_EQ(model.Minimi, 0.0);
}

TEST_F(StatisticsTest, WindowsReachIntoTheOtherDay) {
  TPorssihinnat model;
  FillTodayWithSlotNumbers(model);
  for (int s = 0; s < 24; ++s) model.Hinta[1][s] = 100.0;
  model.HuomennaTiedossa = true;
  model.Laske();
  // Today's slot 23: today 18 to 23, tomorrow 0 to 5.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][23], (18 + 19 + 20 + 21 + 22 + 23 + 6 * 100.0) / 12);
  EXPECT_EQ(model.MaksimiKayra[0][23], 100.0);
  // Tomorrow's slot 0: today 19 to 23, tomorrow 0 to 6.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[1][0], (19 + 20 + 21 + 22 + 23 + 7 * 100.0) / 12);
  // Tomorrow's slot 23: tomorrow 18 to 23, then its last slot repeats.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[1][23], 100.0);
  EXPECT_DOUBLE_EQ(model.PaivanKeskiarvo[1], 100.0);
  EXPECT_EQ(model.Maksimi, 100.0);
  EXPECT_EQ(model.Minimi, 0.0);

  // The same table with tomorrow unknown keeps today's windows inside today, while tomorrow's
  // windows still look back into today.
  model.HuomennaTiedossa = false;
  model.Laske();
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][23], 21.75);
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[1][0], (19 + 20 + 21 + 22 + 23 + 7 * 100.0) / 12);
}

TEST_F(StatisticsTest, OffsetShiftsTheWindow) {
  TPorssihinnat model;
  FillTodayWithSlotNumbers(model);
  model.JuoksevaPoikkeama = 3;
  model.Laske();
  // Offsets -2 to +9: slot 10 sees 8 to 19; slot 0 sees 0, 0, then 0 to 9.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][10], 13.5);
  EXPECT_EQ(model.MaksimiKayra[0][10], 19.0);
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][0], 45.0 / 12);
  EXPECT_EQ(model.MaksimiKayra[0][0], 9.0);
}

TEST_F(StatisticsTest, QuarterHourWindowHas48Cells) {
  TPorssihinnatQ model;
  FillTodayWithSlotNumbers(model);
  model.Laske();
  // Slot 0: offsets -20 to -1 repeat slot 0, then slots 0 to 27.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][0], (27 * 28 / 2) / 48.0);
  EXPECT_EQ(model.MaksimiKayra[0][0], 27.0);
  // Slot 40: slots 20 to 67.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][40], 43.5);
  EXPECT_EQ(model.MaksimiKayra[0][40], 67.0);
  // Slot 95: slots 75 to 95, then slot 95 twenty-seven more times.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][95], ((75 + 95) * 21 / 2 + 27 * 95) / 48.0);
  EXPECT_DOUBLE_EQ(model.PaivanKeskiarvo[0], 47.5);
}

TEST_F(StatisticsTest, GapsAndSignsAffectTheResultsAsDocumented) {
  struct Case {
    const char* name;
    std::vector<double> today;  // first cells of today; the rest stay without a price
    double maksimi;
    double minimi;
    double keskiarvo0;
  };
  const Case cases[] = {
      // A day without prices has no average; a day's average is the mean of the prices it has.
      {"no price at all", {}, 0.0, 9999.0, EiHintaa},
      {"only negative prices", {-1.0, -3.0}, 0.0, -3.0, -2.0},
      {"one price", {6.0}, 6.0, 6.0, 6.0},
      {"half a day", {4.0, 8.0, 12.0, 16.0, 20.0, 0.0}, 20.0, 0.0, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPorssihinnat model;
    for (std::size_t s = 0; s < c.today.size(); ++s) model.Hinta[0][s] = c.today[s];
    model.Laske();
    EXPECT_EQ(model.Maksimi, c.maksimi);
    EXPECT_EQ(model.Minimi, c.minimi);
    EXPECT_DOUBLE_EQ(model.PaivanKeskiarvo[0], c.keskiarvo0);
    EXPECT_EQ(model.PaivanKeskiarvo[1], EiHintaa);
  }
}

// A window with cells that have no price averages the cells that have one; its maximum is the
// largest of them and the slot's own price.
TEST_F(StatisticsTest, WindowsAverageOnlyTheCellsThatHavePrices) {
  struct Case {
    const char* name;
    std::vector<int> gaps;  // today's hourly slots without a price; every other slot holds s
    int slot;
    double average;
    double maximum;
  };
  const Case cases[] = {
      // Slot 10 sees slots 5 to 16; without 12: (5 + ... + 16 - 12) / 11.
      {"one gap", {12}, 10, (126.0 - 12) / 11, 16.0},
      // Slot 10 sees 5 to 16; slots 11 to 23 missing: 5 to 10.
      {"the rest of the day missing",
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
       10,
       (5 + 6 + 7 + 8 + 9 + 10) / 6.0,
       10.0},
      // A lone price whose whole window lacks prices: the slot's own price.
      {"a lone price",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
       10,
       10.0,
       10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPorssihinnat model;
    FillTodayWithSlotNumbers(model);
    for (int gap : c.gaps) model.Hinta[0][gap] = EiHintaa;
    model.KeskiarvoKayra[0][c.gaps[0]] = 55.0;
    model.Laske();
    EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[0][c.slot], c.average);
    EXPECT_EQ(model.MaksimiKayra[0][c.slot], c.maximum);
    // A slot without a price keeps its old value.
    EXPECT_EQ(model.KeskiarvoKayra[0][c.gaps[0]], 55.0);
    for (int s = 0; s < 24; ++s) {
      if (model.Hinta[0][s] == EiHintaa) continue;
      EXPECT_GE(model.KeskiarvoKayra[0][s], 0.0) << s;
      EXPECT_LE(model.KeskiarvoKayra[0][s], 23.0) << s;
    }
  }
}

// The mapping of a window offset to a cell, at every edge of the two days.
TEST_F(StatisticsTest, WindowCellsStayInsideTheTwoDays) {
  TPorssihinnat hourly;
  TPorssihinnatQ quarter;
  struct Case {
    int n;
    bool huomenna;
    int d;
    int s;
    long long o;
    int day;
    int slot;
  };
  const long long kHuge = 4LL * (static_cast<long long>(INT_MAX) - 5) + 47;
  const long long kTiny = 4LL * (static_cast<long long>(INT_MIN) - 5);
  const Case cases[] = {
      // today
      {24, false, 0, 3, -4, 0, 0},
      {24, false, 0, 3, -3, 0, 0},
      {24, false, 0, 3, 5, 0, 8},
      {24, false, 0, 20, 3, 0, 23},
      {24, false, 0, 20, 4, 0, 23},
      {24, true, 0, 20, 4, 1, 0},
      {24, true, 0, 20, 9, 1, 5},
      {24, true, 0, 20, 28, 1, 0},  // wraps once more into tomorrow's first slots
      {96, true, 0, 95, 1, 1, 0},
      {96, false, 0, 95, 1, 0, 95},
      {24, true, 0, 0, kTiny, 0, 0},
      {24, false, 0, 23, kHuge, 0, 23},
      {24, true, 0, 23, kHuge, 1, static_cast<int>((23 + kHuge) % 24)},
      // tomorrow
      {24, false, 1, 0, -1, 0, 23},
      {24, true, 1, 0, -24, 0, 0},
      {24, true, 1, 0, -25, 0, 0},  // before the start of today: today's first slot
      {24, true, 1, 2, -30, 0, 0},
      {96, true, 1, 0, -96, 0, 0},
      {96, true, 1, 0, -97, 0, 0},
      {24, true, 1, 0, kTiny, 0, 0},
      {24, false, 1, 5, 18, 1, 23},
      {24, false, 1, 5, 19, 1, 23},
      {24, true, 1, 23, kHuge, 1, 23},
      {96, true, 1, 10, 20, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.n << " huomenna " << c.huomenna << " d " << c.d << " s "
                                    << c.s << " o " << c.o);
    TPorssihinnat& model = c.n == 24 ? hourly : quarter;
    model.HuomennaTiedossa = c.huomenna;
    EXPECT_EQ(model.PaivaIndeksi(c.d, c.s, c.o), c.day);
    EXPECT_EQ(model.JaksoIndeksi(c.d, c.s, c.o), c.slot);
  }
}

// Any offset the settings file can hold: the windows never leave the two days, so with distinct
// prices each result can be traced to the cells it read.
TEST_F(StatisticsTest, ExtremeOffsetsReadOnlyCellsOfTheTwoDays) {
  struct Case {
    int offset;
    bool huomenna;
  };
  const Case cases[] = {{INT_MIN, false}, {INT_MIN, true}, {INT_MIN + 5, true}, {-1000, true},
                        {INT_MAX, false}, {INT_MAX, true}, {INT_MAX - 4, true}, {1000, false}};
  for (bool quarterModel : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (quarterModel ? "quarter-hour" : "hourly") << " offset " << c.offset
                                      << " huomenna " << c.huomenna);
      std::unique_ptr<TPorssihinnat> model = MakeModel(quarterModel);
      const int n = model->JaksojaPaivassa;
      for (int s = 0; s < n; ++s) {
        model->Hinta[0][s] = 1000.0 + s;
        model->Hinta[1][s] = 2000.0 + s;
      }
      model->JuoksevaPoikkeama = c.offset;
      model->HuomennaTiedossa = c.huomenna;
      model->Laske();
      for (int d = 0; d < 2; ++d) {
        for (int s = 0; s < n; ++s) {
          const double avg = model->KeskiarvoKayra[d][s];
          const double max = model->MaksimiKayra[d][s];
          if (d == 1 && !c.huomenna) {
            // Tomorrow's cells are no prices while tomorrow is unknown: nothing is computed for them.
            ASSERT_EQ(avg, EiHintaa) << s;
            continue;
          }
          if (c.offset < 0) {
            // Every cell lies before the start of today: today's first slot, repeated.
            ASSERT_EQ(avg, 1000.0) << d << " " << s;
            ASSERT_EQ(max, model->Hinta[d][s]) << d << " " << s;
          } else if (d == 1 || !c.huomenna) {
            // Past the end of the slot's day: that day's last slot, repeated.
            const double last = (d == 0 ? 1000.0 : 2000.0) + n - 1;
            ASSERT_EQ(avg, last) << d << " " << s;
            ASSERT_EQ(max, last) << d << " " << s;
          } else {
            // Today's windows with tomorrow known wrap into tomorrow's row.
            ASSERT_GE(avg, 2000.0) << d << " " << s;
            ASSERT_LE(avg, 2000.0 + n - 1) << d << " " << s;
            ASSERT_GE(max, 2000.0) << d << " " << s;
            ASSERT_LE(max, 2000.0 + n - 1) << d << " " << s;
          }
        }
      }
    }
  }
}

TEST_F(StatisticsTest, OffsetJustBeyondTheSafeRangeRepeatsTodaysFirstSlot) {
  TPorssihinnat model;
  for (int s = 0; s < 24; ++s) {
    model.Hinta[0][s] = s + 1;
    model.Hinta[1][s] = 100.0;
  }
  model.HuomennaTiedossa = true;
  model.JuoksevaPoikkeama = -20;
  model.Laske();
  // Tomorrow's slot 0 looks 25 to 14 hours back: today's slot 0 twice, then slots 1 to 10.
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[1][0], (1 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11) / 12.0);
  EXPECT_EQ(model.MaksimiKayra[1][0], 100.0);
  // With -19 the same window starts exactly at today's first slot.
  model.JuoksevaPoikkeama = -19;
  model.Laske();
  EXPECT_DOUBLE_EQ(model.KeskiarvoKayra[1][0], (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12) / 12.0);
}

// ---- Hourly page parser ----

const std::string kHeading = " P\xf6rssis\xe4hk\xf6 16.12.  snt/kWh";
const std::string kStart = " T\xe4n\xe4\xe4n           Huomenna";
const std::string kLine0 = "00   5,23   12  10,41     00   4,87   12   8,02";
// Eight words in 25 characters; padded with blanks to the length a test needs.
const std::string kShortLine = "01 2,5 13 3,5 01 4,5 13 5,5";
const std::string kLine0Dash = "00   5,23   12  10,41     00    -     12    -";

using HourlyParserTest = PriceTest;

TEST_F(HourlyParserTest, ReadsTheLinesAfterTheStartLine) {
  const std::vector<Cell> line0 = {{0, 0, 5.23}, {0, 12, 10.41}, {1, 0, 4.87}, {1, 12, 8.02}};
  const std::vector<ParseCase> cases = {
      {"example line", {kHeading, kStart, kLine0, ""}, true, true, "16.12.", line0},
      {"dash in word 6 and 8",
       {kHeading, kStart, kLine0Dash},
       true,
       false,
       "16.12.",
       {{0, 0, 5.23}, {0, 12, 10.41}, {1, 0, 0.0}, {1, 12, 0.0}}},
      {"dash in word 8 only",
       {kStart, "00   5,23   12  10,41     00   4,87   12    -"},
       true,
       true,
       "",
       {{0, 0, 5.23}, {0, 12, 10.41}, {1, 0, 4.87}, {1, 12, 0.0}}},
      {"dash in word 6 only",
       {kStart, "00   5,23   12  10,41     00    -     12   8,02"},
       true,
       false,
       "",
       {{0, 0, 5.23}, {0, 12, 10.41}, {1, 0, 0.0}, {1, 12, 8.02}}},
      {"a price line is one by its words, however short",
       {kStart, kShortLine, kLine0},
       true,
       true,
       "",
       {{0, 1, 2.5},
        {0, 13, 3.5},
        {1, 1, 4.5},
        {1, 13, 5.5},
        {0, 0, 5.23},
        {0, 12, 10.41},
        {1, 0, 4.87},
        {1, 12, 8.02}}},
      {"any other line of 36 characters ends the block",
       {kStart, "Hinnat " + std::string(29, '-'), kLine0},
       true,
       true,
       "",
       {}},
      {"any other line of 37 characters is unreadable",
       {kStart, "Hinnat " + std::string(30, '-'), kLine0},
       true,
       true,
       "",
       line0,
       {"Hinnat " + std::string(30, '-')}},
      {"a short footer line ends the block",
       {kStart, kLine0, " Alv 25,5 %", "01   1,00   13   2,00     01   3,00   13   4,00"},
       true,
       true,
       "",
       line0},
      {"lines before the start line are no prices", {kHeading, kLine0}, false, true, "16.12.", {}},
      {"start line before the heading; a later heading only sets the date",
       {kStart, kLine0, " P\xf6rssis\xe4hk\xf6 17.12.                   ",
        "01   1,00   13   2,00     01   3,00   13   4,00"},
       true,
       true,
       "17.12.",
       {{0, 0, 5.23},
        {0, 12, 10.41},
        {1, 0, 4.87},
        {1, 12, 8.02},
        {0, 1, 1.0},
        {0, 13, 2.0},
        {1, 1, 3.0},
        {1, 13, 4.0}}},
      {"a heading with Huomenna does not start the block",
       {" P\xf6rssis\xe4hk\xf6 16.12.  Huomenna", kLine0},
       false,
       true,
       "16.12.",
       {}},
      {"a second Huomenna line is not parsed",
       {kStart, "02   1,00   14   2,00     02   3,00   Huomenna 4,00", kLine0},
       true,
       true,
       "",
       line0},
      {"hour words with a leading zero or none, decimal point or comma",
       {kStart, "07   1,25   19   2,5     7   3.75   19   4,125 "},
       true,
       true,
       "",
       {{0, 7, 1.25}, {0, 19, 2.5}, {1, 7, 3.75}, {1, 19, 4.125}}},
      {"an hour word with letters makes the line unreadable",
       {kStart, "07   1,25   19x  2,5     07   3.75   19   4,125 ", kLine0},
       true,
       true,
       "",
       line0,
       {"07   1,25   19x  2,5     07   3.75   19   4,125 "}},
      {"TAB separates words",
       {kStart, "03\t1,5\t15\t2,5\t\t03\t3,5\t15\t4,5\t\t\t\t\t\t\t\t\t\t\t\t\t\t"},
       true,
       true,
       "",
       {{0, 3, 1.5}, {0, 15, 2.5}, {1, 3, 3.5}, {1, 15, 4.5}}},
      // A day of 25 hours fills its column one line longer than tomorrow's (or the other way).
      {"a line of fewer hours: each side told by where it stands",
       {kStart, "05   3,21                                ", "                          06   4,25",
        "07   1,00   19   2,00                   "},
       true,
       true,
       "",
       {{0, 5, 3.21}, {1, 6, 4.25}, {0, 7, 1.0}, {0, 19, 2.0}}},
      {"negative and zero prices",
       {kStart, "02  -0,52   14   0,00     02  -1,20   14  51,04"},
       true,
       true,
       "",
       {{0, 2, -0.52}, {0, 14, 0.0}, {1, 2, -1.2}, {1, 14, 51.04}}},
      {"empty page", {}, false, true, "", {}},
      {"heading only", {kHeading}, false, true, "16.12.", {}},
      {"start line without prices", {kStart}, true, true, "", {}},
  };
  RunParseCases(cases, false);
}

// An hour word is a whole number 0 to 23: any other number is no hour, and its line is named.
TEST_F(HourlyParserTest, HourWordsOutsideTheDayMakeTheLineUnreadable) {
  const std::vector<std::string> lines = {
      "24   1,00   95   2,00     24   3,00   95   4,00",
      "96   1,00   12   2,00     96   3,00   12   4,00",
      "-1   1,00   12   2,00     -1   3,00   12   4,00",
      "99999999999   1,00   12   2,00  99999999999  3,00   12   4,00",
      "-2147483648   1,00   96   2,00  x  3,00  y  4,00",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    TPorssihinnat model;
    model.Rivit = {kStart, line, kLine0};
    EXPECT_TRUE(model.Tulkitse());
    ExpectOnlyCells(model, {{0, 0, 5.23}, {0, 12, 10.41}, {1, 0, 4.87}, {1, 12, 8.02}});
    EXPECT_EQ(model.UnreadableLines, std::vector<std::string>{line});
  }
}

// Prices of three digits and more, as winter peaks bring them, in every position of the line: each
// price stays with its own hour, whatever the width.
TEST_F(HourlyParserTest, WidePricesStayWithTheirHours) {
  const std::vector<ParseCase> cases = {
      {"three digits today, first hour",
       {kStart, "00 104,20   12   7,76     00   4,02   12   7,90"},
       true,
       true,
       "",
       {{0, 0, 104.2}, {0, 12, 7.76}, {1, 0, 4.02}, {1, 12, 7.9}}},
      {"three digits in every position",
       {kStart, "08 199,99   20 120,50     08 201,00   20 100,00"},
       true,
       true,
       "",
       {{0, 8, 199.99}, {0, 20, 120.5}, {1, 8, 201.0}, {1, 20, 100.0}}},
      {"four digits push the line wider",
       {kStart, "18 1234,56   06   7,76     18 2000,00   06   7,90"},
       true,
       true,
       "",
       {{0, 18, 1234.56}, {0, 6, 7.76}, {1, 18, 2000.0}, {1, 6, 7.9}}},
      {"four digits meet the hour word",
       {kStart, "181234,56   06   7,76     18   4,02   061000,00"},
       true,
       true,
       "",
       {{0, 18, 1234.56}, {0, 6, 7.76}, {1, 18, 4.02}, {1, 6, 1000.0}}},
      {"a price wider than any price is unreadable",
       {kStart, "18 123456,78   06   7,76     18   4,02   06   1,00", kLine0},
       true,
       true,
       "",
       {{0, 0, 5.23}, {0, 12, 10.41}, {1, 0, 4.87}, {1, 12, 8.02}},
       {"18 123456,78   06   7,76     18   4,02   06   1,00"}},
  };
  RunParseCases(cases, false);
}

// ---- Page reading ----

using PageReaderTest = PriceTest;

TEST_F(PageReaderTest, KeepsTheDecodedLinesOfThePreBlock) {
  struct Case {
    const char* name;
    std::string bytes;
    bool result;
    std::vector<std::string> rivit;
  };
  const Case cases[] = {
      {"block of three lines",
       CrLfText({"<html>", "<pre>", "a", "K&auml;yr&auml;", "c", "</pre>", "x"}),
       true,
       {"a", "K\xe4yr\xe4", "c"}},
      {"references decoded",
       CrLfText({"<pre>", "&lt;b&gt; a&nbsp;b &#228;&ouml; &AMP; &eacute;", "</pre>"}),
       true,
       {"<b> a b \xe4\xf6 & &eacute;"}},
      {"text after the opening tag is lost",
       CrLfText({"<body><pre>188 Teksti-TV", "a", "</pre></body>"}),
       true,
       {"a"}},
      {"no closing tag: to the end of the file", CrLfText({"<pre>", "a", "b"}), true, {"a", "b"}},
      {"second opening tag inside the block is dropped",
       CrLfText({"<pre>", "a", "<pre>", "b", "</pre>"}),
       true,
       {"a", "b"}},
      {"capital tag is not recognised", CrLfText({"<PRE>", "a", "</PRE>"}), false, {}},
      {"closing tag first ends the reading", CrLfText({"</pre>", "<pre>", "a"}), false, {}},
      {"no block", CrLfText({"<html>", "a", "</html>"}), false, {}},
      {"empty file", "", false, {}},
      {"empty lines inside the block are kept",
       CrLfText({"<pre>", "", "a", "", "</pre>"}),
       true,
       {"", "a", ""}},
      {"CR alone ends a line", "<pre>\ra\rb\r</pre>\r", true, {"a", "b"}},
      {"LF alone ends a line, as Linux tools write", "<pre>\na\n</pre>\n", true, {"a"}},
      {"LF inside a CR-ended line ends a line", "<pre>\r\na\nb\r\n</pre>\r\n", true, {"a", "b"}},
      {"Ctrl-Z ends the file",
       CrLfText({"<pre>", "a",
                 "b\x1a"
                 "c",
                 "d"}),
       true,
       {"a", "b"}},
      {"a last line without a line end ends a block without its closing tag: the cut went through it",
       "<pre>\r\na\r\nb",
       true,
       {"a"}},
      {"a last line without a line end before the closing tag is whole", "<pre>\r\na\r\n</pre>", true, {"a"}},
      {"a cut right after a line end loses no line", "<pre>\r\na\r\n", true, {"a"}},
      {"binary bytes pass through",
       std::string("<pre>\r\n\x01\xff\x7f", 10) + std::string(1, '\0') + "x\r\n</pre>\r\n",
       true,
       {std::string("\x01\xff\x7f", 3) + std::string(1, '\0') + "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = Path("sivu.html");
    WriteBytes(name, c.bytes);
    TPorssihinnat model;
    model.Rivit = {"old"};
    EXPECT_EQ(model.LueSivu(name), c.result);
    EXPECT_EQ(model.Rivit, c.rivit);
    EXPECT_EQ(model.SivuTiedosto, name);
  }
}

TEST_F(PageReaderTest, MissingFileChangesNothing) {
  TPorssihinnat model;
  model.Rivit = {"old"};
  model.SivuTiedosto = "old.html";
  EXPECT_FALSE(model.LueSivu(Path("missing.html")));
  EXPECT_EQ(model.Rivit, std::vector<std::string>{"old"});
  EXPECT_EQ(model.SivuTiedosto, "old.html");
}

// A folder is no page file, but it is there: it reads as a page that cannot be read, so callers
// can tell it from a missing file.
TEST_F(PageReaderTest, FolderIsAnUnreadablePage) {
  TPorssihinnat model;
  model.Rivit = {"old"};
  model.SivuTiedosto = "old.html";
  EXPECT_FALSE(model.LueSivu(dir_));
  EXPECT_TRUE(model.Rivit.empty());
  EXPECT_EQ(model.SivuTiedosto, dir_);
  EXPECT_EQ(model.PageStatus, TPageStatus::Unreadable);
  EXPECT_EQ(model.PageError, "is a folder");
}

// A name that exists but cannot be read as a file gives no block and no exception; the name is
// taken and the old lines are gone.
TEST_F(PageReaderTest, UnreadableFileGivesNoBlock) {
#ifdef _WIN32
  GTEST_SKIP() << "a named pipe in the file system is a POSIX thing";
#else
  const std::string name = Path("Orvanti.html");
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  TPorssihinnat model;
  model.Rivit = {"old"};
  EXPECT_FALSE(model.LueSivu(name));
  EXPECT_TRUE(model.Rivit.empty());
  EXPECT_EQ(model.SivuTiedosto, name);
#endif
}

// What LueSivu tells about each kind of file, so that callers can say why a page gives no
// prices; a page over the size limit is not read at all.
TEST_F(PageReaderTest, StatusTellsWhatWasFound) {
  const std::string block = CrLfText({"<pre>", "a", "</pre>"});
  struct Case {
    const char* name;
    std::string bytes;  // "<folder>": a folder of that name; "<none>": no file
    bool result;
    TPageStatus status;
    std::size_t rivit;
  };
  const Case cases[] = {
      {"closed block", block, true, TPageStatus::Read, 1},
      {"block cut off before its end", CrLfText({"<pre>", "a", "b"}), true, TPageStatus::Unclosed, 2},
      {"an HTML error page", CrLfText({"<html><body>502 Bad Gateway</body></html>"}), false,
       TPageStatus::NoBlock, 0},
      {"exactly the size limit", block + std::string(kMaxPageBytes - block.size(), 'x'), true,
       TPageStatus::Read, 1},
      {"one byte over the limit", block + std::string(kMaxPageBytes - block.size() + 1, 'x'), false,
       TPageStatus::TooLarge, 0},
      {"no file", "<none>", false, TPageStatus::Missing, 1},
      {"a folder", "<folder>", false, TPageStatus::Unreadable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = Path("sivu.html");
    std::filesystem::remove_all(name);
    if (c.bytes == "<folder>") {
      std::filesystem::create_directory(name);
    } else if (c.bytes != "<none>") {
      WriteBytes(name, c.bytes);
    }
    TPorssihinnat model;
    model.Rivit = {"old"};
    EXPECT_EQ(model.LueSivu(name), c.result);
    EXPECT_EQ(model.PageStatus, c.status);
    EXPECT_EQ(model.Rivit.size(), c.rivit);
  }
}

// The length that tells the end of a block from a line that cannot be read counts decoded
// characters: a reference is one character.
TEST_F(PageReaderTest, LineLengthCountsDecodedCharacters) {
  // 36 characters once decoded, far more in the file.
  std::string shortLine = "Alv&nbsp;25,5&nbsp;%";
  for (int i = 0; i < 26; ++i) shortLine += "&nbsp;";
  const std::string longLine = shortLine + "&#32;";
  const std::string priceLine = "01   2,50   13   3,50     01   4,50   13   5,50";
  const std::vector<Cell> prices = {{0, 1, 2.5}, {0, 13, 3.5}, {1, 1, 4.5}, {1, 13, 5.5}};
  struct Case {
    const char* name;
    std::string line;
    std::vector<Cell> cells;
    std::size_t unreadable;
  };
  const Case cases[] = {
      {"36 decoded characters end the block", shortLine, {}, 0},
      {"37 decoded characters are a line that cannot be read", longLine, prices, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("Orvanti.html"),
               CrLfText({"<pre>", "T&auml;n&auml;&auml;n Huomenna", c.line, priceLine, "</pre>"}));
    TPorssihinnat model;
    ASSERT_TRUE(model.LueSivu(Path("Orvanti.html")));
    ASSERT_EQ(model.Rivit.size(), 3u);
    EXPECT_TRUE(model.Tulkitse());
    ExpectOnlyCells(model, c.cells);
    EXPECT_EQ(model.UnreadableLines.size(), c.unreadable);
  }
}

}  // namespace

// The page files of a base name: the form's reload, the fetch and the batch all read these.
TEST(PageFileNames, OnePageHourlyFourSubPagesQuarterHourly) {
  struct Case {
    std::string baseName;
    int slots;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"Orvanti", 24, {"Orvanti.html"}},
      {"Orvanti", 96, {"Orvanti1.html", "Orvanti2.html", "Orvanti3.html", "Orvanti4.html"}},
      {"dir/my prices", 24, {"dir/my prices.html"}},
      {"x", 48, {"x1.html", "x2.html"}},
      {"", 96, {"1.html", "2.html", "3.html", "4.html"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseName + ", " + std::to_string(c.slots));
    EXPECT_EQ(PageFileNames(c.baseName, c.slots), c.names);
  }
  TPorssihinnatQ quarter;
  quarter.PerusNimi = "Muu";
  EXPECT_EQ(quarter.PageFiles(), PageFileNames("Muu", 96));
  TPorssihinnat hourly;
  EXPECT_EQ(hourly.PageFiles(), std::vector<std::string>{"Orvanti.html"});
}
