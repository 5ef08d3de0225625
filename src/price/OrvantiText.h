// The price model: today's and tomorrow's prices per slot and what is computed from them. This
// class models hourly prices (24 slots a day) from teletext page 188.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Clock.h"
#include "FinnishTime.h"
#include "KvWin.h"
#include "OrvantiSettings.h"

// The no-price value: a table cell equal to it has no price.
extern const double EiHintaa;

// The cells of a table row: the quarter hours of the longest day, the 25 hours of the day summer
// time ends. A day's prices stand in its row in the order of time, from its first slot on.
constexpr int kSlotCells = 100;

// When a slot of the model begins: its Finnish clock time and the UTC instant.
struct TSlotTime {
  TDateTime Day = 0.0;  // the Finnish date (whole days)
  int Hour = 0;         // the clock hour, 0..23
  int Minute = 0;
  // The second pass of the hour that comes twice on the day summer time ends (03, at +02:00).
  bool SecondPass = false;
  // Both passes of that hour: a text of the slot's time then needs its offset to be clear.
  bool Repeated = false;
  int OffsetMinutes = 120;
  TUtcSeconds Utc = 0;  // 0 while the model's dates are not known
  // What a text of the slot's clock time carries after it: "²" on the second pass, else nothing.
  const char* PassMark() const { return SecondPass ? "²" : ""; }
};

// When slot s of the two days counted from today's first slot begins on days of 24 hours of
// slotsPerDay slots (24 or 96), whose dates are not known: Day is 0 for today, 1 for tomorrow.
TSlotTime NominalSlotTime(long long s, int slotsPerDay);

// The page files of a base name for a model of slotsPerDay slots: baseName + ".html" for 24 (the
// hourly page), else baseName + "1.html" .. baseName + n + ".html", one sub-page per 24 slots.
std::vector<std::string> PageFileNames(const std::string& baseName, int slotsPerDay);

// A page file larger than this is not read: real pages are a few kilobytes, and anything this
// large is no teletext page. The built-in fetch commands limit their downloads to it as well.
constexpr std::uintmax_t kMaxPageBytes = 1 << 20;

// What the last LueSivu found.
enum class TPageStatus {
  Read,        // a block that ends with "</pre>"
  Unclosed,    // "<pre>" but no "</pre>" after it: read to the end, as a cut-off download looks
  NoBlock,     // no "<pre>" line before any "</pre>"
  Missing,     // nothing of that name
  TooLarge,    // over kMaxPageBytes: not read
  Unreadable,  // exists but cannot be read; PageError holds the system's reason
};

// What reading one page file found.
struct TPageRead {
  std::string Name;
  TPageStatus Status = TPageStatus::Missing;
  std::string Error;    // the system's reason when Status is Unreadable
  std::string Date;     // the page's date text; empty when it has no heading
  bool Parsed = false;  // its price block was found
  // Its date is not the newest of the page set (a sub-page that was not refreshed): it gives no
  // prices, so that prices of two days never pass for one.
  bool Stale = false;
  // The lines of its price block that hold prices but could not be read (as the parser's
  // UnreadableLines): their prices are left out.
  std::vector<std::string> UnreadableLines;
  // Its block was cut off (Status Unclosed): a download broken off. The prices before the cut are
  // taken; a last line that the cut went through is not.
  bool Cut() const { return Status == TPageStatus::Unclosed; }
};

// What reading a model's page files found, file by file in reading order.
struct TPagesRead {
  std::vector<TPageRead> Pages;
  // The last parse that ran found its price block: the statistics may run.
  bool Parsed = false;
  // The date of the pages whose prices were taken: the newest of the parsed pages' (NewerPageDate),
  // which the model's Paivays becomes; empty when none was parsed.
  std::string NewestDate;
  // The dates (Finnish, whole days) for which the pages gave a price of an hour that does not
  // exist: hour 03 on the day summer time begins, or a second hour 03 on a day that has one.
  std::vector<TDateTime> HourNotOnDay;
  // The names of the pages that were left out because their date was older than the others'.
  std::vector<std::string> StaleNames() const;
};

// The newer of two page date texts ("16.12."), which carry no year: a date up to half a year after
// the other is the newer one, so 1.1. is newer than 31.12. A text that is no date loses to one
// that is.
const std::string& NewerPageDate(const std::string& a, const std::string& b);

// What a fetch did: how its command ended, and which page files it was stopped from spoiling.
struct TFetchReport {
  TProcessResult Process;
  // Page files whose new content gave no prices while the old one did: put back byte for byte.
  std::vector<std::string> Restored;
};

class TPorssihinnat {
 public:
  // An empty model of these settings (their JuoksevaPoikkeama and fetch command): every cell
  // EiHintaa. Reads no file.
  explicit TPorssihinnat(const TOrvantiSettings& settings = TOrvantiSettings());
  virtual ~TPorssihinnat() = default;

