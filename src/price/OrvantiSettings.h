// The program's settings as one value, and the one place that knows the settings file's keys: their
// sections, names and defaults. Read at start-up and handed to the window, the price models and the
// fetch; a single key changed while the window runs is written back through WriteSetting.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "OrvantiTotalPrice.h"

// The built-in fetch commands. The hourly one gets a blank and the page file name appended by
// `Hae`; the quarter-hour one runs unchanged.
std::string DefaultHakukomento();
std::string DefaultHakukomentoQ();

// The strip shows at most a day's hours after the current one: rows past the end of tomorrow
// would have no price cells.
constexpr int kMaxStripHours = 24;

// The lengths of the cheapest window, in minutes, that the settings and the command line take: one
// quarter hour up to a whole day.
constexpr int kMinCheapestMinutes = 15;
constexpr int kMaxCheapestMinutes = 1440;

struct TOrvantiSettings {
  // Section "Orvanti": the strip's hours and the price limits of its colours.
  int Vaakapalkkeja = 4;
  int RajaH = 20;
  int RajaM = 12;
  int RajaL = 5;
  // The length of the cheapest window in minutes; 0 is off, and so is a stored value outside
  // kMinCheapestMinutes..kMaxCheapestMinutes (the file keeps it; one above is named on standard
  // error). Written when the user picks a length.
  int HalvinJakso = 0;
  // The notification-area icon and its notices on or off; the date ("2025-12-17") of the last
  // tomorrow whose prices a notice announced, empty for none. Not written at start-up; each is
  // written when it changes.
  bool Ilmoitusalue = true;
  bool Ilmoitukset = true;
  std::string HuominenIlmoitettu;
  // Section "Hinnat": the fetch commands, the hour from which tomorrow's prices are fetched while
  // they are unknown, and the quarter-hour model.
  std::string Hakukomento = DefaultHakukomento();
  std::string HakukomentoQ = DefaultHakukomentoQ();
  int Hakuaika = 14;
  bool Vartti = true;
  // The quarter prices shown as the hourly means of their hours. Not written at start-up; written
  // when the user switches it.
  bool Tuntikeskiarvo = false;
  // Section "Laskenta": a fixed page date (no roll-over, no automatic fetch) and the shift of the
  // running statistics' window.
  bool StaticDate = false;
  int JuoksevaPoikkeama = 0;
  // Section "Kokonaishinta": the margin, tax and transfer fees of the price paid, in c/kWh with VAT,
  // and whether the window shows the totals. A missing key is 0 (no night hours); nothing of the
  // section is written until the user saves it.
  TTotalPriceSettings Kokonaishinta;
};

// The window's start-up read of fileName (IniFileName when empty), in one open of the settings
// store: the nine window keys, written back all nine when any was missing, then RajaH raised to at
// least 1 (the values written back are these); then JuoksevaPoikkeama as ReadJuoksevaPoikkeama
// reads it, and HalvinJakso (below kMinCheapestMinutes off), the three keys of the notification
// area and Tuntikeskiarvo, which are never written here. A missing or unreadable file gives the defaults, and
// is then written with them. An integer outside its key's range (SettingRange) is the key's default and one
// line on err that names the key; a present key keeps its line in the file; Vaakapalkkeja is held
// to 1..kMaxStripHours instead. The section "Kokonaishinta" as ReadTotalPriceSettings reads it, its warnings
// on err.
TOrvantiSettings ReadSettings(const std::string& fileName = std::string(), std::ostream& err = std::cerr);

// Only the section "Kokonaishinta" of fileName (IniFileName when empty); writes nothing. A value
// that ReadTotalPriceValue does not read is 0 for its key (no hour for the night's hours) and gives
// one line on err that names the key and why.
TTotalPriceSettings ReadTotalPriceSettings(const std::string& fileName = std::string(),
                                           std::ostream& err = std::cerr);

// A figure of the section "Kokonaishinta" as written to the file and shown in its dialog: a
// decimal point and as few decimals as the value needs ("0.5", "2.82752", "3").
std::string TotalPriceText(double value);
// The reading of a figure typed into the file or the dialog: blanks around it, an optional sign,
// digits and at most one decimal point. False, value untouched, for anything else. More digits
// than a double holds read as an infinity.
bool TotalPriceValue(const std::string& text, double& value);

// The keys of the settings file, one for each field of TOrvantiSettings.
enum class TSettingKey {
  Vaakapalkkeja,
  RajaH,
  RajaM,
  RajaL,
  Hakukomento,
  HakukomentoQ,
  Hakuaika,
  Vartti,
  StaticDate,
  HalvinJakso,
  Ilmoitusalue,
  Ilmoitukset,
  HuominenIlmoitettu,
  JuoksevaPoikkeama,
  Marginaali,
  Vero,
  Siirto,
  SiirtoYo,
  YoAlkaa,
  YoLoppuu,
  SiirtoTalvi,
  Naytetaan,
  Tuntikeskiarvo,
};

// The keys of the section "Kokonaishinta", in the order the file and the dialog list them.
extern const TSettingKey kTotalPriceKeys[8];

// The values a number key may hold, both ends included; texts and switches have no bounds.
struct TSettingRange {
  double Min;
  double Max;
};
TSettingRange SettingRange(TSettingKey key);

// How a text reads as the value of a key of the section "Kokonaishinta".
enum class TValueReading {
  Read,
  NotANumber,    // a figure that is no number; an hour or a switch that is no whole number
  DecimalComma,  // a figure written with a decimal comma
  OutOfRange,    // a number outside SettingRange(key), an infinity of digits included
};
// Reads text (not empty) as the key's value: a figure as TotalPriceValue reads it, an hour or the
// switch as digits alone, blanks around them allowed. value is set only when Read.
TValueReading ReadTotalPriceValue(TSettingKey key, const std::string& text, double& value);

// Writes the value that settings holds for key to the program's settings file (the store IniFile:
// open, write, release), under the key's own section and name.
void WriteSetting(const TOrvantiSettings& settings, TSettingKey key);

// The keys whose values differ between before and after, in the order of the settings file's keys.
std::vector<TSettingKey> ChangedSettingKeys(const TOrvantiSettings& before, const TOrvantiSettings& after);

// Only the key JuoksevaPoikkeama of section "Laskenta" (the batch run's one setting), written with 0
// when missing so that the user finds it in the file; outside its range, 0 and a line on err.
int ReadJuoksevaPoikkeama(const std::string& fileName = std::string(), std::ostream& err = std::cerr);
