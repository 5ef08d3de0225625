#include "OrvantiText.h"

#include <cmath>

#include "KvFiles.h"
#include "KvStrNum.h"
#include "KvString.h"
#include "KvTxtCnv.h"
#include "OrvantiPageLine.h"

const double EiHintaa = -2147483648.0;

namespace {

constexpr int kCellsPerDay = kSlotCells;
// A price line shorter than this ends the price block of a page.
constexpr std::size_t kMinPriceLineLength = 37;
// On the hourly page a pair whose hour word starts this far into its line is tomorrow's: the right
// half of the page lists tomorrow's hours.
constexpr int kTomorrowColumn = 20;

bool Contains(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

// A slot number comes straight from the page, so it may name no cell at all; such a price is
// dropped rather than written outside the row.
void StorePrice(double (&row)[kCellsPerDay], long long slot, double price) {
  if (slot >= 0 && slot < kCellsPerDay) row[slot] = price;
}

}  // namespace

TSlotTime NominalSlotTime(long long s, int slotsPerDay) {
  TSlotTime time;
  const long long minutes = s * (1440 / (slotsPerDay > 0 ? slotsPerDay : 24));
  time.Day = static_cast<double>(minutes / 1440);
  time.Hour = static_cast<int>(minutes % 1440 / 60);
  time.Minute = static_cast<int>(minutes % 60);
  return time;
}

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
  // The slots of the longest day, which are also those Tulkitse writes (the second pass of an hour
  // after hour 23).
  const int slots = JaksojaPaivassa + JaksojaPaivassa / 24;
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < slots && s < kCellsPerDay; ++s) {
      Hinta[d][s] = EiHintaa;
      KeskiarvoKayra[d][s] = EiHintaa;
      MaksimiKayra[d][s] = EiHintaa;
    }
    PaivanKeskiarvo[d] = EiHintaa;
  }
  Maksimi = 1.0;
  Minimi = 0.0;
  Paivays.clear();
  FirstDay = 0.0;
  HuomennaTiedossa = false;
}

void TPorssihinnat::SiirraPaiva() {
  // A page that did not know tomorrow's prices holds zeros or nothing there: never prices of today.
  const bool tomorrowKnown = HuomennaTiedossa;
  const int tomorrowSlots = SlotsOfDay(1);
  const int longest = JaksojaPaivassa + JaksojaPaivassa / 24;
  for (int s = 0; s < longest && s < kCellsPerDay; ++s)
    Hinta[0][s] = tomorrowKnown && s < tomorrowSlots ? Hinta[1][s] : EiHintaa;
  if (FirstDay != 0.0) FirstDay += 1.0;
  const int newTomorrowSlots = SlotsOfDay(1);
  for (int s = 0; s < longest && s < kCellsPerDay; ++s) {
    // Zero, not EiHintaa: tomorrow stays a day of prices until the next page tells more.
    Hinta[1][s] = s < newTomorrowSlots ? 0.0 : EiHintaa;
  }
  HuomennaTiedossa = false;
}

int TPorssihinnat::SlotsOfDay(int d) const {
  if (d < 0 || d > 1) return 0;
  if (FirstDay == 0.0) return JaksojaPaivassa;
  return JaksojaPaivassa * FinnishDayHours(FirstDay + d) / 24;
}

TSlotTime TPorssihinnat::SlotTime(int d, int s) const {
  TSlotTime time;
  const int slotsPerHour = JaksojaPaivassa >= 24 ? JaksojaPaivassa / 24 : 1;
  const int slotMinutes = 60 / slotsPerHour;
  if (FirstDay == 0.0)
    return NominalSlotTime(static_cast<long long>(d) * JaksojaPaivassa + s, JaksojaPaivassa);
  time.Utc = FinnishDayStartUtc(FirstDay + d) + static_cast<TUtcSeconds>(s) * slotMinutes * 60;
  const TFinnishTime finnish = FinnishTimeOfUtc(time.Utc);
  int second = 0, millisecond = 0;
  DecodeTime(finnish.Local, time.Hour, time.Minute, second, millisecond);
  time.Day = std::floor(finnish.Local);
  time.OffsetMinutes = finnish.OffsetMinutes;
  time.Repeated = time.Hour == kChangingHour && FinnishDayHours(time.Day) == 25;
  time.SecondPass = time.Repeated && finnish.OffsetMinutes == kFinnishWinterOffsetMinutes;
  return time;
}

TSlotTime TPorssihinnat::SlotTimeFromToday(long long s) const {
  const int today = SlotsOfDay(0);
  if (s >= today) return SlotTime(1, static_cast<int>(s - today));
  return SlotTime(0, static_cast<int>(s));
}

