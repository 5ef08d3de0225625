// Whole page files through the reader and the parsers: the fixture pages against the prices they
// were written from, and hostile files that must still give a defined result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "PriceTestSupport.h"

namespace {

const std::string kFixtures = ORVANTI_FIXTURES;

// What expected.txt says about one model's view of a fixture folder; make_fixtures.py writes it
// from the same numbers it writes into the pages.
struct Expected {
  std::string paivays;
  bool huomenna = false;
  std::vector<Cell> cells;
};

Expected ReadExpected(const std::string& folder, const std::string& model) {
  Expected e;
  std::ifstream in(kFixtures + "/" + folder + "/expected.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "date") {
      words >> e.paivays;
    } else if (kind == "known") {
      std::string name;
      int known = 0;
      words >> name >> known;
      if (name == model) e.huomenna = known != 0;
    } else if (kind == "price") {
      std::string name;
      Cell c{};
      long cents = 0;
      words >> name >> c.day >> c.slot >> cents;
      c.price = cents / 100.0;
      if (name == model) e.cells.push_back(c);
    }
  }
  return e;
}

using FixturePageTest = PriceTest;

TEST_F(FixturePageTest, HourlyPageGivesItsPrices) {
  for (const char* folder : {"both", "today-only", "negative", "spikes"}) {
    SCOPED_TRACE(folder);
    const Expected e = ReadExpected(folder, "hourly");
    ASSERT_EQ(e.cells.size(), 48u);
    TPorssihinnat model;
    ASSERT_TRUE(model.LueSivu(kFixtures + "/" + folder + "/Orvanti.html"));
    EXPECT_TRUE(model.Tulkitse());
    EXPECT_EQ(model.Paivays, e.paivays);
    EXPECT_EQ(model.HuomennaTiedossa, e.huomenna);
    ExpectOnlyCells(model, e.cells);
  }
}

TEST_F(FixturePageTest, QuarterHourSubPagesGiveTheirPrices) {
  for (const char* folder : {"both", "today-only", "negative", "spikes"}) {
    SCOPED_TRACE(folder);
    const Expected e = ReadExpected(folder, "quarter");
    ASSERT_EQ(e.cells.size(), 192u);
    TPorssihinnatQ model;
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(model.LueSivu(kFixtures + "/" + folder + "/Orvanti" + std::to_string(n) + ".html"));
      EXPECT_TRUE(model.Tulkitse());
    }
    EXPECT_EQ(model.Paivays, e.paivays);
    EXPECT_EQ(model.HuomennaTiedossa, e.huomenna);
    ExpectOnlyCells(model, e.cells);
  }
}

// The whole reload, as the window runs it, and the statistics of the fixture prices.
TEST_F(FixturePageTest, ReloadComputesExtremesAndDayAverages) {
  for (const char* folder : {"both", "today-only", "negative", "spikes"}) {
    for (bool quarter : {false, true}) {
      SCOPED_TRACE(std::string(folder) + (quarter ? ", quarter-hour" : ", hourly"));
      const Expected e = ReadExpected(folder, quarter ? "quarter" : "hourly");
      std::unique_ptr<TPorssihinnat> model = MakeModel(quarter);
      model->PerusNimi = kFixtures + "/" + folder + "/Orvanti";
      const TPagesRead read = model->ReadPages();
      ASSERT_TRUE(read.Parsed);
      EXPECT_EQ(model->HuomennaTiedossa, e.huomenna);
      EXPECT_EQ(model->Paivays, e.paivays);
      model->Laske();

      // Tomorrow's cells of a page that does not know them yet ("-") are no prices.
      double top = 0.0;
      double bottom = 9999.0;
      double sum[2] = {0.0, 0.0};
      for (const Cell& c : e.cells) {
        if (c.day == 1 && !e.huomenna) continue;
        top = std::max(top, c.price);
        bottom = std::min(bottom, c.price);
        sum[c.day] += c.price;
      }
      EXPECT_NEAR(model->Maksimi, top, 1e-9);
      EXPECT_NEAR(model->Minimi, bottom, 1e-9);
      for (int d = 0; d < (e.huomenna ? 2 : 1); ++d) {
        EXPECT_NEAR(model->PaivanKeskiarvo[d], sum[d] / model->JaksojaPaivassa, 1e-9) << d;
        for (int s = 0; s < model->JaksojaPaivassa; ++s) {
          // Every slot has a price, so every window average lies between the extremes.
          EXPECT_GE(model->KeskiarvoKayra[d][s], bottom - 1e-9) << d << " " << s;
          EXPECT_LE(model->KeskiarvoKayra[d][s], top + 1e-9) << d << " " << s;
          EXPECT_GE(model->MaksimiKayra[d][s], model->Hinta[d][s]) << d << " " << s;
        }
      }
      if (!e.huomenna) {
        EXPECT_EQ(model->PaivanKeskiarvo[1], EiHintaa);
      }
    }
  }
}

