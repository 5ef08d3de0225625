/*
 * Splits a line into words and sorts it into a kind by trying the words as prices and hours, then
 * gives the named hours their table cells. The two word readers cannot both accept one word: a
 * price is a lone dash or has a decimal separator, while an hour is digits alone. ReadPageLine
 * keeps nothing between calls, whereas TPageHours counts the hours over successive Place calls.
 */
#include "OrvantiPageLine.h"

#include "KvStrNum.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The words of a line and where each starts.
void Words(const std::string& line, std::vector<std::string>& words, std::vector<int>& starts) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Blanks at the end of the line leave an empty last word.
    if (i == start) continue;
    words.push_back(line.substr(start, i - start));
    starts.push_back(static_cast<int>(start));
  }
}

// The number of digits from position i on.
std::size_t DigitsFrom(const std::string& text, std::size_t i) {
  std::size_t n = 0;
  while (i + n < text.size() && IsDigit(text[i + n])) ++n;
  return n;
}

constexpr std::size_t kMaxDecimals = 9;

// An hour word glued to the price after it: two digits of an hour, then a price.
bool ReadGluedHourPrice(const std::string& word, TPageColumn& column) {
  // Both leading characters must be digits, so "03-" reads as hour 3 with its price not published.
  if (word.size() < 3 || !ReadPageHour(word.substr(0, 2), column.Hour)) return false;
  return ReadPagePrice(word.substr(2), column.Price, column.Dash);
}

}  // namespace

bool ReadPagePrice(const std::string& word, double& price, bool& dash) {
  if (word == "-") {
    price = 0.0;
    dash = true;
    return true;
  }
  if (word.empty()) return false;
  std::size_t i = word[0] == '-' ? 1 : 0;
  const std::size_t whole = DigitsFrom(word, i);
  if (whole == 0 || whole > kMaxPriceDigits) return false;
  i += whole;
  if (i >= word.size() || (word[i] != ',' && word[i] != '.')) return false;
  ++i;
  const std::size_t decimals = DigitsFrom(word, i);
  // Nothing may follow the decimals: "4,56x" is refused.
  if (decimals == 0 || decimals > kMaxDecimals || i + decimals != word.size()) return false;
  price = TextToFloat(word);
  dash = false;
  return true;
}

bool ReadPageHour(const std::string& word, int& hour) {
  if (word.empty() || word.size() > 2 || DigitsFrom(word, 0) != word.size()) return false;
  const int value = TextToInt(word);
  if (value > 23) return false;
  hour = value;
  return true;
}

TPageLine ReadPageLine(const std::string& line) {
  TPageLine read;
  std::vector<std::string> words;
  std::vector<int> starts;
  Words(line, words, starts);
  if (words.empty()) {
    read.Kind = TPageLineKind::Blank;
    return read;
  }

  std::vector<TPageColumn> prices;
  for (const std::string& word : words) {
    TPageColumn column;
    if (ReadPagePrice(word, column.Price, column.Dash)) prices.push_back(column);
  }
  // Tested before the hours, because an indented "1234,56" would otherwise read as hour 12 at
  // 34,56.
  if (IsBlank(line[0]) && prices.size() == words.size()) {
    read.Kind = TPageLineKind::Continuation;
    read.Columns = prices;
    return read;
  }

  std::vector<TPageColumn> hours;
  for (std::size_t i = 0; i < words.size();) {
    TPageColumn column;
    column.Position = starts[i];
    if (i + 1 < words.size() && ReadPageHour(words[i], column.Hour) &&
        ReadPagePrice(words[i + 1], column.Price, column.Dash)) {
      i += 2;
    } else if (ReadGluedHourPrice(words[i], column)) {
      i += 1;
    } else {
      // One unreadable word drops the hours gathered so far, and the line stays Other with no
      // columns.
      return read;
    }
    hours.push_back(column);
  }
  read.Kind = TPageLineKind::Hours;
  read.Columns = hours;
  return read;
}

bool TPageHours::Place(const std::vector<int>& days, const std::vector<int>& hours, std::vector<int>& cells) {
  // Counting goes on in a copy, so a line refused halfway leaves named_ as it was, though cells
  // may already hold its first hours.
  int named[2][24];
  for (int d = 0; d < 2; ++d)
    for (int h = 0; h < 24; ++h) named[d][h] = named_[d][h];
  cells.clear();
  for (std::size_t i = 0; i < hours.size() && i < days.size(); ++i) {
    const int d = days[i];
    const int h = hours[i];
    if (d < 0 || d > 1 || h < 0 || h > 23) return false;
    const int times = ++named[d][h];
    if (times == 1) {
      cells.push_back(h * slotsPerHour_);
    } else if (times == 2 && h == kChangingHour) {
      // With 4 slots an hour, the first 03 goes to cell 12 and the second to cell 96.
      cells.push_back(24 * slotsPerHour_);
    } else {
      return false;
    }
  }
  for (int d = 0; d < 2; ++d)
    for (int h = 0; h < 24; ++h) named_[d][h] = named[d][h];
  return true;
}
