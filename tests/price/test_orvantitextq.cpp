/*
 * Checks how TPorssihinnatQ turns the text lines of a price page into quarter-hour prices. A test
 * puts lines into Rivit, calls Tulkitse, and compares its result, the HuomennaTiedossa flag, the
 * stored cells and UnreadableLines with what it expects. Most of the pages are rows of a ParseCase
 * table handed to RunParseCases; two tests drive the model directly, because they build a page in
 * loops or call the same model twice. The parser works in order: a start line opens the prices, an
 * hour line names up to four hours, and the lines under it give the later quarters of those hours.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "OrvantiTextQ.h"
#include "PriceTestSupport.h"

namespace {

// The escapes are single bytes, one per character, so columns can be counted in bytes. A hex
// escape runs on for as long as hex digits follow, so an edit must keep a letter such as 'r' or
// 'h', or a blank, right after each one.
const std::string kHeading = " P\xf6rssis\xe4hk\xf6 16.12. varttihinnat 1/4";
// The word klo with a blank on both sides is what makes this a start line; "Hinnat:klo 00-11" in
// the table below starts nothing.
const std::string kStart = " Hinnat klo 00-11 snt/kWh";
// Each column is two characters of hour, a blank and six of price, with one blank between columns:
// 4 * 9 + 3 = 39 characters. The line below has the same width, with blanks in place of the hours.
const std::string kHourLine = "00  10,52 01   9,87 02   9,12 03   8,75";
const std::string kNextLine = "    10,31      9,70      9,02      8,60";
// A cell is day (0 today, 1 tomorrow), slot and price. The slot is 4 * hour + quarter, so 8,60
// under hour 03 on the second line lands in 4 * 3 + 1 = 13.
const std::vector<Cell> kTwoLinesToday = {{0, 0, 10.52}, {0, 4, 9.87}, {0, 8, 9.12}, {0, 12, 8.75},
                                          {0, 1, 10.31}, {0, 5, 9.70}, {0, 9, 9.02}, {0, 13, 8.60}};

// Takes the cells by value, so the shared constant keeps its day 0 while the copy moves to another
// row.
std::vector<Cell> OnDay(std::vector<Cell> cells, int day) {
  for (Cell& c : cells) c.day = day;
  return cells;
}

using QuarterParserTest = PriceTest;

TEST_F(QuarterParserTest, ReadsFourColumnsOfQuarters) {
  // A row holds its name, the page lines, whether a start line is found, the tomorrow flag, the
  // date text, the expected cells and the unreadable lines; leaving out the last member expects
  // none. Lengths matter in some rows. "Hinnat " is 7 characters, so 29 dashes give 36, which ends
  // the block silently, and 30 give 37, which is reported. The second start line is 40 characters
  // long on purpose: it is past that limit, yet must not be reported.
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
      {"a price line with Huomenna switches the row, and is no price line",
       {kStart, kHourLine + " Huomenna", kHourLine, kNextLine},
       true,
       true,
       "",
       OnDay(kTwoLinesToday, 1),
       {kHourLine + " Huomenna"}},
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
      {"a short row is a price row: the last block of a day may hold fewer hours",
       {kStart, "20  10,52 21   9,87", "    10,31      9,70", ""},
       true,
       true,
       "",
       {{0, 80, 10.52}, {0, 84, 9.87}, {0, 81, 10.31}, {0, 85, 9.70}}},
      {"any other line of 36 characters ends the block",
       {kStart, "Hinnat " + std::string(29, '-'), kHourLine},
       true,
       true,
       "",
       {}},
      {"any other line of 37 characters is unreadable",
       {kStart, kHourLine, "Hinnat " + std::string(30, '-'), kNextLine},
       true,
       true,
       "",
       {{0, 0, 10.52}, {0, 4, 9.87}, {0, 8, 9.12}, {0, 12, 8.75}},
       // Its block can no longer be placed: the line under it is unreadable too.
       {"Hinnat " + std::string(30, '-'), kNextLine}},
      {"continuation lines before any hour line are unreadable",
       {kStart, "     1,00      2,00      3,00      4,00", "     5,00      6,00      7,00      8,00"},
       true,
       true,
       "",
       {},
       {"     1,00      2,00      3,00      4,00", "     5,00      6,00      7,00      8,00"}},
      {"blank price texts make the line unreadable",
       {kStart, "05        06        07        08        "},
       true,
       true,
       "",
       {},
       {"05        06        07        08        "}},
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

// An hour word is a whole number 0 to 23, and an hour has four quarters: a line that names another
// hour, or a fifth quarter, is named, and its prices go nowhere.
TEST_F(QuarterParserTest, LinesOutsideTheDayOrTheHourAreUnreadable) {
  // The hours run downwards, so a slot must come from the hour word and not from the column
  // position: the first column goes to 4 * 23 = 92, the last to 4 * 20 = 80.
  const std::string kLate = "23   1,00 22   2,00 21   3,00 20   4,00";
  const std::vector<Cell> kLateHours = {{0, 92, 1.0}, {0, 88, 2.0}, {0, 84, 3.0}, {0, 80, 4.0}};
  // One bad hour word rejects the whole line: 23 and 22 are valid beside 24, yet no cell is
  // expected. The limits protect neighbouring slots. A fifth quarter of hour 20 would be slot 80 +
  // 4 = 84, the first quarter of hour 21, and for hour 23 it would be 96, past the last slot, 95.
  // A line with three prices under four hours is likewise refused as a whole, since nothing shows
  // which hour lacks its price.
  const std::vector<ParseCase> cases = {
      {"hour 24",
       {kStart, "24   1,00 23   2,00 -1   3,00 22   4,00"},
       true,
       true,
       "",
       {},
       {"24   1,00 23   2,00 -1   3,00 22   4,00"}},
      {"hour 99999999999",
       {kStart, "99999999999 1,00 .. 2,00 .. 3,00 .. 4,00"},
       true,
       true,
       "",
       {},
       {"99999999999 1,00 .. 2,00 .. 3,00 .. 4,00"}},
      {"negative hours",
       {kStart, "-1   1,00 -2   2,00 -3   3,00 -4   4,00", "     1,25      2,25      3,25      4,25"},
       true,
       true,
       "",
       {},
       {"-1   1,00 -2   2,00 -3   3,00 -4   4,00", "     1,25      2,25      3,25      4,25"}},
      {"a fifth quarter",
       {kStart, kLate, "     1,25      2,25      3,25      4,25", "     1,50      2,50      3,50      4,50",
        "     1,75      2,75      3,75      4,75", "     1,99      2,99      3,99      4,99"},
       true,
       true,
       "",
       {{0, 92, 1.0},
        {0, 93, 1.25},
        {0, 94, 1.5},
        {0, 95, 1.75},
        {0, 88, 2.0},
        {0, 89, 2.25},
        {0, 90, 2.5},
        {0, 91, 2.75},
        {0, 84, 3.0},
        {0, 85, 3.25},
        {0, 86, 3.5},
        {0, 87, 3.75},
        {0, 80, 4.0},
        {0, 81, 4.25},
        {0, 82, 4.5},
        {0, 83, 4.75}},
       {"     1,99      2,99      3,99      4,99"}},
      {"a quarter line with a price fewer than its hours",
       {kStart, kLate, "     1,25      2,25      3,25"},
       true,
       true,
       "",
       kLateHours,
       {"     1,25      2,25      3,25"}},
  };
  RunParseCases(cases, true);
}

// Prices of three digits and more, as winter peaks bring them, in every position of a block: the
// page right-aligns each price in six characters, so a wide price takes the blanks that start a
// quarter line. Each price stays with its own hour and quarter.
TEST_F(QuarterParserTest, WidePricesStayWithTheirHoursAndQuarters) {
  // Widths are what vary here. "-100,52" has seven characters and uses up the blank after the
  // hour; "031000,00" has to be split into hour 03 and 1000,00. In the last row the line under the
  // refused one has lost its hours and is reported too, until a new hour line opens a block.
  const std::vector<ParseCase> cases = {
      {"three digits in the first column of a quarter line",
       {kStart, "00 104,20 01   9,87 02   9,12 03   8,75", "   199,99      9,61      9,02      8,60"},
       true,
       true,
       "",
       {{0, 0, 104.2},
        {0, 4, 9.87},
        {0, 8, 9.12},
        {0, 12, 8.75},
        {0, 1, 199.99},
        {0, 5, 9.61},
        {0, 9, 9.02},
        {0, 13, 8.6}}},
      {"three digits in every column of every line",
       {kStart, "20 100,00 21 110,00 22 120,00 23 130,00", "   101,00    111,00    121,00    131,00",
        "   102,00    112,00    122,00    132,00", "   103,00    113,00    123,00    133,00"},
       true,
       true,
       "",
       {{0, 80, 100},
        {0, 81, 101},
        {0, 82, 102},
        {0, 83, 103},
        {0, 84, 110},
        {0, 85, 111},
        {0, 86, 112},
        {0, 87, 113},
        {0, 88, 120},
        {0, 89, 121},
        {0, 90, 122},
        {0, 91, 123},
        {0, 92, 130},
        {0, 93, 131},
        {0, 94, 132},
        {0, 95, 133}}},
      {"three digits in the last column only",
       {kStart, "16   9,00 17   9,00 18   9,00 19 250,01", "     9,10      9,10      9,10    251,02"},
       true,
       true,
       "",
       {{0, 64, 9.0},
        {0, 68, 9.0},
        {0, 72, 9.0},
        {0, 76, 250.01},
        {0, 65, 9.1},
        {0, 69, 9.1},
        {0, 73, 9.1},
        {0, 77, 251.02}}},
      {"four digits: the line grows wider, or the price meets the hour word",
       {kStart, "00 1234,56 01   9,87 02   9,12 031000,00", "  1111,11      9,61      9,02   2000,00"},
       true,
       true,
       "",
       {{0, 0, 1234.56},
        {0, 4, 9.87},
        {0, 8, 9.12},
        {0, 12, 1000.0},
        {0, 1, 1111.11},
        {0, 5, 9.61},
        {0, 9, 9.02},
        {0, 13, 2000.0}}},
      {"negative three-digit prices",
       {kStart, "00-100,52 01   9,87 02   9,12 03   8,75", "  -101,00      9,61      9,02      8,60"},
       true,
       true,
       "",
       {{0, 0, -100.52},
        {0, 4, 9.87},
        {0, 8, 9.12},
        {0, 12, 8.75},
        {0, 1, -101.0},
        {0, 5, 9.61},
        {0, 9, 9.02},
        {0, 13, 8.6}}},
      {"a price wider than any price is unreadable, and so is its block",
       {kStart, "00 123456,78 01   9,87 02   9,12 03   8,75", "     3,05      2,91      2,80      2,74",
        kHourLine},
       true,
       true,
       "",
       {{0, 0, 10.52}, {0, 4, 9.87}, {0, 8, 9.12}, {0, 12, 8.75}},
       {"00 123456,78 01   9,87 02   9,12 03   8,75", "     3,05      2,91      2,80      2,74"}},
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
        // Blocks follow one another by four hours: block 5, column 3 is hour 23.
        const int hour = 4 * block + c;
        // The price of slot s is s + 0.25, written with a decimal comma.
        char price[16];
        // The price encodes its own slot, so a misplaced cell shows up as a wrong value: hour 23,
        // quarter 3 is written "95,25".
        std::snprintf(price, sizeof price, "%d,25", 4 * hour + q);
        char column[32];
        // Only the first line of a block names its hours; the other three put three blanks there
        // to keep the columns aligned.
        if (q == 0) {
          std::snprintf(column, sizeof column, "%02d %6s", hour, price);
        } else {
          std::snprintf(column, sizeof column, "   %6s", price);
        }
        // The blank goes between columns only, which leaves no trailing blank and a width of 39.
        if (c > 0) line += ' ';
        line += column;
      }
      lines.push_back(line);
    }
  }
  lines.push_back("");
  for (bool tomorrow : {false, true}) {
    SCOPED_TRACE(tomorrow ? "tomorrow" : "today");
    // Each pass works on a copy, so the line inserted for tomorrow does not stay in the shared
    // page.
    std::vector<std::string> page = lines;
    // Position 1 is after the heading and before the start line.
    if (tomorrow) page.insert(page.begin() + 1, " Huomenna");
    TPorssihinnatQ model;
    model.Rivit = page;
    EXPECT_TRUE(model.Tulkitse());
    std::vector<Cell> cells;
    // Quarters are exact in binary, so s + 0.25 brings no rounding into the comparison.
    for (int s = 0; s < 96; ++s) cells.push_back({tomorrow ? 1 : 0, s, s + 0.25});
    ExpectOnlyCells(model, cells);
  }
}

// Every call starts afresh: today's row, counters at zero, the flag set.
TEST_F(QuarterParserTest, NothingCarriesOverBetweenSubPages) {
  // The same object serves both calls; a fresh one for the second would prove nothing about
  // leftovers.
  TPorssihinnatQ model;
  // This page moves away from each starting value: it selects tomorrow's row, clears the flag with
  // the dash in the fourth column, and leaves four hours known.
  model.Rivit = {" Huomenna", kStart, "00      - 01      - 02      - 03      -"};
  EXPECT_TRUE(model.Tulkitse());
  EXPECT_FALSE(model.HuomennaTiedossa);
  // A continuation line first: the hours of the last sub-page's block are gone, so it cannot be
  // placed.
  model.Rivit = {kStart, kNextLine};
  // The start line alone makes the call succeed, although its only price line is refused.
  EXPECT_TRUE(model.Tulkitse());
  EXPECT_TRUE(model.HuomennaTiedossa);
  // Prices do stay from call to call: the four zeros of the first page are still in tomorrow's
  // row. Only the parsing state starts again, and a stored 0.0 counts as a cell.
  ExpectOnlyCells(model, {{1, 0, 0.0}, {1, 4, 0.0}, {1, 8, 0.0}, {1, 12, 0.0}});
  // Had the old hours survived, this line would have filled slots 1, 5, 9 and 13 instead of being
  // reported.
  EXPECT_EQ(model.UnreadableLines, std::vector<std::string>{kNextLine});
}

}  // namespace