// ---- Hostile page files ----

// Bytes that are neither blanks, digits, signs, separators nor line or file ends.
std::string BinaryJunk() {
  std::string junk;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (b == 9 || b == 10 || b == 13 || b == 26 || b == 32 || (b >= '0' && b <= '9') || c == '-' ||
        c == '+' || c == ',' || c == '.' || c == '&' || c == '$') {
      continue;
    }
    junk += c;
  }
  return junk;
}

// Hourly page with 10 000 price lines, line i naming hours i and i + 12 of both days: hour h costs h
// today and h + 0.5 tomorrow.
std::vector<std::string> TenThousandHourlyLines() {
  std::vector<std::string> lines = {"<pre>", " Huomenna"};
  char line[96];
  for (int i = 0; i < 10000; ++i) {
    const int b = i + 12;
    std::snprintf(line, sizeof line, "%02d %6d,00 %02d %6d,00     %02d %6d,50 %02d %6d,50", i, i, b, b, i, i,
                  b, b);
    lines.push_back(line);
  }
  return lines;
}

// Quarter-hour sub-page with one hour line and 9999 continuation lines; line i prices all four
// columns at i mod 100.
std::vector<std::string> TenThousandQuarterLines() {
  std::vector<std::string> lines = {"<pre>", " Hinnat klo 00-23"};
  lines.push_back("00   0,00 01   0,00 02   0,00 03   0,00");
  char line[64];
  for (int i = 1; i < 10000; ++i) {
    std::snprintf(line, sizeof line, "    %2d,00     %2d,00     %2d,00     %2d,00", i % 100, i % 100, i % 100,
                  i % 100);
    lines.push_back(line);
  }
  return lines;
}

// The first twelve lines name hours 0 to 23; every later one names an hour past 23 or one named
// before, and is named.
std::vector<Cell> TenThousandHourlyCells() {
  std::vector<Cell> cells;
  for (int s = 0; s < 24; ++s) {
    cells.push_back({0, s, static_cast<double>(s)});
    cells.push_back({1, s, s + 0.5});
  }
  return cells;
}

// The hour line and the three quarters under it give hours 0 to 3; the lines past an hour's fourth
// quarter are named.
std::vector<Cell> TenThousandQuarterCells() {
  std::vector<Cell> cells;
  for (int hour = 0; hour < 4; ++hour)
    for (int q = 0; q < 4; ++q) cells.push_back({0, 4 * hour + q, static_cast<double>(q)});
  return cells;
}

