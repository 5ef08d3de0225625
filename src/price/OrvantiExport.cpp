// The tab-separated export of the model's tables: one line per slot that has a price (no line for
// a slot of tomorrow while tomorrow is not known).
#include <string>
#include <vector>

#include "KvFiles.h"
#include "KvStrNum.h"
#include "OrvantiText.h"

bool TPorssihinnat::VieTsv(const std::string& fileName, std::string* error) {
  const std::string name = fileName.empty() ? ChangeExtension(SivuTiedosto, "tsv") : fileName;
  const int n = JaksojaPaivassa;
  // The table rows hold 96 cells; a model never has more slots than that.
  const int slots = n < 0 ? 0 : (n > 96 ? 96 : n);
  const double slotsPerHour = n / 24.0;
  const char kTab = '\t';

  std::vector<std::string> lines;
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < slots; ++s) {
      if (!HasPrice(d, s)) continue;
      // Day and the slot's start in hours, as 00.13.25 for today's quarter-hour slot 53.
      std::string line = IntToTextPadded(d, 2) + "." + FloatToTextFixed(-2, 2, s / slotsPerHour);
      line += kTab + FloatToTextFixed(1, 2, Hinta[d][s]);
      line += kTab + FloatToTextFixed(1, 2, PaivanKeskiarvo[d]);
      line += kTab + FloatToTextFixed(1, 2, KeskiarvoKayra[d][s]);
      line += kTab + FloatToTextFixed(1, 2, MaksimiKayra[d][s]);
      lines.push_back(line);
    }
  }
  return WriteTextLines(name, lines, error);
}
