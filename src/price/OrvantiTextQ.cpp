#include "OrvantiTextQ.h"

#include "KvString.h"
#include "OrvantiPageLine.h"

namespace {

constexpr std::size_t kMinPriceLineLength = 37;
constexpr std::size_t kColumns = 4;
constexpr int kQuartersPerHour = 4;

bool Contains(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

}  // namespace

TPorssihinnatQ::TPorssihinnatQ(const TOrvantiSettings& settings)
    : TPorssihinnat(settings, 96), HakukomentoQ(settings.HakukomentoQ) {}

bool TPorssihinnatQ::Tulkitse() {
  HuomennaTiedossa = true;
  UnreadableLines.clear();
  bool started = false;
  int day = 0;
  // The first cells of the hours of the block being read, one per column, and the quarter its last
  // line gave. A block starts with a line of hour numbers and prices; the three lines under it hold
  // the next quarters of the same hours. Empty while no readable hour line leads the lines, so that
  // a price is never put under an hour the page did not name for it.
  TPageHours named(kQuartersPerHour);
  std::vector<int> cells;
  int quarter = 0;
  for (const std::string& line : Rivit) {
    // Checked before everything else: the word may stand on the heading or the start line too.
    if (Contains(line, "Huomenna")) day = 1;
    if (Contains(line, "rssis")) {
      Paivays = WordN(line, 2);
      continue;
    }
    if (Contains(line, " klo ")) {
      started = true;
      continue;
    }
    if (!started) continue;
    const TPageLine read = ReadPageLine(line);
    if (read.Kind == TPageLineKind::Hours && read.Columns.size() <= kColumns) {
      std::vector<int> hourWords;
      for (const TPageColumn& column : read.Columns) hourWords.push_back(column.Hour);
      if (!named.Place(std::vector<int>(hourWords.size(), day), hourWords, cells)) {
        UnreadableLines.push_back(line);
        cells.clear();
        continue;
      }
      quarter = 0;
    } else if (read.Kind == TPageLineKind::Continuation && !cells.empty() &&
               read.Columns.size() == cells.size() && quarter + 1 < kQuartersPerHour) {
      ++quarter;
    } else if (read.Kind == TPageLineKind::Blank ||
               (read.Kind == TPageLineKind::Other && line.size() < kMinPriceLineLength)) {
      // An empty row or the footer ends the block; a longer line that is no price line is named.
      break;
    } else {
      UnreadableLines.push_back(line);
      cells.clear();
      continue;
    }
    for (std::size_t c = 0; c < cells.size(); ++c) Hinta[day][cells[c] + quarter] = read.Columns[c].Price;
    // Only the last column tells whether tomorrow's prices are missing.
    if (read.Columns.back().Dash) HuomennaTiedossa = false;
  }
  return started;
}