TEST_F(FixturePageTest, HostileFilesGiveADefinedResult) {
  // Lines of almost a megabyte: the whole page stays just under the page size limit.
  const std::string megabyteOfLetters(kMaxPageBytes - 64, 'x');
  const std::string megabyteOfBlanks(kMaxPageBytes - 64, ' ');
  const std::string junk = BinaryJunk();
  struct Case {
    const char* name;
    bool quarter;
    std::string bytes;
    bool read;
    bool parsed;
    bool huomenna;
    std::vector<Cell> cells;
    std::size_t unreadable;
  };
  const std::vector<Case> cases = {
      // A line of a single word is no price line.
      {"hourly, 1 MB line of letters",
       false,
       CrLfText({"<pre>", " Huomenna", megabyteOfLetters, "</pre>"}),
       true,
       true,
       true,
       {},
       1},
      {"quarter-hour, 1 MB line of letters",
       true,
       CrLfText({"<pre>", " klo ", megabyteOfLetters, "</pre>"}),
       true,
       true,
       true,
       {},
       1},
      // Blanks only: an empty row, which ends the block.
      {"hourly, 1 MB line of blanks",
       false,
       CrLfText({"<pre>", " Huomenna", megabyteOfBlanks}),
       true,
       true,
       true,
       {},
       0},
      {"quarter-hour, 1 MB line of blanks",
       true,
       CrLfText({"<pre>", " klo ", megabyteOfBlanks}),
       true,
       true,
       true,
       {},
       0},
      {"1 MB line before the block",
       false,
       CrLfText({megabyteOfLetters + "<pre>", " Huomenna", "</pre>"}),
       true,
       true,
       true,
       {},
       0},
      {"hourly, binary bytes",
       false,
       CrLfText({"<pre>", junk, " Huomenna", junk, "</pre>"}),
       true,
       true,
       true,
       {},
       1},
      {"quarter-hour, binary bytes",
       true,
       CrLfText({"<pre>", junk, " klo ", junk, "</pre>"}),
       true,
       true,
       true,
       {},
       1},
      {"binary file without a block", false, junk + junk, false, false, true, {}, 0},
      {"missing closing tag",
       false,
       CrLfText({"<html><body>", "<pre>", " Huomenna", "00   5,23   12  10,41     00   4,87   12   8,02"}),
       true,
       true,
       true,
       {{0, 0, 5.23}, {0, 12, 10.41}, {1, 0, 4.87}, {1, 12, 8.02}},
       0},
      {"hourly slots 96, -1 and 99999999999",
       false,
       CrLfText({"<pre>", " Huomenna", "96   1,00   -1   2,00     96   3,00   -1   4,00",
                 "99999999999  1,00  5   2,00  99999999999 3,00 5   4,00", "</pre>"}),
       true,
       true,
       true,
       {},
       2},
      {"quarter-hour hours 24, -1 and 99999999999",
       true,
       CrLfText({"<pre>", " klo ", "24   1,00 -1   2,00 99   3,00 05   4,00", "</pre>"}),
       true,
       true,
       true,
       {},
       1},
      {"hourly, 10 000 price lines", false, CrLfText(TenThousandHourlyLines()), true, true, true,
       TenThousandHourlyCells(), 10000 - 12},
      {"quarter-hour, 10 000 price lines", true, CrLfText(TenThousandQuarterLines()), true, true, true,
       TenThousandQuarterCells(), 9999 - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = Path("Orvanti.html");
    WriteBytes(name, c.bytes);
    std::unique_ptr<TPorssihinnat> model = MakeModel(c.quarter);
    ASSERT_EQ(model->LueSivu(name), c.read);
    EXPECT_EQ(model->Tulkitse(), c.parsed);
    EXPECT_EQ(model->HuomennaTiedossa, c.huomenna);
    ExpectOnlyCells(*model, c.cells);
    EXPECT_EQ(model->UnreadableLines.size(), c.unreadable);
    // A write past the end of a row would land in the fields that follow the tables.
    EXPECT_EQ(model->Maksimi, 1.0);
    EXPECT_EQ(model->Minimi, 0.0);
    EXPECT_EQ(model->JuoksevaPoikkeama, 0);
  }
}

}  // namespace