int TPorssihinnat::TomorrowBeside(int s) const {
  if (SlotsOfDay(0) == SlotsOfDay(1)) return s;
  const TSlotTime today = SlotTime(0, s);
  if (today.SecondPass) return -1;
  const int slotsPerHour = JaksojaPaivassa / 24;
  int t = today.Hour * slotsPerHour + today.Minute / (60 / slotsPerHour);
  // Tomorrow's hours after 03 lie one hour later or earlier in its row.
  const int hours = FinnishDayHours(FirstDay + 1);
  if (hours == 25 && today.Hour > kChangingHour) t += slotsPerHour;
  if (hours == 23 && today.Hour == kChangingHour) return -1;
  if (hours == 23 && today.Hour > kChangingHour) t -= slotsPerHour;
  return t;
}

std::string TPorssihinnat::HourText(const TSlotTime& time) {
  return IntToText(time.Hour) + time.PassMark();
}

long long TPorssihinnat::SlotFromTodayAt(TUtcSeconds utc) const {
  if (FirstDay == 0.0 || JaksojaPaivassa < 24) return -1;
  const long long slotSeconds = 86400LL / JaksojaPaivassa;
  const TUtcSeconds start = FinnishDayStartUtc(FirstDay);
  if (utc < start) return -1;
  const long long s = (utc - start) / slotSeconds;
  return s < SlotsOfTwoDays() ? s : -1;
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
  // price cut short ("9,4" of "9,45"): no price of it is trusted. (An unclosed block has its
  // opening tag: the file and its lines are not empty.)
  // A byte 26 ends the text where it stands, as a line end would.
  if (PageStatus == TPageStatus::Unclosed) {
    const bool lastLineEnded =
        bytes.find('\x1a') != std::string::npos || bytes.back() == '\r' || bytes.back() == '\n';
    if (!lastLineEnded && !Contains(lines.back(), "<pre>") && !Rivit.empty()) Rivit.pop_back();
  }
  return found;
}

bool TPorssihinnat::HasPrice(int d, int s) const {
  if (d < 0 || d > 1 || s < 0 || s >= SlotsOfDay(d) || s >= kCellsPerDay) return false;
  // Tomorrow's cells hold zeros or leftovers while tomorrow is not known: never prices.
  if (d == 1 && !HuomennaTiedossa) return false;
  return Hinta[d][s] != EiHintaa;
}

bool TPorssihinnat::DayOfSlot(long long s, int& d, int& slot) const {
  const int today = SlotsOfDay(0);
  if (today <= 0 || s < 0 || s >= SlotsOfTwoDays()) return false;
  d = s < today ? 0 : 1;
  slot = static_cast<int>(s < today ? s : s - today);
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
  for (int s = 0; s < SlotsOfDay(1); ++s) {
    if (HasPrice(1, s)) return true;
  }
  return false;
}

bool TPorssihinnat::HasPricesToday() const {
  for (int s = 0; s < SlotsOfDay(0); ++s) {
    if (HasPrice(0, s)) return true;
  }
  return false;
}

