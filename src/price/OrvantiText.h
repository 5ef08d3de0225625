// The price model: today's and tomorrow's prices per slot and what is computed from them. This
// class models hourly prices (24 slots a day) from teletext page 188.
#pragma once

#include <string>
#include <vector>

// The no-price value: a table cell equal to it has no price.
extern const double EiHintaa;

// The hourly fetch command; `Hae` appends a blank and the page file name. Replaced from the
// settings by the window at start-up.
extern std::string Hakukomento;
// The built-in default of Hakukomento.
std::string DefaultHakukomento();

class TPorssihinnat {
 public:
  // An empty model: every cell of all 96 slots EiHintaa. JuoksevaPoikkeama comes from the key of
  // section "Laskenta" of the settings store (IniFileName), which is written with 0 when missing.
  TPorssihinnat();
  virtual ~TPorssihinnat() = default;

  int JaksojaPaivassa = 24;
  // The cleaned lines of the preformatted block of the page file read last.
  std::vector<std::string> Rivit;
  std::string SivuTiedosto;
  std::string PerusNimi = "Orvanti";
  std::string Paivays;
  bool HuomennaTiedossa = false;
  double PaivanKeskiarvo[2];
  double KeskiarvoKayra[2][96];
  double MaksimiKayra[2][96];
  double Hinta[2][96];
  double Maksimi = 1.0;
  double Minimi = 0.0;
  int JuoksevaPoikkeama = 0;

  // Fetches the page file(s) by running the fetch command; returns when it has ended.
  virtual void Hae();
  // Parses Rivit into the tables: Paivays from the heading line, the prices of the lines after
  // the start line, HuomennaTiedossa false when the page marks tomorrow's prices missing. Writes
  // only the cells the page names (a slot outside 0..95 is ignored); true when the price block
  // was found.
  virtual bool Tulkitse();

  // Every cell of the model's slots, PaivanKeskiarvo, Maksimi (1.0), Minimi (0.0), Paivays and
  // HuomennaTiedossa back to empty; Rivit, SivuTiedosto, PerusNimi and JuoksevaPoikkeama stay.
  void Tyhjenna();
  // Moves tomorrow's prices to today and leaves 0.0 in tomorrow's cells; tomorrow becomes unknown.
  void SiirraPaiva();
  // Reads one page file's preformatted block into Rivit, each line with its character references
  // decoded; true when "<pre>" was found. A name that is no existing file (or is a folder) gives
  // false and changes nothing; otherwise SivuTiedosto takes the name and Rivit is replaced, and a
  // file that cannot be read gives false with Rivit empty. Never throws on file contents.
  bool LueSivu(const std::string& fileName);
  // Statistics: Maksimi, Minimi, PaivanKeskiarvo and, for every slot that has a price, the
  // running average and maximum over a window of 12 hours shifted by JuoksevaPoikkeama.
  void Laske();
  // The day and the slot of the window cell at offset o from slot s of day d. Whatever o is, the
  // cell lies in the two days: before today's first slot it is today's first slot; past today's
  // end it is tomorrow's slot (s + o) mod JaksojaPaivassa when tomorrow is known, else today's last
  // slot; past tomorrow's end it is tomorrow's last slot. The offset is 64-bit so that any
  // JuoksevaPoikkeama the settings can hold works without overflow.
  int PaivaIndeksi(int d, int s, long long o) const;
  int JaksoIndeksi(int d, int s, long long o) const;
  // Writes the tab-separated export; an empty name derives it from SivuTiedosto. False when the
  // file could not be written.
  bool VieTsv(const std::string& fileName);

 protected:
  // For the quarter-hour model.
  explicit TPorssihinnat(int jaksojaPaivassa);
};
