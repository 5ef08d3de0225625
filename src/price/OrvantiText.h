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
  // Parses Rivit into the tables; true when the price block was found.
  virtual bool Tulkitse();

  void Tyhjenna();
  void SiirraPaiva();
  // Reads one page file's preformatted block into Rivit; true when "<pre>" was found.
  bool LueSivu(const std::string& fileName);
  void Laske();
  int PaivaIndeksi(int d, int s, int o) const;
  int JaksoIndeksi(int d, int s, int o) const;
  // Writes the tab-separated export; an empty name derives it from SivuTiedosto. False when the
  // file could not be written.
  bool VieTsv(const std::string& fileName);

 protected:
  // For the quarter-hour model.
  explicit TPorssihinnat(int jaksojaPaivassa);
};
