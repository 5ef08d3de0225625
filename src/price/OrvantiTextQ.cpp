#include "OrvantiTextQ.h"

#include "KvStrNum.h"
#include "KvString.h"

namespace {

constexpr int kCellsPerDay = 96;
constexpr std::size_t kMinPriceLineLength = 37;
constexpr int kColumns = 4;
// A sub-page line holds four hours side by side; each column's price text is six characters
// wide and starts at these character positions (counted from 1).
constexpr int kPriceTextStart[kColumns] = {4, 14, 24, 34};
constexpr int kPriceTextLength = 6;

bool Contains(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

}  // namespace

TPorssihinnatQ::TPorssihinnatQ(const TOrvantiSettings& settings)
    : TPorssihinnat(settings, 96), HakukomentoQ(settings.HakukomentoQ) {}

bool TPorssihinnatQ::Tulkitse() {
  HuomennaTiedossa = true;
  bool started = false;
  int day = 0;
  // One counter per column; 64-bit so that neither four times a huge hour number nor a long run
  // of continuation lines can overflow.
  long long slot[kColumns] = {0, 0, 0, 0};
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
    if (line.size() < kMinPriceLineLength) break;
    // The first line of a block of four hours starts with the hour numbers; the three lines
    // under it start with four spaces and carry the following quarters of the same hours.
    const bool continuation = line.compare(0, 4, "    ") == 0;
    for (int c = 0; c < kColumns; ++c) {
      if (continuation) {
        ++slot[c];
      } else {
        slot[c] = 4LL * TextToInt(WordN(line, 2 * c + 1));
      }
    }
    std::string priceText;
    for (int c = 0; c < kColumns; ++c) {
      // The line has at least 37 characters, so every column starts inside it; the last text is
      // clipped to what the line holds.
      priceText = line.substr(kPriceTextStart[c] - 1, kPriceTextLength);
      if (slot[c] >= 0 && slot[c] < kCellsPerDay) Hinta[day][slot[c]] = TextToFloat(priceText);
    }
    // Only the last column tells whether tomorrow's prices are missing.
    if (WordN(priceText, 1) == "-") HuomennaTiedossa = false;
  }
  return started;
}