// ---- Page sets that real mornings produce ----

// The quarter-hour sub-pages of a set taken from the fixture folders: "both" is a fetch of 16.12.
// (today's and tomorrow's prices), "today-only" one of 15.12. before tomorrow was published. A
// sub-page that was not refreshed keeps the older day's file; one that failed is missing.
class PageSetTest : public PriceTest {
 protected:
  // pages[i] is the folder of sub-page i + 1, or "" for none.
  void WritePages(const std::vector<std::string>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (pages[i].empty()) continue;
      const std::string name = "Orvanti" + std::to_string(i + 1) + ".html";
      WriteBytes(Path(name), ReadBytes(kFixtures + "/" + pages[i] + "/" + name));
    }
  }
};

TEST_F(PageSetTest, OnlyPricesOfTheNewestPageDateAreTaken) {
  struct Case {
    const char* name;
    std::vector<std::string> pages;
    const char* paivays;
    bool huomenna;
    std::vector<int> stale;       // sub-pages left out
    const char* todayFrom;        // the folder whose today's prices the model holds, "" for none
    std::vector<int> todayHours;  // the hours of today that have prices
  };
  const std::vector<int> allDay = {0, 23};
  const std::vector<int> morning = {0, 11};
  const Case cases[] = {
      {"a whole fetch", {"both", "both", "both", "both"}, "16.12.", true, {}, "both", allDay},
      {"tomorrow not published",
       {"today-only", "today-only", "today-only", "today-only"},
       "15.12.",
       false,
       {},
       "today-only",
       allDay},
      // Today's sub-pages failed to refresh: the day before's prices must not pass for today's.
      {"1 and 2 of the day before",
       {"today-only", "today-only", "both", "both"},
       "16.12.",
       true,
       {1, 2},
       "",
       {}},
      {"3 and 4 of the day before",
       {"both", "both", "today-only", "today-only"},
       "16.12.",
       false,
       {3, 4},
       "both",
       allDay},
      {"3 and 4 missing", {"both", "both", "", ""}, "16.12.", false, {}, "both", allDay},
      {"sub-page 2 missing", {"both", "", "both", "both"}, "16.12.", true, {}, "both", morning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int n = 1; n <= 4; ++n) std::remove(Path("Orvanti" + std::to_string(n) + ".html").c_str());
    WritePages(c.pages);
    TPorssihinnatQ model;
    model.PerusNimi = Path("Orvanti");
    const TPagesRead read = model.ReadPages();
    ASSERT_TRUE(read.Parsed);
    model.Laske();

    EXPECT_EQ(model.Paivays, c.paivays);
    EXPECT_EQ(model.HuomennaTiedossa, c.huomenna);
    std::vector<std::string> stale;
    for (int n : c.stale) stale.push_back(Path("Orvanti" + std::to_string(n) + ".html"));
    EXPECT_EQ(read.StaleNames(), stale);
    EXPECT_EQ(model.StalePages, !stale.empty());

    // Today's prices are exactly those of one fetch, in the hours that fetch's pages gave.
    const Expected e = ReadExpected(*c.todayFrom ? c.todayFrom : "both", "quarter");
    double sum = 0.0;
    int count = 0;
    for (const Cell& cell : e.cells) {
      if (cell.day != 0) continue;
      const bool given = *c.todayFrom && !c.todayHours.empty() && cell.slot / 4 >= c.todayHours[0] &&
                         cell.slot / 4 <= c.todayHours[1];
      EXPECT_EQ(model.HasPrice(0, cell.slot), given) << cell.slot;
      if (!given) continue;
      EXPECT_NEAR(model.Hinta[0][cell.slot], cell.price, 1e-9) << cell.slot;
      sum += cell.price;
      ++count;
    }
    // The day's average is the mean of the prices it has; none without any.
    if (count > 0)
      EXPECT_NEAR(model.PaivanKeskiarvo[0], sum / count, 1e-9);
    else
      EXPECT_EQ(model.PaivanKeskiarvo[0], EiHintaa);
    // No running value is anything but a price of the two days.
    for (int d = 0; d < 2; ++d) {
      for (int s = 0; s < 96; ++s) {
        if (!model.HasPrice(d, s)) continue;
        EXPECT_GE(model.KeskiarvoKayra[d][s], model.Minimi - 1e-9) << d << " " << s;
        EXPECT_LE(model.KeskiarvoKayra[d][s], model.Maksimi + 1e-9) << d << " " << s;
        EXPECT_LE(model.MaksimiKayra[d][s], model.Maksimi) << d << " " << s;
      }
    }
  }
}

