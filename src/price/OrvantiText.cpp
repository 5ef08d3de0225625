#include "OrvantiText.h"

#include "KvFiles.h"
#include "KvStrNum.h"
#include "KvString.h"
#include "KvTxtCnv.h"
#include "OrvantiPageLine.h"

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
  // A page that did not know tomorrow's prices holds zeros or nothing there: never prices of today.
  const bool tomorrowKnown = HuomennaTiedossa;
  for (int s = 0; s < JaksojaPaivassa; ++s) {
    Hinta[0][s] = tomorrowKnown ? Hinta[1][s] : EiHintaa;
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
  const std::vector<std::string> lines = SplitTextLines(bytes);
  for (const std::string& line : lines) {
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
  // A download broken off in the middle of a line leaves that line without its end, and its last
  // price cut short ("9,4" of "9,45"): no price of it is trusted.
  // A byte 26 ends the text where it stands, as a line end would.
  const bool lastLineEnded =
      bytes.find('\x1a') != std::string::npos || bytes.back() == '\r' || bytes.back() == '\n';
  if (PageStatus == TPageStatus::Unclosed && !lastLineEnded && !Contains(lines.back(), "<pre>"))
    Rivit.pop_back();
  return found;
}

bool TPorssihinnat::HasPrice(int d, int s) const {
  if (d < 0 || d > 1 || s < 0 || s >= JaksojaPaivassa || s >= kCellsPerDay) return false;
  // Tomorrow's cells hold zeros or leftovers while tomorrow is not known: never prices.
  if (d == 1 && !HuomennaTiedossa) return false;
  return Hinta[d][s] != EiHintaa;
}

bool TPorssihinnat::DayOfSlot(long long s, int& d, int& slot) const {
  const int n = JaksojaPaivassa;
  if (n <= 0 || s < 0 || s >= 2LL * n) return false;
  d = static_cast<int>(s / n);
  slot = static_cast<int>(s % n);
  return true;
}

bool TPorssihinnat::HasPriceFromToday(long long s) const {
  int d = 0, slot = 0;
  return DayOfSlot(s, d, slot) && HasPrice(d, slot);
}

double TPorssihinnat::PriceFromToday(long long s) const {
  int d = 0, slot = 0;
  return DayOfSlot(s, d, slot) && HasPrice(d, slot) ? Hinta[d][slot] : EiHintaa;
}

bool TPorssihinnat::HasPricesTomorrow() const {
  for (int s = 0; s < JaksojaPaivassa; ++s) {
    if (HasPrice(1, s)) return true;
  }
  return false;
}

bool TPorssihinnat::HasPricesToday() const {
  for (int s = 0; s < JaksojaPaivassa; ++s) {
    if (HasPrice(0, s)) return true;
  }
  return false;
}

bool TPorssihinnat::HasPrices() const {
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < JaksojaPaivassa; ++s) {
      if (HasPrice(d, s)) return true;
    }
  }
  return false;
}

std::vector<std::string> TPagesRead::StaleNames() const {
  std::vector<std::string> names;
  for (const TPageRead& page : Pages)
    if (page.Stale) names.push_back(page.Name);
  return names;
}

namespace {

// A page date text "D.M." as a day number within a year of 13 months of 32 days; -1 for anything
// else. Only the order matters.
int PageDateOrdinal(const std::string& text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 2 || text.size() < dot + 3 || text.back() != '.')
    return -1;
  const std::string day = text.substr(0, dot);
  const std::string month = text.substr(dot + 1, text.size() - dot - 2);
  if (month.empty() || month.size() > 2) return -1;
  for (char c : day + month)
    if (c < '0' || c > '9') return -1;
  const int d = TextToInt(day);
  const int m = TextToInt(month);
  if (d < 1 || d > 31 || m < 1 || m > 12) return -1;
  return m * 32 + d;
}

constexpr int kOrdinalsPerYear = 13 * 32;

}  // namespace

const std::string& NewerPageDate(const std::string& a, const std::string& b) {
  const int x = PageDateOrdinal(a);
  const int y = PageDateOrdinal(b);
  if (x < 0) return b;
  if (y < 0) return a;
  // Up to half a year ahead, across the turn of the year.
  const int ahead = ((x - y) % kOrdinalsPerYear + kOrdinalsPerYear) % kOrdinalsPerYear;
  return ahead > 0 && ahead < kOrdinalsPerYear / 2 ? a : b;
}