  // The slots of a day of 24 hours (24 or 96): the nominal count. A day on which the clocks change
  // has the slots of 23 or 25 hours (SlotsOfDay).
  int JaksojaPaivassa = 24;
  // The cleaned lines of the preformatted block of the page file read last.
  std::vector<std::string> Rivit;
  std::string SivuTiedosto;
  std::string PerusNimi = "Orvanti";
  std::string Paivays;
  bool HuomennaTiedossa = false;
  double PaivanKeskiarvo[2];
  double KeskiarvoKayra[2][kSlotCells];
  double MaksimiKayra[2][kSlotCells];
  double Hinta[2][kSlotCells];
  double Maksimi = 1.0;
  double Minimi = 0.0;
  int JuoksevaPoikkeama = 0;
  // The hourly fetch command; `Hae` appends a blank and the page file name.
  std::string Hakukomento;

  // Fetches the page file(s) by running the fetch command through runner; returns when it has ended. Whatever
  // the command (built-in or the user's own), a page file that gave prices before it and gives none after it
  // (an error page, a cut-off or oversized download, a deleted file) is put back as it was. Changes no field
  // of the model.
  virtual TFetchReport Hae(TProcessRunner& runner);
  // Parses Rivit into the tables: Paivays from the heading line, the prices of the lines after
  // the start line, HuomennaTiedossa false when the page marks tomorrow's prices missing. A price
  // line is read by its words (OrvantiPageLine): its hour words say where each price goes, so a
  // price of any width lands in its own slot. A line that holds prices but cannot be read that way
  // gives none and goes into UnreadableLines. Writes only the cells the page names; true when the
  // price block was found.
  // The cells are those of the clock (TPageHours): hour h's first slot is h * (JaksojaPaivassa /
  // 24), and the second pass of hour 03 (listed twice on the day summer time ends) goes to the cells
  // after hour 23's; ReadPages puts each day in the order of time. Any other hour named twice on
  // one day of a page is a line that cannot be read.
  virtual bool Tulkitse();
  // The price lines the last Tulkitse could not read, as they stand in Rivit.
  std::vector<std::string> UnreadableLines;

  // Every cell, PaivanKeskiarvo, Maksimi (1.0), Minimi (0.0), Paivays, FirstDay and
  // HuomennaTiedossa back to empty; Rivit, SivuTiedosto, PerusNimi and JuoksevaPoikkeama stay.
  void Tyhjenna();
  // Moves tomorrow's prices to today and leaves 0.0 in tomorrow's cells; tomorrow becomes unknown.
  // When tomorrow was not known (HuomennaTiedossa false) today's cells get EiHintaa instead: the
  // zeros a page prints for unpublished prices never become today's prices. FirstDay moves on a
  // day.
  void SiirraPaiva();

