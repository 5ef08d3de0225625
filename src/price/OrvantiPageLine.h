// How a line of a teletext price block reads: which hours it names and which prices it gives. The
// hourly and the quarter-hour page share these rules; each page's parser decides what a kind of
// line means on its page.
#pragma once

#include <string>
#include <vector>

// One column of a price line: the clock hour the page prints (hour lines only) and the price under
// it.
struct TPageColumn {
  int Hour = 0;
  // Where the hour word starts in its line (hour lines only), counted from 0.
  int Position = 0;
  double Price = 0.0;
  // The page printed "-": the price is not published yet. Price is then 0.0.
  bool Dash = false;
};

enum class TPageLineKind {
  Hours,         // pairs of an hour word and a price word, left to right
  Continuation,  // starts with a blank, and every word is a price word
  Blank,         // no word at all: an empty row of the page
  Other,         // anything else: a heading, a footer, or a line that cannot be read
};

struct TPageLine {
  TPageLineKind Kind = TPageLineKind::Other;
  // Hours: each hour with its price. Continuation: the prices, Hour 0. Blank, Other: empty.
  std::vector<TPageColumn> Columns;
};

// The longest price word read, in digits before the decimal separator: the pages print cents per
// kWh, and even the market's ceiling with VAT stays under a thousand.
constexpr int kMaxPriceDigits = 5;

// True when word is a price as the pages print it: "-" (not published, read as 0.0 with dash set),
// or an optional minus, 1 to kMaxPriceDigits digits, "," or "." and 1 to 9 digits. Sets price and
// dash only when true.
bool ReadPagePrice(const std::string& word, double& price, bool& dash);

// True when word is an hour as the pages print it: a whole number 0 to 23 in one or two digits.
bool ReadPageHour(const std::string& word, int& hour);

// Reads a cleaned line of a price block by its words, never by fixed columns, so that a price of
// any width stays with its own hour:
// - Hours: the first word is an hour, and the words pair up as hour, price, hour, price...; where a
//   price too wide for its column meets the hour before it ("001234,56"), the word's first two
//   digits are the hour and the rest is the price.
// - Continuation: the line starts with a space or TAB and every word is a price.
// - Blank: the line is empty or holds only spaces and TABs.
// - Other: everything else.
TPageLine ReadPageLine(const std::string& line);

// The hour that comes twice on the day summer time ends (04:00 goes back to 03:00) and is missing
// on the day it begins (03:00 goes on to 04:00).
constexpr int kChangingHour = 3;

// The hours a page has named on each of its two days, and the cells of a table row they go to: hour
// h's first cell is h * slotsPerHour, and the second pass of hour 03, which the page lists twice on
// the day summer time ends, goes after hour 23, to 24 * slotsPerHour. Any other hour named twice on
// a day, or 03 a third time, has no cell.
class TPageHours {
 public:
  explicit TPageHours(int slotsPerHour) : slotsPerHour_(slotsPerHour) {}
  // The first cells of the hours of one line, hours[i] of day days[i], in cells; false, and nothing
  // noted, when any of them has no cell. Otherwise notes them as named.
  bool Place(const std::vector<int>& days, const std::vector<int>& hours, std::vector<int>& cells);

 private:
  int slotsPerHour_;
  int named_[2][24] = {};
};
