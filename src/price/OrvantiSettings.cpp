#include "OrvantiSettings.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "KvFiles.h"
#include "KvStrNum.h"

namespace {

// Real, Hour and Switch are the fields of the section "Kokonaishinta" (TTotalPriceSettings): a
// decimal, a whole hour (-1 when not set), and 0 or 1.
enum class TKind { Integer, Text, Boolean, Real, Hour, Switch };

// What a number outside its key's range becomes: the key's default, named on standard error
// (Refused), or the nearer end of the range, silently (Held: the strip's hours, as they always were).
enum class TOutside { Refused, Held };

// Every key of the settings file that the program reads or writes, with its section, the field
// that holds it and, for a number, the range it must be in. The defaults are those of a
// TOrvantiSettings as constructed.
struct TKeyDef {
  TSettingKey Key;
  const char* Section;
  const char* Name;
  TKind Kind;
  int TOrvantiSettings::*Integer;
  std::string TOrvantiSettings::*Text;
  bool TOrvantiSettings::*Boolean;
  double TTotalPriceSettings::*Real;
  int TTotalPriceSettings::*Hour;
  bool TTotalPriceSettings::*Switch;
  TSettingRange Range;
  TOutside Outside;
};

// A text or a switch: any value.
constexpr TSettingRange kNoRange = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
// Prices in c/kWh, the fees of the price paid and the strip's limits alike: far beyond any price
// seen, yet plainly a price.
constexpr TSettingRange kPriceRange = {-100, 1000};
// Off or on.
constexpr TSettingRange kSwitchRange = {0, 1};
// The hours of a day.
constexpr TSettingRange kHourRange = {0, kLastClockHour};
// The hour from which tomorrow's prices are fetched; 24 never comes, and fetches them never.
constexpr TSettingRange kFetchHourRange = {0, 24};
// The shifts of the running statistics' window, in hours, for which the window stays inside the
// two days.
constexpr TSettingRange kOffsetRange = {-19, 17};

constexpr TKeyDef Int(TSettingKey key, const char* section, const char* name, int TOrvantiSettings::*field,
                      TSettingRange range, TOutside outside = TOutside::Refused) {
  return {key,     section, name,    TKind::Integer, field, nullptr,
          nullptr, nullptr, nullptr, nullptr,        range, outside};
}
constexpr TKeyDef Txt(TSettingKey key, const char* section, const char* name,
                      std::string TOrvantiSettings::*field) {
  return {key,     section, name,    TKind::Text, nullptr,  field,
          nullptr, nullptr, nullptr, nullptr,     kNoRange, TOutside::Refused};
}
constexpr TKeyDef Bool(TSettingKey key, const char* section, const char* name,
                       bool TOrvantiSettings::*field) {
  return {key,   section, name,    TKind::Boolean, nullptr,  nullptr,
          field, nullptr, nullptr, nullptr,        kNoRange, TOutside::Refused};
}
constexpr TKeyDef Real(TSettingKey key, const char* section, const char* name,
                       double TTotalPriceSettings::*field, TSettingRange range) {
  return {key,     section, name,    TKind::Real, nullptr, nullptr,
          nullptr, field,   nullptr, nullptr,     range,   TOutside::Refused};
}
constexpr TKeyDef Hour(TSettingKey key, const char* section, const char* name,
                       int TTotalPriceSettings::*field) {
  return {key,     section, name,  TKind::Hour, nullptr,    nullptr,
          nullptr, nullptr, field, nullptr,     kHourRange, TOutside::Refused};
}
constexpr TKeyDef Switch(TSettingKey key, const char* section, const char* name,
                         bool TTotalPriceSettings::*field) {
  return {key,     section, name,    TKind::Switch, nullptr,      nullptr,
          nullptr, nullptr, nullptr, field,         kSwitchRange, TOutside::Refused};
}

const char kOrvanti[] = "Orvanti";
const char kHinnat[] = "Hinnat";
const char kLaskenta[] = "Laskenta";
const char kKokonaishinta[] = "Kokonaishinta";

using K = TSettingKey;
using S = TOrvantiSettings;
using T = TTotalPriceSettings;

// The first nine are the window's start-up keys, in the order they are read and written back.
const TKeyDef kKeys[] = {
    Int(K::Vaakapalkkeja, kOrvanti, "Vaakapalkkeja", &S::Vaakapalkkeja, {1, kMaxStripHours}, TOutside::Held),
    Int(K::RajaH, kOrvanti, "RajaH", &S::RajaH, kPriceRange),
    Int(K::RajaM, kOrvanti, "RajaM", &S::RajaM, kPriceRange),
    Int(K::RajaL, kOrvanti, "RajaL", &S::RajaL, kPriceRange),
    Txt(K::Hakukomento, kHinnat, "Hakukomento", &S::Hakukomento),
    Txt(K::HakukomentoQ, kHinnat, "HakukomentoQ", &S::HakukomentoQ),
    Int(K::Hakuaika, kHinnat, "Hakuaika", &S::Hakuaika, kFetchHourRange),
    Bool(K::Vartti, kHinnat, "Vartti", &S::Vartti),
    Bool(K::StaticDate, kLaskenta, "StaticDate", &S::StaticDate),
    Int(K::HalvinJakso, kOrvanti, "HalvinJakso", &S::HalvinJakso, {0, kMaxCheapestMinutes}),
    Bool(K::Ilmoitusalue, kOrvanti, "Ilmoitusalue", &S::Ilmoitusalue),
    Bool(K::Ilmoitukset, kOrvanti, "Ilmoitukset", &S::Ilmoitukset),
    Txt(K::HuominenIlmoitettu, kOrvanti, "HuominenIlmoitettu", &S::HuominenIlmoitettu),
    Int(K::JuoksevaPoikkeama, kLaskenta, "JuoksevaPoikkeama", &S::JuoksevaPoikkeama, kOffsetRange),
    Real(K::Marginaali, kKokonaishinta, "Marginaali", &T::Marginaali, kPriceRange),
    Real(K::Vero, kKokonaishinta, "Vero", &T::Vero, kPriceRange),
    Real(K::Siirto, kKokonaishinta, "Siirto", &T::Siirto, kPriceRange),
    Real(K::SiirtoYo, kKokonaishinta, "SiirtoYo", &T::SiirtoYo, kPriceRange),
    Hour(K::YoAlkaa, kKokonaishinta, "YoAlkaa", &T::YoAlkaa),
    Hour(K::YoLoppuu, kKokonaishinta, "YoLoppuu", &T::YoLoppuu),
    Real(K::SiirtoTalvi, kKokonaishinta, "SiirtoTalvi", &T::SiirtoTalvi, kPriceRange),
    Switch(K::Naytetaan, kKokonaishinta, "Naytetaan", &T::Naytetaan),
    Bool(K::Tuntikeskiarvo, kHinnat, "Tuntikeskiarvo", &S::Tuntikeskiarvo),
};
constexpr int kStartUpKeys = 9;

const TKeyDef& Def(TSettingKey key) {
  for (const TKeyDef& def : kKeys)
    if (def.Key == key) return def;
  return kKeys[0];  // every key is in the table
}

std::string RangeText(const TSettingRange& range) {
  return TotalPriceText(range.Min) + ".." + TotalPriceText(range.Max);
}

// An integer key read into s: its default when missing or when the number is refused for its
// range (named on err), held to the range where the key is held; true when found.
bool ReadIntegerKey(TIniFile& ini, const TKeyDef& def, TOrvantiSettings& s, std::ostream& err) {
  static const TOrvantiSettings defaults;
  const int fallback = defaults.*def.Integer;
  int& value = s.*def.Integer;
  if (!ini.ReadInteger(def.Section, def.Name, fallback, value)) return false;
  if (value >= def.Range.Min && value <= def.Range.Max) return true;
  if (def.Outside == TOutside::Held) {
    value = value < def.Range.Min ? static_cast<int>(def.Range.Min) : static_cast<int>(def.Range.Max);
    return true;
  }
  std::string text;
  ini.ReadString(def.Section, def.Name, std::string(), text);
  err << "orvanti: [" << def.Section << "] " << def.Name << "=" << text << " is outside "
      << RangeText(def.Range) << "; " << fallback << " is used\n";
  value = fallback;
  return true;
}

// Reads the key into s, its default being that of a fresh TOrvantiSettings; true when found.
bool Read(TIniFile& ini, const TKeyDef& def, TOrvantiSettings& s, std::ostream& err) {
  static const TOrvantiSettings defaults;
  switch (def.Kind) {
    case TKind::Integer:
      return ReadIntegerKey(ini, def, s, err);
    case TKind::Text:
      return ini.ReadString(def.Section, def.Name, defaults.*def.Text, s.*def.Text);
    case TKind::Boolean:
      return ini.ReadBoolean(def.Section, def.Name, defaults.*def.Boolean, s.*def.Boolean);
    case TKind::Real:
    case TKind::Hour:
    case TKind::Switch:
      return false;  // ReadTotal
  }
  return false;
}

// Digits only, blanks around them allowed; any number of digits (a long one is simply out of
// every range).
bool IsWholeNumber(const std::string& text, double& value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t");
  double number = 0.0;
  for (std::size_t i = first; i <= last; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    number = number * 10 + (text[i] - '0');
  }
  value = number;
  return true;
}

// Reads a key of the section "Kokonaishinta" into t; a missing key keeps t's value, a value that is
// refused gives the key's zero (no hour for the night's hours) and a line on err.
void ReadTotal(TIniFile& ini, const TKeyDef& def, TTotalPriceSettings& t, std::ostream& err) {
  std::string text;
  if (!ini.ReadString(def.Section, def.Name, std::string(), text)) return;
  // An empty value is a key not set (the dialog writes a night hour left out so).
  if (text.empty()) return;
  double value = 0.0;
  const TValueReading reading = ReadTotalPriceValue(def.Key, text, value);
  switch (def.Kind) {
    case TKind::Real:
      t.*def.Real = reading == TValueReading::Read ? value : 0.0;
      break;
    case TKind::Hour:
      t.*def.Hour = reading == TValueReading::Read ? static_cast<int>(value) : -1;
      break;
    case TKind::Switch:
      t.*def.Switch = reading == TValueReading::Read && value == 1;
      break;
    default:
      return;
  }
  if (reading == TValueReading::Read) return;
  err << "orvanti: [" << def.Section << "] " << def.Name << "=" << text;
  if (def.Kind == TKind::Hour) {
    err << " is not an hour " << RangeText(def.Range) << "; not set is used\n";
    return;
  }
  if (def.Kind == TKind::Switch) {
    err << " is not 0 or 1; 0 is used\n";
    return;
  }
  switch (reading) {
    case TValueReading::DecimalComma:
      err << " is not a number (the decimal point is \".\")";
      break;
    case TValueReading::OutOfRange:
      err << " is outside " << RangeText(def.Range);
      break;
    default:
      err << " is not a number";
      break;
  }
  err << "; 0 is used\n";
}

TTotalPriceSettings ReadTotals(TIniFile& ini, std::ostream& err) {
  TTotalPriceSettings t;
  for (TSettingKey key : kTotalPriceKeys) ReadTotal(ini, Def(key), t, err);
  return t;
}

void Write(TIniFile& ini, const TKeyDef& def, const TOrvantiSettings& s) {
  switch (def.Kind) {
    case TKind::Integer:
      ini.WriteInteger(def.Section, def.Name, s.*def.Integer);
      break;
    case TKind::Text:
      ini.WriteString(def.Section, def.Name, s.*def.Text);
      break;
    case TKind::Boolean:
      ini.WriteBoolean(def.Section, def.Name, s.*def.Boolean);
      break;
    case TKind::Real:
      ini.WriteString(def.Section, def.Name, TotalPriceText(s.Kokonaishinta.*def.Real));
      break;
    case TKind::Hour:
      // An hour not set is written empty, which reads back as not set.
      ini.WriteString(def.Section, def.Name,
                      s.Kokonaishinta.*def.Hour >= 0 ? IntToText(s.Kokonaishinta.*def.Hour) : std::string());
      break;
    case TKind::Switch:
      ini.WriteBoolean(def.Section, def.Name, s.Kokonaishinta.*def.Switch);
      break;
  }
}

// True when the key's field holds the same value in a and b.
bool SameValue(const TKeyDef& def, const TOrvantiSettings& a, const TOrvantiSettings& b) {
  switch (def.Kind) {
    case TKind::Integer:
      return a.*def.Integer == b.*def.Integer;
    case TKind::Text:
      return a.*def.Text == b.*def.Text;
    case TKind::Boolean:
      return a.*def.Boolean == b.*def.Boolean;
    case TKind::Real:
      return a.Kokonaishinta.*def.Real == b.Kokonaishinta.*def.Real;
    case TKind::Hour:
      return a.Kokonaishinta.*def.Hour == b.Kokonaishinta.*def.Hour;
    case TKind::Switch:
      return a.Kokonaishinta.*def.Switch == b.Kokonaishinta.*def.Switch;
  }
  return true;
}

int ReadOffset(TIniFile& ini, std::ostream& err) {
  TOrvantiSettings s;
  const TKeyDef& def = Def(TSettingKey::JuoksevaPoikkeama);
  // Writing the default back makes the key visible in the settings file for the user to edit.
  if (!Read(ini, def, s, err)) Write(ini, def, s);
  return s.JuoksevaPoikkeama;
}

}  // namespace

