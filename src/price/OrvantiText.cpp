#include "OrvantiText.h"

#include "KvFiles.h"
#include "KvStrNum.h"
#include "KvString.h"
#include "KvTxtCnv.h"

const double EiHintaa = -2147483648.0;

namespace {

constexpr int kCellsPerDay = 96;
// A price line shorter than this ends the price block of a page.
constexpr std::size_t kMinPriceLineLength = 37;

bool Contains(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

// A slot number comes straight from the page, so it may name no cell at all; such a price is
// dropped rather than written outside the row.
void StorePrice(double (&row)[kCellsPerDay], long long slot, double price) {
  if (slot >= 0 && slot < kCellsPerDay) row[slot] = price;
}

}  // namespace

std::vector<std::string> PageFileNames(const std::string& baseName, int slotsPerDay) {
  if (slotsPerDay <= 24) return {baseName + ".html"};
  std::vector<std::string> names;
  for (int n = 1; n <= slotsPerDay / 24; ++n) names.push_back(baseName + IntToText(n) + ".html");
  return names;
}

std::vector<std::string> TPorssihinnat::PageFiles() const {
  return PageFileNames(PerusNimi, JaksojaPaivassa);
}

TPorssihinnat::TPorssihinnat(const TOrvantiSettings& settings) : TPorssihinnat(settings, 24) {}

TPorssihinnat::TPorssihinnat(const TOrvantiSettings& settings, int jaksojaPaivassa)
    : JaksojaPaivassa(jaksojaPaivassa),
      JuoksevaPoikkeama(settings.JuoksevaPoikkeama),
      Hakukomento(settings.Hakukomento) {
  // The reset below covers only the model's own slots; the rest of each row must not hold
  // indeterminate values either, since a page may name slots 24 to 95 in the hourly model.
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < kCellsPerDay; ++s) {
      Hinta[d][s] = EiHintaa;
      KeskiarvoKayra[d][s] = EiHintaa;
      MaksimiKayra[d][s] = EiHintaa;
    }
  }
  Tyhjenna();
}

void TPorssihinnat::Tyhjenna() {
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < JaksojaPaivassa; ++s) {
      Hinta[d][s] = EiHintaa;
      KeskiarvoKayra[d][s] = EiHintaa;
      MaksimiKayra[d][s] = EiHintaa;
    }
    PaivanKeskiarvo[d] = EiHintaa;
  }
  Maksimi = 1.0;
  Minimi = 0.0;
  Paivays.clear();
  HuomennaTiedossa = false;
}

void TPorssihinnat::SiirraPaiva() {
  for (int s = 0; s < JaksojaPaivassa; ++s) {
    Hinta[0][s] = Hinta[1][s];
    // Zero, not EiHintaa: tomorrow stays a day of prices until the next page tells more.
    Hinta[1][s] = 0.0;
  }
  HuomennaTiedossa = false;
}

bool TPorssihinnat::LueSivu(const std::string& fileName) {
  std::string bytes;
  std::string error;
  const TReadStatus read = ReadFileBytes(fileName, bytes, kMaxPageBytes, &error);
  PageError.clear();
  if (read == TReadStatus::Missing) {
    PageStatus = TPageStatus::Missing;
    return false;
  }
  SivuTiedosto = fileName;
  Rivit.clear();
  if (read == TReadStatus::TooLarge) {
    PageStatus = TPageStatus::TooLarge;
    return false;
  }
  // A name that exists but cannot be read as a file (no permission, a pipe) gives no block.
  if (read == TReadStatus::Unreadable) {
    PageStatus = TPageStatus::Unreadable;
    PageError = error;
    return false;
  }
  bool found = false;
  bool closed = false;
  for (const std::string& line : SplitTextLines(bytes)) {
    if (Contains(line, "<pre>")) {
      // Text after the tag on the same line does not belong to the page.
      found = true;
    } else if (Contains(line, "</pre>")) {
      closed = found;
      break;
    } else if (found) {
      Rivit.push_back(MuunnaHtml(MerkistoAnsi, line, true));
    }
  }
  PageStatus = !found ? TPageStatus::NoBlock : (closed ? TPageStatus::Read : TPageStatus::Unclosed);
  return found;
}