bool TPorssihinnat::HasPrices() const {
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < SlotsOfDay(d); ++s) {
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

// The date of a page date text "D.M." in the year that puts it nearest to today; 0 for a text
// that is no date of the calendar (31.2.) and while today is not known.
TDateTime PageDateNear(const std::string& text, TDateTime today) {
  const int ordinal = PageDateOrdinal(text);
  if (ordinal < 0 || today <= 0.0) return 0.0;
  const int month = ordinal / 32;
  const int day = ordinal % 32;
  int year = 0, m = 0, d = 0;
  DecodeDate(today, year, m, d);
  TDateTime best = 0.0;
  for (int y = year - 1; y <= year + 1; ++y) {
    const TDateTime date = EncodeDateTime(y, month, day);
    int yy = 0, mm = 0, dd = 0;
    DecodeDate(date, yy, mm, dd);
    if (mm != month || dd != day) return 0.0;
    if (best == 0.0 || std::fabs(date - today) < std::fabs(best - today)) best = date;
  }
  return best;
}

// Puts one day's cells as Tulkitse writes them (by the clock: hour h at h * slotsPerHour, the
// second pass of hour 03 after hour 23) in the order of time of a day of `hours` hours. False when
// the cells held a price of an hour the day does not have: hour 03 on the day of 23 hours, or its
// second pass on a day that has one; such a price is left out.
bool PutInOrderOfTime(double (&row)[kCellsPerDay], int slotsPerHour, int hours) {
  const int k = slotsPerHour;
  double clock[kCellsPerDay];
  for (int s = 0; s < kCellsPerDay; ++s) clock[s] = row[s];
  auto priced = [&clock](int from, int count) {
    for (int s = from; s < from + count; ++s)
      if (clock[s] != EiHintaa) return true;
    return false;
  };
  const int repeat = 24 * k;
  bool fits = true;
  int out = 0;
  for (int h = 0; h < 24; ++h) {
    if (hours == 23 && h == kChangingHour) {
      fits = fits && !priced(h * k, k);
      continue;
    }
    for (int q = 0; q < k; ++q) row[out++] = clock[h * k + q];
    if (hours == 25 && h == kChangingHour)
      for (int q = 0; q < k; ++q) row[out++] = clock[repeat + q];
  }
  if (hours != 25) fits = fits && !priced(repeat, k);
  while (out < kCellsPerDay) row[out++] = EiHintaa;
  return fits;
}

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

TPagesRead TPorssihinnat::ReadPages(TDateTime today) {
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

  std::string& newest = result.NewestDate;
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

  FirstDay = PageDateNear(Paivays, today);
  if (JaksojaPaivassa >= 24) {
    for (int d = 0; d < 2; ++d) {
      const int hours = FirstDay == 0.0 ? 24 : FinnishDayHours(FirstDay + d);
      const bool fits = PutInOrderOfTime(Hinta[d], JaksojaPaivassa / 24, hours);
      // Tomorrow's cells hold zeros while its prices are not published: no prices to tell of.
      if (!fits && FirstDay != 0.0 && (d == 0 || HuomennaTiedossa))
        result.HourNotOnDay.push_back(FirstDay + d);
    }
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
  TPageHours hours(1);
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
    // hour word followed by its price; tomorrow's side prints "-" while its prices are unknown. A
    // line of fewer hours (the last of a day of 25 hours) tells its sides by where they stand.
    const TPageLine read = ReadPageLine(line);
    if (read.Kind == TPageLineKind::Hours && read.Columns.size() <= 4) {
      const std::vector<TPageColumn>& c = read.Columns;
      std::vector<int> days;
      for (std::size_t i = 0; i < c.size(); ++i)
        days.push_back(c.size() == 4 ? (i < 2 ? 0 : 1) : (c[i].Position < kTomorrowColumn ? 0 : 1));
      std::vector<int> hourWords;
      for (const TPageColumn& column : c) hourWords.push_back(column.Hour);
      std::vector<int> cells;
      if (!hours.Place(days, hourWords, cells)) {
        UnreadableLines.push_back(line);
        continue;
      }
      bool dashSeen = false;
      for (std::size_t i = 0; i < c.size(); ++i) {
        // Only tomorrow's first hour of a line tells whether tomorrow's prices are missing.
        if (days[i] == 1 && !dashSeen) {
          dashSeen = true;
          if (c[i].Dash) HuomennaTiedossa = false;
        }
        StorePrice(Hinta[days[i]], cells[i], c[i].Price);
      }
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
  const long long n = SlotsOfDay(0);
  const long long t = s + o;
  if (d == 0) return (t >= n && HuomennaTiedossa) ? 1 : 0;
  // Tomorrow's windows reach back into today, but never before today's first slot.
  return t < 0 ? 0 : 1;
}

int TPorssihinnat::JaksoIndeksi(int d, int s, long long o) const {
  const long long n = SlotsOfDay(0);
  const long long m = SlotsOfDay(1);
  const long long t = s + o;
  if (d == 0) {
    if (t < 0) return 0;
    if (t < n) return static_cast<int>(t);
    // Into tomorrow while it is known; a window reaching past tomorrow too (an offset above 17
    // hours) wraps into tomorrow's first slots again, which stays inside the row.
    return HuomennaTiedossa ? static_cast<int>((t - n) % m) : static_cast<int>(n - 1);
  }
  // A large negative JuoksevaPoikkeama could put tomorrow's first windows before the start of
  // today; like today's own windows, they then repeat today's first slot.
  if (t < -n) return 0;
  if (t < 0) return static_cast<int>(n + t);
  if (t < m) return static_cast<int>(t);
  return static_cast<int>(m - 1);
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
    const int slots = SlotsOfDay(d);
    int prices = 0;
    for (int s = 0; s < slots; ++s)
      if (HasPrice(d, s)) ++prices;
    // Divided per price as it is added, so that a complete day gives exactly the sum of p / n.
    PaivanKeskiarvo[d] = prices > 0 ? 0.0 : EiHintaa;
    for (int s = 0; s < slots; ++s) {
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