TPagesRead TPorssihinnat::ReadPages() {
  Tyhjenna();
  PagesWritten = 0.0;
  StalePages = false;
  CutPages = false;
  TPagesRead result;
  // Each page is parsed on its own into empty rows, so that what it gave can be taken or left out
  // once the dates of all of them are known.
  struct TPageCells {
    double cells[2][kCellsPerDay];
    bool wroteTomorrow = false;
    bool tomorrowKnown = false;
  };
  std::vector<TPageCells> given;
  for (const std::string& name : PageFiles()) {
    TPageRead page;
    page.Name = name;
    TPageCells cells;
    for (int d = 0; d < 2; ++d)
      for (int s = 0; s < kCellsPerDay; ++s) Hinta[d][s] = EiHintaa;
    Paivays.clear();
    if (LueSivu(name)) {
      page.Parsed = Tulkitse();
      result.Parsed = page.Parsed;
      page.Date = Paivays;
      page.UnreadableLines = UnreadableLines;
    }
    page.Status = PageStatus;
    page.Error = PageError;
    for (int d = 0; d < 2; ++d) {
      for (int s = 0; s < kCellsPerDay; ++s) {
        cells.cells[d][s] = Hinta[d][s];
        if (d == 1 && Hinta[d][s] != EiHintaa) cells.wroteTomorrow = true;
      }
    }
    cells.tomorrowKnown = HuomennaTiedossa;
    result.Pages.push_back(page);
    given.push_back(cells);
  }

  std::string newest;
  for (const TPageRead& page : result.Pages)
    if (page.Parsed) newest = NewerPageDate(page.Date, newest);

  for (int d = 0; d < 2; ++d)
    for (int s = 0; s < kCellsPerDay; ++s) Hinta[d][s] = EiHintaa;
  Paivays = newest;
  HuomennaTiedossa = false;
  for (std::size_t i = 0; i < result.Pages.size(); ++i) {
    TPageRead& page = result.Pages[i];
    if (!page.Parsed) continue;
    // A page without a date cannot be told stale; one with an older date than the others can.
    page.Stale = !page.Date.empty() && PageDateOrdinal(page.Date) >= 0 && page.Date != newest;
    if (page.Stale) {
      StalePages = true;
      continue;
    }
    bool gave = false;
    for (int d = 0; d < 2; ++d) {
      for (int s = 0; s < kCellsPerDay; ++s) {
        if (given[i].cells[d][s] == EiHintaa) continue;
        Hinta[d][s] = given[i].cells[d][s];
        gave = true;
      }
    }
    if (given[i].wroteTomorrow) HuomennaTiedossa = given[i].tomorrowKnown;
    if (page.Cut()) CutPages = true;
    TDateTime written = 0.0;
    if (gave && FileWriteTime(page.Name, written) && written > PagesWritten) PagesWritten = written;
  }
  return result;
}

bool TPorssihinnat::PageGivesPrices(const std::string& fileName) {
  // Both models keep all their data in this class, so a copy of it brings every field back.
  const TPorssihinnat saved = *this;
  Tyhjenna();
  // A cell the page wrote counts, also the zeros of a tomorrow that is not published yet: such a
  // page is a good page to keep.
  auto wroteACell = [this] {
    for (int d = 0; d < 2; ++d)
      for (int s = 0; s < JaksojaPaivassa; ++s)
        if (Hinta[d][s] != EiHintaa) return true;
    return false;
  };
  const bool gives =
      LueSivu(fileName) && PageStatus == TPageStatus::Read && Tulkitse() && !Paivays.empty() && wroteACell();
  *this = saved;
  return gives;
}

bool TPorssihinnat::Tulkitse() {
  HuomennaTiedossa = true;
  UnreadableLines.clear();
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
    // Each line shows two hours of today on the left and two hours of tomorrow on the right, each
    // hour word followed by its price; tomorrow's side prints "-" while its prices are unknown.
    const TPageLine read = ReadPageLine(line);
    if (read.Kind == TPageLineKind::Hours && read.Columns.size() == 4) {
      const std::vector<TPageColumn>& c = read.Columns;
      StorePrice(Hinta[0], c[0].Hour, c[0].Price);
      StorePrice(Hinta[0], c[1].Hour, c[1].Price);
      if (c[2].Dash) HuomennaTiedossa = false;
      StorePrice(Hinta[1], c[2].Hour, c[2].Price);
      StorePrice(Hinta[1], c[3].Hour, c[3].Price);
    } else if (read.Kind == TPageLineKind::Blank || line.size() < kMinPriceLineLength) {
      // An empty row or the footer ends the block; a longer line that is no price line is named.
      break;
    } else {
      UnreadableLines.push_back(line);
    }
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
  for (int d = 0; d < 2; ++d) {
    int prices = 0;
    for (int s = 0; s < n; ++s)
      if (HasPrice(d, s)) ++prices;
    // Divided per price as it is added, so that a complete day gives exactly the sum of p / n.
    PaivanKeskiarvo[d] = prices > 0 ? 0.0 : EiHintaa;
    for (int s = 0; s < n; ++s) {
      if (!HasPrice(d, s)) continue;
      const double p = Hinta[d][s];
      if (p > Maksimi) Maksimi = p;
      if (p < Minimi) Minimi = p;
      PaivanKeskiarvo[d] += p / prices;
      double sum = 0.0;
      int counted = 0;
      double top = p;
      for (int i = 0; i < width; ++i) {
        const long long o = first + i;
        const int wd = PaivaIndeksi(d, s, o);
        const int ws = JaksoIndeksi(d, s, o);
        // A cell without a price is left out of the window, not counted as a price.
        if (!HasPrice(wd, ws)) continue;
        const double q = Hinta[wd][ws];
        sum += q;
        ++counted;
        if (q > top) top = q;
      }
      KeskiarvoKayra[d][s] = counted > 0 ? sum / counted : p;
      MaksimiKayra[d][s] = top;
    }
  }
}