  // The Finnish date of today's row (its whole part), 0 while not known: every day then has
  // JaksojaPaivassa slots. ReadPages sets it from the pages' date; SiirraPaiva moves it on.
  TDateTime FirstDay = 0.0;
  // The slots of day d (0 today, 1 tomorrow): JaksojaPaivassa on a day of 24 hours, those of 23
  // or 25 hours on the days the clocks change; 0 for any other d.
  int SlotsOfDay(int d) const;
  // The slots of today and tomorrow together.
  int SlotsOfTwoDays() const { return SlotsOfDay(0) + SlotsOfDay(1); }
  // When slot s of day d begins. s may be SlotsOfDay(d): the start of the next day. Without
  // FirstDay the clock time is the nominal one (hour s / slots per hour) and Utc is 0.
  TSlotTime SlotTime(int d, int s) const;
  // SlotTime of slot s counted over the two days from today's first slot (SlotsOfTwoDays() is the
  // end of tomorrow).
  TSlotTime SlotTimeFromToday(long long s) const;
  // The slot (counted from today's first) in which the instant utc lies, when it lies in the two
  // days and FirstDay is known; -1 otherwise.
  long long SlotFromTodayAt(TUtcSeconds utc) const;
  // Tomorrow's slot that stands beside today's slot s in the day chart: the same slot on days of
  // one length, else the one that begins at the same clock time (the first pass of a repeated
  // hour); -1 when tomorrow has no such time (hour 03 on the day summer time begins).
  int TomorrowBeside(int s) const;
  // The text of a slot's clock hour in the strip and the chart: "3", and "3²" for the second pass
  // of the hour that comes twice.
  static std::string HourText(const TSlotTime& time);
  // Reads one page file's preformatted block into Rivit, each line with its character references
  // decoded; true when "<pre>" was found. A block without "</pre>" is read to the end of the file,
  // less a last line that has no line end: the cut went through it. A name under which nothing
  // exists gives false and
  // changes nothing but PageStatus; otherwise SivuTiedosto takes the name and Rivit is replaced,
  // and a name that cannot be read as a file (a folder, no permission) or a file larger than
  // kMaxPageBytes gives false with Rivit empty. Sets PageStatus (and PageError). Never throws on
  // file contents.
  bool LueSivu(const std::string& fileName);
  TPageStatus PageStatus = TPageStatus::Missing;
  std::string PageError;
  // True when the file, read and parsed by this model's kind, gives prices: a closed block, a
  // heading date and at least one price. Leaves every field as it was.
  bool PageGivesPrices(const std::string& fileName);
  // The page files the model reads: PageFileNames(PerusNimi, JaksojaPaivassa).
  std::vector<std::string> PageFiles() const;
  // Reads every page file of the model into an emptied model (Tyhjenna first) and tells what each
  // gave. Pages are parsed one by one; a page whose date is older than the newest page date gives
  // no prices. Paivays becomes the newest date; HuomennaTiedossa is true only when a page that was
  // taken wrote tomorrow's prices and the last such page did not mark them missing. Does not run
  // the statistics.
  // FirstDay becomes the date of Paivays in the year that puts it nearest to today (a Finnish
  // date-time; 0 leaves the dates unknown), and each day's prices are put in the order of time:
  // on the day summer time ends the second pass of hour 03 follows its first; on the day it
  // begins hour 03 does not exist, and a price the pages give for it is left out
  // (TPagesRead::HourNotOnDay).
  TPagesRead ReadPages(TDateTime today = 0.0);
  // The newest modification time of the page files that gave prices to the last ReadPages, as
  // Finnish wall time (FileWriteTime); 0 when none is known.
  TDateTime PagesWritten = 0.0;
  // The last ReadPages left a page out because its date was older than the others'.
  bool StalePages = false;
  // The last ReadPages took prices from a page whose block was cut off: the rest of it is missing.
  bool CutPages = false;
  // True when slot s of day d holds a price: a slot of the model, a cell that is not EiHintaa, and
  // for tomorrow only while tomorrow is known. Every reader of prices asks this.
  bool HasPrice(int d, int s) const;
  // The price of slot s counted over the two days from today's first slot (today 0..n-1,
  // tomorrow n..2n-1); EiHintaa where there is no price (HasPrice false, or s outside).
  double PriceFromToday(long long s) const;
  // The day (0 today, 1 tomorrow) and the slot of that day of slot s counted over the two days
  // from today's first slot; false, leaving d and slot alone, for s outside the two days.
  bool DayOfSlot(long long s, int& d, int& slot) const;
  // True when slot s counted over the two days from today's first slot holds a price.
  bool HasPriceFromToday(long long s) const;
  // True when any cell of the model's slots holds a price.
  bool HasPrices() const;
  // True when any of today's cells holds a price.
  bool HasPricesToday() const;
  // True when any of tomorrow's cells holds a price (so only while tomorrow is known).
  bool HasPricesTomorrow() const;
  // Statistics over the prices only (HasPrice): Maksimi, Minimi; PaivanKeskiarvo, the mean of the
  // day's prices (EiHintaa for a day without any); and for every slot that has a price the running
  // average (the mean of the window's cells that have a price, the slot's own price when none has)
  // and maximum (the largest of those and the slot's own price) over a window of 12 hours shifted by
  // JuoksevaPoikkeama. A complete table gives exactly what sum / 12 hours gives. The window counts
  // real time: 12 hours are 12 hours of slots across a change of the clocks too.
  void Laske();
  // The day and the slot of the window cell at offset o from slot s of day d. Whatever o is, the
  // cell lies in the two days: before today's first slot it is today's first slot; past today's
  // end it is tomorrow's slot (s + o - today's slots) mod tomorrow's slots when tomorrow is known,
  // else today's last slot; past tomorrow's end it is tomorrow's last slot. The offset is 64-bit so that any
  // JuoksevaPoikkeama the settings can hold works without overflow.
  int PaivaIndeksi(int d, int s, long long o) const;
  int JaksoIndeksi(int d, int s, long long o) const;
  // Writes the tab-separated export; an empty name derives it from SivuTiedosto. False when the
  // file could not be written (as WriteTextLines: a read-only file stays, a link is written
  // through), with the reason in error when given.
  bool VieTsv(const std::string& fileName, std::string* error = nullptr);

 protected:
  // For the quarter-hour model.
  TPorssihinnat(const TOrvantiSettings& settings, int jaksojaPaivassa);
  // Runs a fetch command line and puts back any of pageFiles that it spoiled (see Hae).
  TFetchReport FetchPages(TProcessRunner& runner, const std::string& commandLine,
                          const std::vector<std::string>& pageFiles);
};
