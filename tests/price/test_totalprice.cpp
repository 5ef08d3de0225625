// The transfer fee and the total of single slots at the boundaries of the time rules: the night
// from YoAlkaa to YoLoppuu across midnight, the seasonal tariff's months, weekdays and hours.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "OrvantiCheapest.h"
#include "OrvantiTotalPrice.h"
#include "PriceTestSupport.h"
#include "TestContract.h"

namespace {

struct FeeCase {
  const char* name;
  int nightFrom, nightTo;  // -1: no night fee
  bool seasonal;
  int year, month, day, hour, minute;
  double fee;
};

TEST(TotalPriceTest, TransferFeeAtTheBoundaries) {
  const FeeCase cases[] = {
      {"plain transfer at any hour", -1, -1, false, 2027, 1, 9, 23, 0, 3.1},
      {"last day quarter before the night", 22, 7, false, 2026, 12, 17, 21, 45, 3.1},
      {"night starts at 22.00", 22, 7, false, 2026, 12, 17, 22, 0, 1.9},
      {"night across midnight", 22, 7, false, 2026, 12, 18, 0, 0, 1.9},
      {"last night quarter", 22, 7, false, 2026, 12, 18, 6, 45, 1.9},
      {"day again at 07.00", 22, 7, false, 2026, 12, 18, 7, 0, 3.1},
      {"seasonal: winter weekday 07.00", -1, -1, true, 2026, 12, 17, 7, 0, 5.0},
      {"seasonal: winter weekday 06.45", -1, -1, true, 2026, 12, 17, 6, 45, 3.1},
      {"seasonal: winter weekday 21.45", -1, -1, true, 2026, 12, 17, 21, 45, 5.0},
      {"seasonal: winter weekday 22.00", -1, -1, true, 2026, 12, 17, 22, 0, 3.1},
      {"seasonal: a Saturday in January", -1, -1, true, 2027, 1, 9, 12, 0, 5.0},
      {"seasonal: a Sunday in January", -1, -1, true, 2027, 1, 10, 12, 0, 3.1},
      {"seasonal: 31 March", -1, -1, true, 2027, 3, 31, 12, 0, 5.0},
      {"seasonal: 1 April", -1, -1, true, 2027, 4, 1, 12, 0, 3.1},
      {"seasonal: 31 October (a Saturday)", -1, -1, true, 2026, 10, 31, 12, 0, 3.1},
      {"seasonal: 2 November (a Monday)", -1, -1, true, 2026, 11, 2, 12, 0, 5.0},
      {"seasonal and night: winter day", 22, 7, true, 2026, 12, 17, 12, 0, 5.0},
      {"seasonal and night: winter night", 22, 7, true, 2026, 12, 17, 23, 0, 1.9},
      {"seasonal and night: summer day", 22, 7, true, 2027, 6, 15, 12, 0, 3.1},
      {"a night within the day: its first quarter", 0, 6, false, 2026, 12, 18, 0, 0, 1.9},
      {"a night within the day: its last quarter", 0, 6, false, 2026, 12, 18, 5, 45, 1.9},
      {"a night within the day: day at its end", 0, 6, false, 2026, 12, 18, 6, 0, 3.1},
      {"a night within the day: the evening is day", 0, 6, false, 2026, 12, 18, 23, 45, 3.1},
  };
  for (const FeeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TDateTime start = EncodeDateTime(c.year, c.month, c.day, c.hour, c.minute);
    EXPECT_DOUBLE_EQ(c.fee, TransferFee(TestContract(c.nightFrom, c.nightTo, c.seasonal), start));
  }
}

// Every slot of today (31 March, the season's last day) and tomorrow (1 April) of a quarter-hour
// model, each at its start as the model tells it (with the model's dates known and without): the
// seasonal fee ends with today, the night fee runs on.
TEST(TotalPriceTest, TomorrowAcrossTheSeasonBoundary) {
  const TTotalPriceSettings s = TestContract(22, 7, true);
  const TDateTime today = EncodeDateTime(2027, 3, 31);  // the last day of the season
  for (const TDateTime firstDay : {today, 0.0}) {
    std::unique_ptr<TPorssihinnat> model = MakeModel(true);
    model->FirstDay = firstDay;
    for (int slot = 0; slot < 2 * 96; ++slot) {
      const int d = slot / 96;
      const int hour = (slot % 96) / 4;
      double expected = 3.1;
      if (d == 0 && hour >= 7 && hour < 22) expected = 5.0;
      if (hour >= 22 || hour < 7) expected = 1.9;
      SCOPED_TRACE(testing::Message()
                   << "dates " << (firstDay != 0.0 ? "known" : "unknown") << ", slot " << slot);
      EXPECT_DOUBLE_EQ(expected, TransferFee(s, SlotStart(*model, today, d, slot % 96)));
    }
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
  const TTotalPriceParts parts = TotalPriceParts(TestContract(), 7.3, EncodeDateTime(2026, 12, 17, 12, 0));
  EXPECT_DOUBLE_EQ(7.3, parts.Spot);
  EXPECT_DOUBLE_EQ(0.5, parts.Marginaali);
  EXPECT_DOUBLE_EQ(3.1, parts.Siirto);
  EXPECT_DOUBLE_EQ(2.8, parts.Vero);
  EXPECT_NEAR(13.7, parts.Total(), 1e-9);
  // No key set: the total is the exchange price, negative ones too.
  EXPECT_DOUBLE_EQ(-1.25, TotalPriceParts(TTotalPriceSettings(), -1.25, 45000.5).Total());
}

// The cheapest window searched on the totals of a model of hourly prices of Thursday 17 December
// 2026 and Friday, the clock at 12.00: every exchange price 10.0 but a cheap afternoon today (14-17)
// and a cheap night (tomorrow 00-03). Night transfer is 1.2 c/kWh cheaper than day transfer.
TEST(TotalPriceTest, CheapestWindowOnTheTotals) {
  struct Case {
    const char* name;
    bool night;
    double afternoon, nightPrice;
    bool totals;
    int startDay, startSlot;
    double mean;
  };
  const Case cases[] = {
      {"exchange prices: the afternoon", true, 4.0, 4.5, false, 0, 14, 4.0},
      {"night transfer moves it into the night", true, 4.0, 4.5, true, 1, 0, 9.7},
      {"without night transfer it stays", false, 4.0, 4.5, true, 0, 14, 10.4},
      {"the night fee does not make up a larger gap", true, 4.0, 5.5, true, 0, 14, 10.4},
  };
  const TDateTime today = EncodeDateTime(2026, 12, 17);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPorssihinnat model;
    for (int slot = 0; slot < 24; ++slot) model.Hinta[0][slot] = model.Hinta[1][slot] = 10.0;
    for (int slot = 14; slot < 17; ++slot) model.Hinta[0][slot] = c.afternoon;
    for (int slot = 0; slot < 3; ++slot) model.Hinta[1][slot] = c.nightPrice;
    model.HuomennaTiedossa = true;
    model.Laske();
    TPorssihinnat shown;
    MakeTotalPriceModel(model, c.night ? TestContract() : TestContract(-1, -1), today, shown);
    const TCheapestWindow w = FindCheapestWindow(c.totals ? shown : model, 48, true, 180);
    ASSERT_EQ(static_cast<int>(w.Status), static_cast<int>(TCheapestStatus::Found));
    EXPECT_EQ(w.StartDay, c.startDay);
    EXPECT_EQ(w.StartSlot, c.startSlot);
    EXPECT_NEAR(w.Mean, c.mean, 1e-9);
  }
}

// The totals model of quarter-hour prices: each priced cell its slot's total, a cell without a price
// left as it was, tomorrow's unknown cells too, and the statistics run on the totals.
TEST(TotalPriceTest, TotalsModelKeepsCellsWithoutPrice) {
  std::unique_ptr<TPorssihinnat> model = MakeModel(true);
  for (int slot = 0; slot < 96; ++slot) {
    model->Hinta[0][slot] = 1.0;
    model->Hinta[1][slot] = 0.0;  // unpublished
  }
  model->Hinta[0][5] = EiHintaa;
  model->HuomennaTiedossa = false;
  model->Laske();
  TPorssihinnat shown;
  MakeTotalPriceModel(*model, TestContract(), EncodeDateTime(2026, 12, 17), shown);
  EXPECT_EQ(shown.JaksojaPaivassa, 96);
  EXPECT_EQ(shown.Hinta[0][5], EiHintaa);
  EXPECT_EQ(shown.Hinta[1][40], 0.0);
  EXPECT_FALSE(shown.HasPricesTomorrow());
  EXPECT_NEAR(shown.Hinta[0][27], 6.2, 1e-9);  // 06.45, night
  EXPECT_NEAR(shown.Hinta[0][28], 7.4, 1e-9);  // 07.00, day
  EXPECT_NEAR(shown.Hinta[0][88], 6.2, 1e-9);  // 22.00, night
  EXPECT_NEAR(shown.Maksimi, 7.4, 1e-9);
  EXPECT_NEAR(shown.Minimi, 6.2, 1e-9);
  const double day = 661.0 / 95;  // 35 night quarters of 6.2 (22-07 but 01.15, without a price), 60 of 7.4
  EXPECT_NEAR(shown.PaivanKeskiarvo[0], day, 1e-9);
  // The exchange model is untouched.
  EXPECT_EQ(model->Hinta[0][28], 1.0);
}

using TotalPriceSettingsTest = PriceTest;

// The section as the file holds it: what each key reads as and which lines the reading writes on
// standard error; the file is never written by the reading.
TEST_F(TotalPriceSettingsTest, ReadFromTheFileWithoutWritingIt) {
  struct Case {
    const char* name;
    std::string section;
    TTotalPriceSettings want;
    std::vector<std::string> warned;  // the keys named on standard error
  };
  TTotalPriceSettings full;
  full.Marginaali = 0.49;
  full.Vero = 2.82752;
  full.Siirto = 3.1;
  full.SiirtoYo = 1.9;
  full.YoAlkaa = 22;
  full.YoLoppuu = 7;
  full.SiirtoTalvi = -0.25;
  full.Naytetaan = true;
  TTotalPriceSettings margin;
  margin.Marginaali = 0.5;
  TTotalPriceSettings afterBad = margin;
  afterBad.YoLoppuu = 6;
  const Case cases[] = {
      {"no section", "", TTotalPriceSettings(), {}},
      {"every key",
       "[Kokonaishinta]\nMarginaali=0.49\nVero= 2.82752\nSiirto=3.1\nSiirtoYo=1.9\nYoAlkaa=22\n"
       "YoLoppuu=7\nSiirtoTalvi=-.25\nNaytetaan=1\n",
       full,
       {}},
      {"empty values are keys not set", "[Kokonaishinta]\nMarginaali=0.5\nVero=\nYoAlkaa=\n", margin, {}},
      {"not numbers",
       "[Kokonaishinta]\nMarginaali=0.5\nVero=2,8\nSiirto=3.1 c\nSiirtoYo=1..9\nYoAlkaa=22.5\n"
       "YoLoppuu=6\nSiirtoTalvi=x\nNaytetaan=2\n",
       afterBad,
       {"Vero", "Siirto", "SiirtoYo", "YoAlkaa", "SiirtoTalvi", "Naytetaan"}},
      {"an hour outside the day", "[Kokonaishinta]\nMarginaali=0.5\nYoAlkaa=24\n", margin, {"YoAlkaa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = "[Orvanti]\nVaakapalkkeja=4\n" + c.section;
    WriteBytes(IniFileName, bytes);
    std::ostringstream err;
    const TTotalPriceSettings t = ReadTotalPriceSettings(std::string(), err);
    EXPECT_EQ(t.Marginaali, c.want.Marginaali);
    EXPECT_EQ(t.Vero, c.want.Vero);
    EXPECT_EQ(t.Siirto, c.want.Siirto);
    EXPECT_EQ(t.SiirtoYo, c.want.SiirtoYo);
    EXPECT_EQ(t.YoAlkaa, c.want.YoAlkaa);
    EXPECT_EQ(t.YoLoppuu, c.want.YoLoppuu);
    EXPECT_EQ(t.SiirtoTalvi, c.want.SiirtoTalvi);
    EXPECT_EQ(t.Naytetaan, c.want.Naytetaan);
    std::istringstream lines(err.str());
    std::vector<std::string> named;
    for (std::string line; std::getline(lines, line);) {
      const std::size_t end = line.find('=');
      ASSERT_NE(end, std::string::npos) << line;
      named.push_back(line.substr(line.rfind(' ', end) + 1, end - line.rfind(' ', end) - 1));
    }
    EXPECT_EQ(named, c.warned);
    // The whole start-up read leaves the section as it is; the file is the same bytes when the
    // window's nine keys are all there.
    const std::string complete =
        "[Orvanti]\nVaakapalkkeja=4\nRajaH=20\nRajaM=12\nRajaL=5\n[Hinnat]\nHakukomento=x\n"
        "HakukomentoQ=y\nHakuaika=14\nVartti=1\n[Laskenta]\nStaticDate=0\nJuoksevaPoikkeama=0\n" +
        c.section;
    WriteBytes(IniFileName, complete);
    std::ostringstream quiet;
    EXPECT_TRUE(ReadSettings(std::string(), quiet).Kokonaishinta == t);
    EXPECT_EQ(ReadBytes(IniFileName), complete);
  }
}

// What the dialog and the file write reads back as the same value.
TEST_F(TotalPriceSettingsTest, EachKeyIsWrittenAndReadBack) {
  TOrvantiSettings s;
  s.Kokonaishinta.Marginaali = 0.49;
  s.Kokonaishinta.Vero = 2.82752;
  s.Kokonaishinta.Siirto = 3;
  s.Kokonaishinta.SiirtoYo = -1.5;
  s.Kokonaishinta.YoAlkaa = 0;
  s.Kokonaishinta.YoLoppuu = -1;
  s.Kokonaishinta.SiirtoTalvi = 5.25;
  s.Kokonaishinta.Naytetaan = true;
  for (TSettingKey key : kTotalPriceKeys) WriteSetting(s, key);
  const std::string text = ReadBytes(IniFileName);
  EXPECT_NE(text.find("[Kokonaishinta]"), std::string::npos);
  EXPECT_NE(text.find("Siirto=3\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Vero=2.82752\r\n"), std::string::npos) << text;
  std::ostringstream err;
  EXPECT_TRUE(ReadTotalPriceSettings(std::string(), err) == s.Kokonaishinta);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