const TSettingKey kTotalPriceKeys[8] = {K::Marginaali, K::Vero,     K::Siirto,      K::SiirtoYo,
                                        K::YoAlkaa,    K::YoLoppuu, K::SiirtoTalvi, K::Naytetaan};

TSettingRange SettingRange(TSettingKey key) {
  return Def(key).Range;
}

std::string TotalPriceText(double value) {
  return FloatToTextFixed(1, -6, value);
}

bool TotalPriceValue(const std::string& text, double& value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t");
  std::size_t i = first;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  int digits = 0, points = 0;
  for (; i <= last; ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++digits;
    } else if (text[i] == '.' && points == 0) {
      ++points;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  // Read in the classic locale, whatever the program's is: the point is always the decimal point.
  std::istringstream in(text.substr(first, last - first + 1));
  in.imbue(std::locale::classic());
  double read = 0.0;
  in >> read;
  // Digits that pass the largest double fail the stream, and are an infinity.
  if (in.fail()) read = negative ? -HUGE_VAL : HUGE_VAL;
  value = read;
  return true;
}

TValueReading ReadTotalPriceValue(TSettingKey key, const std::string& text, double& value) {
  const TKeyDef& def = Def(key);
  double read = 0.0;
  if (def.Kind == TKind::Real) {
    if (!TotalPriceValue(text, read)) {
      std::string pointed = text;
      const std::size_t comma = pointed.find(',');
      if (comma != std::string::npos) pointed[comma] = '.';
      double ignored = 0.0;
      return comma != std::string::npos && TotalPriceValue(pointed, ignored) ? TValueReading::DecimalComma
                                                                             : TValueReading::NotANumber;
    }
  } else if (!IsWholeNumber(text, read)) {
    return TValueReading::NotANumber;
  }
  // Also false for an infinity of digits.
  if (!(read >= def.Range.Min && read <= def.Range.Max)) return TValueReading::OutOfRange;
  value = read;
  return TValueReading::Read;
}

TTotalPriceSettings ReadTotalPriceSettings(const std::string& fileName, std::ostream& err) {
  TIniFile ini;
  ini.Open(fileName);
  const TTotalPriceSettings t = ReadTotals(ini, err);
  ini.Release();
  return t;
}

TOrvantiSettings ReadSettings(const std::string& fileName, std::ostream& err) {
  TOrvantiSettings s;
  TIniFile ini;
  ini.Open(fileName);
  bool allFound = true;
  for (int i = 0; i < kStartUpKeys; ++i)
    if (!Read(ini, kKeys[i], s, err)) allFound = false;
  // Not among the keys written back: the file gets each when the user changes it.
  Read(ini, Def(TSettingKey::HalvinJakso), s, err);
  Read(ini, Def(TSettingKey::Ilmoitusalue), s, err);
  Read(ini, Def(TSettingKey::Ilmoitukset), s, err);
  Read(ini, Def(TSettingKey::HuominenIlmoitettu), s, err);
  Read(ini, Def(TSettingKey::Tuntikeskiarvo), s, err);
  // Lengths shorter than a quarter hour are no window: off, as 0 is.
  if (s.HalvinJakso < kMinCheapestMinutes) s.HalvinJakso = 0;
  if (s.RajaH < 1) s.RajaH = 1;
  if (!allFound)
    for (int i = 0; i < kStartUpKeys; ++i) Write(ini, kKeys[i], s);
  s.JuoksevaPoikkeama = ReadOffset(ini, err);
  s.Kokonaishinta = ReadTotals(ini, err);
  ini.Release();
  return s;
}

int ReadJuoksevaPoikkeama(const std::string& fileName, std::ostream& err) {
  TIniFile ini;
  ini.Open(fileName);
  const int offset = ReadOffset(ini, err);
  ini.Release();
  return offset;
}

void WriteSetting(const TOrvantiSettings& settings, TSettingKey key) {
  IniFile.Open();
  Write(IniFile, Def(key), settings);
  IniFile.Release();
}

std::vector<TSettingKey> ChangedSettingKeys(const TOrvantiSettings& before, const TOrvantiSettings& after) {
  std::vector<TSettingKey> keys;
  for (const TKeyDef& def : kKeys)
    if (!SameValue(def, before, after)) keys.push_back(def.Key);
  return keys;
}