// ---- The days the clocks change ----

// The clock hours of a day of 23, 24 or 25 hours in the order of time.
std::vector<int> ClockHours(int hours) {
  std::vector<int> list;
  for (int h = 0; h < 24; ++h) {
    if (hours == 23 && h == 3) continue;
    list.push_back(h);
    if (hours == 25 && h == 3) list.push_back(h);
  }
  return list;
}

// The pages list a day's clock hours in order: hour 03 twice on the day summer time ends, not at all
// on the day it begins. Each day gets its real slots, in the order of time, and each slot knows when
// it begins; the sample pages of an ordinary day keep 24 hours.
TEST_F(FixturePageTest, DaysOfTheClockChangesHaveTheirRealSlots) {
  struct Case {
    const char* folder;
    TDateTime now;  // on the pages' day
    int todayHours;
    int tomorrowHours;
  };
  const Case cases[] = {
      {"autumn", EncodeDateTime(2026, 10, 25, 12), 25, 24},
      {"spring", EncodeDateTime(2027, 3, 28, 12), 23, 24},
      {"autumn-eve", EncodeDateTime(2026, 10, 24, 12), 24, 25},
      {"both", EncodeDateTime(2025, 12, 16, 12), 24, 24},
  };
  for (const Case& c : cases) {
    for (bool quarter : {false, true}) {
      SCOPED_TRACE(std::string(c.folder) + (quarter ? ", quarter-hour" : ", hourly"));
      std::unique_ptr<TPorssihinnat> model = MakeModel(quarter);
      model->PerusNimi = kFixtures + "/" + c.folder + "/Orvanti";
      const TPagesRead read = model->ReadPages(c.now);
      ASSERT_TRUE(read.Parsed);
      EXPECT_TRUE(read.HourNotOnDay.empty());
      for (const TPageRead& page : read.Pages) EXPECT_TRUE(page.UnreadableLines.empty()) << page.Name;
      EXPECT_EQ(model->FirstDay, std::floor(c.now));
      const int k = quarter ? 4 : 1;
      ASSERT_EQ(model->SlotsOfDay(0), c.todayHours * k);
      ASSERT_EQ(model->SlotsOfDay(1), c.tomorrowHours * k);
      ExpectOnlyCells(*model, ReadExpected(c.folder, quarter ? "quarter" : "hourly").cells);

      for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d == 0 ? "today" : "tomorrow");
        const std::vector<int> hours = ClockHours(d == 0 ? c.todayHours : c.tomorrowHours);
        const TUtcSeconds midnight = FinnishDayStartUtc(model->FirstDay + d);
        bool secondSeen = false;
        for (int s = 0; s < model->SlotsOfDay(d); ++s) {
          const TSlotTime time = model->SlotTime(d, s);
          ASSERT_EQ(time.Hour, hours[s / k]) << s;
          EXPECT_EQ(time.Minute, (s % k) * 60 / k) << s;
          EXPECT_EQ(time.Utc, midnight + s * 3600LL / k) << s;
          EXPECT_EQ(time.Repeated, hours.size() == 25 && time.Hour == 3) << s;
          // The first pass of the repeated hour is summer time, the second winter time.
          if (time.Repeated && s % k == 0 && time.Minute == 0) secondSeen = secondSeen || time.SecondPass;
          EXPECT_EQ(time.SecondPass, time.Repeated && s >= 4 * k) << s;
          EXPECT_EQ(model->SlotFromTodayAt(time.Utc), (d == 0 ? 0 : model->SlotsOfDay(0)) + s) << s;
        }
        EXPECT_EQ(secondSeen, hours.size() == 25);
        // The slot after the last is the next day's midnight.
        const TSlotTime end = model->SlotTime(d, model->SlotsOfDay(d));
        EXPECT_EQ(end.Hour, 0);
        EXPECT_EQ(end.Day, model->FirstDay + d + 1);
      }
    }
  }
}