bool TPorssihinnat::HasPrices() const {
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < JaksojaPaivassa && s < kCellsPerDay; ++s) {
      if (Hinta[d][s] != EiHintaa) return true;
    }
  }
  return false;
}

bool TPorssihinnat::PageGivesPrices(const std::string& fileName) {
  // Both models keep all their data in this class, so a copy of it brings every field back.
  const TPorssihinnat saved = *this;
  Tyhjenna();
  const bool gives =
      LueSivu(fileName) && PageStatus == TPageStatus::Read && Tulkitse() && !Paivays.empty() && HasPrices();
  *this = saved;
  return gives;
}

bool TPorssihinnat::Tulkitse() {
  HuomennaTiedossa = true;
  bool started = false;
  for (const std::string& line : Rivit) {
    // The heading test comes first: a heading that also says "Huomenna" must not start the block.
    if (Contains(line, "rssis")) {
      Paivays = WordN(line, 2);
      continue;
    }
    if (Contains(line, "Huomenna")) {
      started = true;
      continue;
    }
    if (!started) continue;
    if (line.size() < kMinPriceLineLength) break;
    // Each line shows two hours of today on the left and the same two hours of tomorrow on the
    // right: slot, price, slot, price, then tomorrow's slot, price, slot, price.
    const int a = TextToInt(WordN(line, 1));
    const int b = TextToInt(WordN(line, 3));
    StorePrice(Hinta[0], a, TextToFloat(WordN(line, 2)));
    StorePrice(Hinta[0], b, TextToFloat(WordN(line, 4)));
    const std::string tomorrowA = WordN(line, 6);
    if (tomorrowA == "-") HuomennaTiedossa = false;
    StorePrice(Hinta[1], a, TextToFloat(tomorrowA));
    StorePrice(Hinta[1], b, TextToFloat(WordN(line, 8)));
  }
  return started;
}

int TPorssihinnat::PaivaIndeksi(int d, int s, long long o) const {
  const long long n = JaksojaPaivassa;
  const long long t = s + o;
  if (d == 0) return (t >= n && HuomennaTiedossa) ? 1 : 0;
  // Tomorrow's windows reach back into today, but never before today's first slot.
  return t < 0 ? 0 : 1;
}

int TPorssihinnat::JaksoIndeksi(int d, int s, long long o) const {
  const long long n = JaksojaPaivassa;
  const long long t = s + o;
  if (d == 0) {
    if (t < 0) return 0;
    if (t < n) return static_cast<int>(t);
    // Into tomorrow while it is known; a window reaching past tomorrow too (an offset above 17
    // hours) wraps into tomorrow's first slots again, which stays inside the row.
    return HuomennaTiedossa ? static_cast<int>(t % n) : static_cast<int>(n - 1);
  }
  // A large negative JuoksevaPoikkeama could put tomorrow's first windows before the start of
  // today; like today's own windows, they then repeat today's first slot.
  if (t < -n) return 0;
  if (t < 0) return static_cast<int>(n + t);
  if (t < n) return static_cast<int>(t);
  return static_cast<int>(n - 1);
}

void TPorssihinnat::Laske() {
  const int n = JaksojaPaivassa;
  const int k = n / 24;
  const int width = 12 * k;
  // In 64 bits: JuoksevaPoikkeama comes from the settings file and may be any 32-bit value.
  const long long first = static_cast<long long>(k) * (static_cast<long long>(JuoksevaPoikkeama) - 5);
  Maksimi = 0.0;
  Minimi = 9999.0;
  PaivanKeskiarvo[0] = 0.0;
  PaivanKeskiarvo[1] = 0.0;
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < n; ++s) {
      const double p = Hinta[d][s];
      if (p == EiHintaa) continue;
      if (p > Maksimi) Maksimi = p;
      if (p < Minimi) Minimi = p;
      PaivanKeskiarvo[d] += p / n;
      double sum = 0.0;
      double top = p;
      for (int i = 0; i < width; ++i) {
        const long long o = first + i;
        const double q = Hinta[PaivaIndeksi(d, s, o)][JaksoIndeksi(d, s, o)];
        sum += q;
        if (q > top) top = q;
      }
      KeskiarvoKayra[d][s] = sum / width;
      MaksimiKayra[d][s] = top;
    }
  }
}
