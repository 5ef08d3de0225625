// The tab-separated export of the model's tables: one line per slot that has a price, in the order
// of time (no line for a slot of tomorrow while tomorrow is not known).
#include <string>
#include <vector>

#include "KvFiles.h"
#include "KvStrNum.h"
#include "OrvantiText.h"

bool TPorssihinnat::VieTsv(const std::string& fileName, std::string* error) {
  const std::string name = fileName.empty() ? ChangeExtension(SivuTiedosto, "tsv") : fileName;
  const char kTab = '\t';

  std::vector<std::string> lines;
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < SlotsOfDay(d) && s < kSlotCells; ++s) {
      if (!HasPrice(d, s)) continue;
      // Day and the slot's clock time in hours, as 00.13.25 for today's quarter-hour slot at
      // 13:15. The hour that comes twice on the day summer time ends is written twice so, in the
      // order of time.
      const TSlotTime time = SlotTime(d, s);
      std::string line =
          IntToTextPadded(d, 2) + "." + FloatToTextFixed(-2, 2, time.Hour + time.Minute / 60.0);
      line += kTab + FloatToTextFixed(1, 2, Hinta[d][s]);
      line += kTab + FloatToTextFixed(1, 2, PaivanKeskiarvo[d]);
      line += kTab + FloatToTextFixed(1, 2, KeskiarvoKayra[d][s]);
      line += kTab + FloatToTextFixed(1, 2, MaksimiKayra[d][s]);
      lines.push_back(line);
    }
  }
  return WriteTextLines(name, lines, error);
}