// A page that does not fit its day: hour 03 on the day it does not exist gives no price and is
// told; a page of 24 hours on the day of 25 gives the second pass of 03 no price, not a copy; hour
// 03 twice on an ordinary day is told.
TEST_F(PageSetTest, HoursThatTheDayDoesNotHaveGiveNoPrice) {
  struct Case {
    const char* name;
    const char* folder;
    const char* date;  // the pages' date instead of their own; "" keeps it
    TDateTime now;
    std::string from;  // in Orvanti1.html, replaced by to; "" for none
    std::string to;
    bool told;
    std::vector<int> missing;  // slots of today without a price
  };
  const Case cases[] = {
      {"hour 03 on the spring day",
       "spring",
       "",
       EncodeDateTime(2027, 3, 28, 12),
       "04   1,60",
       "03   1,60",
       true,
       {12, 13, 14, 15}},
      {"a page of 24 hours on the autumn day",
       "both",
       "25.10.",
       EncodeDateTime(2026, 10, 25, 12),
       "",
       "",
       false,
       {16, 17, 18, 19}},
      {"hour 03 twice on an ordinary day",
       "both",
       "",
       EncodeDateTime(2025, 12, 16, 12),
       "04   2,67",
       "03   2,67",
       true,
       {16, 17, 18, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "Orvanti" + std::to_string(n) + ".html";
      std::string bytes = ReadBytes(kFixtures + "/" + c.folder + "/" + name);
      if (*c.date) {
        for (std::size_t at = bytes.find("16.12."); at != std::string::npos; at = bytes.find("16.12.", at))
          bytes.replace(at, 6, c.date);
      }
      if (n == 1 && !c.from.empty()) {
        const std::size_t at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, c.from.size(), c.to);
      }
      WriteBytes(Path(name), bytes);
    }
    TPorssihinnatQ model;
    model.PerusNimi = Path("Orvanti");
    const TPagesRead read = model.ReadPages(c.now);
    EXPECT_EQ(read.HourNotOnDay,
              c.told ? std::vector<TDateTime>{std::floor(c.now)} : std::vector<TDateTime>{});
    for (int s = 0; s < model.SlotsOfDay(0); ++s) {
      const bool missing = std::find(c.missing.begin(), c.missing.end(), s) != c.missing.end();
      EXPECT_EQ(model.HasPrice(0, s), !missing) << s;
    }
  }
}

TEST(PageDate, NewerAcrossTheTurnOfTheYear) {
  struct Case {
    const char* a;
    const char* b;
    const char* newer;
  };
  const Case cases[] = {
      {"16.12.", "15.12.", "16.12."}, {"15.12.", "16.12.", "16.12."}, {"1.1.", "31.12.", "1.1."},
      {"31.12.", "1.1.", "1.1."},     {"1.3.", "28.2.", "1.3."},      {"16.12.", "", "16.12."},
      {"", "16.12.", "16.12."},       {"xx", "5.1.", "5.1."},         {"16.12.", "16.12.", "16.12."},
  };
  for (const Case& c : cases) EXPECT_EQ(NewerPageDate(c.a, c.b), c.newer) << c.a << " " << c.b;
}
