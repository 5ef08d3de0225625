#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "OrvantiTextQ.h"
#include "PriceTestSupport.h"

namespace {

const std::string kHeading = " P\xf6rssis\xe4hk\xf6 16.12. varttihinnat 1/4";
const std::string kStart = " Hinnat klo 00-11 snt/kWh";
const std::string kHourLine = "00  10,52 01   9,87 02   9,12 03   8,75";
const std::string kNextLine = "    10,31      9,70      9,02      8,60";
const std::vector<Cell> kTwoLinesToday = {{0, 0, 10.52}, {0, 4, 9.87}, {0, 8, 9.12}, {0, 12, 8.75},
                                          {0, 1, 10.31}, {0, 5, 9.70}, {0, 9, 9.02}, {0, 13, 8.60}};

std::vector<Cell> OnDay(std::vector<Cell> cells, int day) {
  for (Cell& c : cells) c.day = day;
  return cells;
}

using QuarterParserTest = PriceTest;

TEST_F(QuarterParserTest, ReadsFourColumnsOfQuarters) {
  const std::vector<ParseCase> cases = {
      {"example lines", {kHeading, kStart, kHourLine, kNextLine, ""}, true, true, "16.12.", kTwoLinesToday},
      {"Huomenna before the start line fills tomorrow",
       {kHeading, " Huomenna ke 17.12.", kStart, kHourLine, kNextLine},
       true,
       true,
       "16.12.",
       OnDay(kTwoLinesToday, 1)},
      {"Huomenna on the heading line switches the row",
       {" P\xf6rssis\xe4hk\xf6 17.12. Huomenna", kStart, kHourLine, kNextLine},
       true,
       true,
       "17.12.",
       OnDay(kTwoLinesToday, 1)},
      {"Huomenna on the start line switches the row",
       {" Huomenna klo 00-11", kHourLine, kNextLine},
       true,
       true,
       "",
       OnDay(kTwoLinesToday, 1)},
      {"a price line with Huomenna goes to tomorrow, and so does the rest",
       {kStart, kHourLine + " Huomenna", kNextLine},
       true,
       true,
       "",
       OnDay(kTwoLinesToday, 1)},
      {"dash in the fourth column clears the flag",
       {kStart, "00      - 01      - 02      - 03      -"},
       true,
       false,
       "",
       {{0, 0, 0.0}, {0, 4, 0.0}, {0, 8, 0.0}, {0, 12, 0.0}}},
      {"dash in the fourth column of a continuation line clears the flag",
       {kStart, kHourLine, "    10,31      9,70      9,02         -"},
       true,
       false,
       "",
       {{0, 0, 10.52},
        {0, 4, 9.87},
        {0, 8, 9.12},
        {0, 12, 8.75},
        {0, 1, 10.31},
        {0, 5, 9.70},
        {0, 9, 9.02},
        {0, 13, 0.0}}},
      {"dash in columns 1 to 3 only stores zeros",
       {kStart, "00      - 01      - 02      - 03   8,75"},
       true,
       true,
       "",
       {{0, 0, 0.0}, {0, 4, 0.0}, {0, 8, 0.0}, {0, 12, 8.75}}},
      {"37 characters: the fourth price text is clipped",
       {kStart, kHourLine.substr(0, 37)},
       true,
       true,
       "",
       {{0, 0, 10.52}, {0, 4, 9.87}, {0, 8, 9.12}, {0, 12, 8.0}}},
      {"36 characters end the block", {kStart, kHourLine.substr(0, 36), kHourLine}, true, true, "", {}},
      {"continuation lines before any hour line count from zero",
       {kStart, "     1,00      2,00      3,00      4,00", "     5,00      6,00      7,00      8,00"},
       true,
       true,
       "",
       {{0, 1, 4.0}, {0, 2, 8.0}}},
      {"three spaces and a digit make an hour line",
       {kStart, "   100,52      9,61      9,71      9,81"},
       true,
       true,
       "",
       // Hour words: "100,52" (slot 400, no cell), "9,71" (slot 36), then nothing (slot 0).
       {{0, 36, 9.61}, {0, 0, 9.81}}},
      {"blank price texts store zeros",
       {kStart, "05        06        07        08        "},
       true,
       true,
       "",
       // Without price words the hour words 1, 3, 5 and 7 are "05", "07" and nothing.
       {{0, 20, 0.0}, {0, 28, 0.0}, {0, 0, 0.0}}},
      {"lines before the start line are no prices",
       {kHeading, kHourLine, kNextLine},
       false,
       true,
       "16.12.",
       {}},
      {"a second start line is not parsed",
       {kStart, kHourLine, " klo 12345678901234567890123456789012345"},
       true,
       true,
       "",
       {{0, 0, 10.52}, {0, 4, 9.87}, {0, 8, 9.12}, {0, 12, 8.75}}},
      {"a heading among the price lines only sets the date",
       {kStart, kHourLine, " P\xf6rssis\xe4hk\xf6 17.12.", kNextLine},
       true,
       true,
       "17.12.",
       kTwoLinesToday},
      {"klo without blanks around it starts nothing", {"Hinnat:klo 00-11", kHourLine}, false, true, "", {}},
      {"empty page", {}, false, true, "", {}},
      {"negative, zero and high prices",
       {kStart, "00  -0,52 01   0,00 02  -1,20 03  61,04"},
       true,
       true,
       "",
       {{0, 0, -0.52}, {0, 4, 0.0}, {0, 8, -1.2}, {0, 12, 61.04}}},
  };
  RunParseCases(cases, true);
}

// Hour words and continuation lines that point outside the row write nothing there.
TEST_F(QuarterParserTest, CountersOutsideTheRowAreIgnored) {
  const std::vector<ParseCase> cases = {
      {"hour 24 is slot 96",
       {kStart, "24   1,00 23   2,00 -1   3,00 22   4,00"},
       true,
       true,
       "",
       {{0, 92, 2.0}, {0, 88, 4.0}}},
      {"hour 99999999999",
       {kStart, "99999999999 1,00 .. 2,00 .. 3,00 .. 4,00"},
       true,
       true,
       "",
       // The first column's hour is far outside the row, so its price text "999999" is dropped;
       // the other hour words ".." read as hour 0 and their price texts hold no number.
       {{0, 0, 0.0}}},
      {"continuations run past the last slot",
       {kStart, "23   1,00 22   2,00 21   3,00 20   4,00", "     1,25      2,25      3,25      4,25",
        "     1,50      2,50      3,50      4,50", "     1,75      2,75      3,75      4,75",
        "     1,99      2,99      3,99      4,99"},
       true,
       true,
       "",
       // The first column's fifth quarter would be slot 96: dropped. The other columns' fifth
       // quarters overwrite the next hour's first quarter, as the counters say.
       {{0, 93, 1.25},
        {0, 94, 1.5},
        {0, 95, 1.75},
        {0, 92, 2.99},
        {0, 89, 2.25},
        {0, 90, 2.5},
        {0, 91, 2.75},
        {0, 88, 3.99},
        {0, 85, 3.25},
        {0, 86, 3.5},
        {0, 87, 3.75},
        {0, 84, 4.99},
        {0, 80, 4.0},
        {0, 81, 4.25},
        {0, 82, 4.5},
        {0, 83, 4.75}}},
      {"negative hours stay below the row",
       {kStart, "-1   1,00 -2   2,00 -3   3,00 -4   4,00", "     1,25      2,25      3,25      4,25"},
       true,
       true,
       "",
       {}},
  };
  RunParseCases(cases, true);
}

// A sub-page may carry the whole day: six blocks of four lines for hours 0 to 23.
TEST_F(QuarterParserTest, SixBlocksFillTheWholeDay) {
  std::vector<std::string> lines = {kHeading, kStart};
  for (int block = 0; block < 6; ++block) {
    for (int q = 0; q < 4; ++q) {
      std::string line;
      for (int c = 0; c < 4; ++c) {
        const int hour = 4 * block + c;
        // The price of slot s is s + 0.25, written with a decimal comma.
        char price[16];
        std::snprintf(price, sizeof price, "%d,25", 4 * hour + q);
        char column[32];
        if (q == 0) {
          std::snprintf(column, sizeof column, "%02d %6s", hour, price);
        } else {
          std::snprintf(column, sizeof column, "   %6s", price);
        }
        if (c > 0) line += ' ';
        line += column;
      }
      lines.push_back(line);
    }
  }
  lines.push_back("");
  for (bool tomorrow : {false, true}) {
    SCOPED_TRACE(tomorrow ? "tomorrow" : "today");
    std::vector<std::string> page = lines;
    if (tomorrow) page.insert(page.begin() + 1, " Huomenna");
    TPorssihinnatQ model;
    model.Rivit = page;
    EXPECT_TRUE(model.Tulkitse());
    std::vector<Cell> cells;
    for (int s = 0; s < 96; ++s) cells.push_back({tomorrow ? 1 : 0, s, s + 0.25});
    ExpectOnlyCells(model, cells);
  }
}

// Every call starts afresh: today's row, counters at zero, the flag set.
TEST_F(QuarterParserTest, NothingCarriesOverBetweenSubPages) {
  TPorssihinnatQ model;
  model.Rivit = {" Huomenna", kStart, "00      - 01      - 02      - 03      -"};
  EXPECT_TRUE(model.Tulkitse());
  EXPECT_FALSE(model.HuomennaTiedossa);
  // A continuation line first: the counters start again from zero, so all four columns land on
  // today's slot 1 and the last column's price stays.
  model.Rivit = {kStart, kNextLine};
  EXPECT_TRUE(model.Tulkitse());
  EXPECT_TRUE(model.HuomennaTiedossa);
  ExpectOnlyCells(model, {{1, 0, 0.0}, {1, 4, 0.0}, {1, 8, 0.0}, {1, 12, 0.0}, {0, 1, 8.60}});
}

}  // namespace
