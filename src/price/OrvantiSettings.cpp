#include "OrvantiSettings.h"

#include <cctype>
#include <locale>
#include <sstream>

#include "KvFiles.h"
#include "KvStrNum.h"

namespace {

// Real, Hour and Switch are the fields of the section "Kokonaishinta" (TTotalPriceSettings): a
// decimal, a whole hour (-1 when not set), and 0 or 1.
enum class TKind { Integer, Text, Boolean, Real, Hour, Switch };

// Every key of the settings file that the program reads or writes, with its section, and the field
// that holds it. The defaults are those of a TOrvantiSettings as constructed.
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
};

constexpr TKeyDef Int(TSettingKey key, const char* section, const char* name, int TOrvantiSettings::*field) {
  return {key, section, name, TKind::Integer, field, nullptr, nullptr, nullptr, nullptr, nullptr};
}
constexpr TKeyDef Txt(TSettingKey key, const char* section, const char* name,
                      std::string TOrvantiSettings::*field) {
  return {key, section, name, TKind::Text, nullptr, field, nullptr, nullptr, nullptr, nullptr};
}
constexpr TKeyDef Bool(TSettingKey key, const char* section, const char* name,
                       bool TOrvantiSettings::*field) {
  return {key, section, name, TKind::Boolean, nullptr, nullptr, field, nullptr, nullptr, nullptr};
}
constexpr TKeyDef Real(TSettingKey key, const char* section, const char* name,
                       double TTotalPriceSettings::*field) {
  return {key, section, name, TKind::Real, nullptr, nullptr, nullptr, field, nullptr, nullptr};
}
constexpr TKeyDef Hour(TSettingKey key, const char* section, const char* name,
                       int TTotalPriceSettings::*field) {
  return {key, section, name, TKind::Hour, nullptr, nullptr, nullptr, nullptr, field, nullptr};
}
constexpr TKeyDef Switch(TSettingKey key, const char* section, const char* name,
                         bool TTotalPriceSettings::*field) {
  return {key, section, name, TKind::Switch, nullptr, nullptr, nullptr, nullptr, nullptr, field};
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
    Int(K::Vaakapalkkeja, kOrvanti, "Vaakapalkkeja", &S::Vaakapalkkeja),
    Int(K::RajaH, kOrvanti, "RajaH", &S::RajaH),
    Int(K::RajaM, kOrvanti, "RajaM", &S::RajaM),
    Int(K::RajaL, kOrvanti, "RajaL", &S::RajaL),
    Txt(K::Hakukomento, kHinnat, "Hakukomento", &S::Hakukomento),
    Txt(K::HakukomentoQ, kHinnat, "HakukomentoQ", &S::HakukomentoQ),
    Int(K::Hakuaika, kHinnat, "Hakuaika", &S::Hakuaika),
    Bool(K::Vartti, kHinnat, "Vartti", &S::Vartti),
    Bool(K::StaticDate, kLaskenta, "StaticDate", &S::StaticDate),
    Int(K::HalvinJakso, kOrvanti, "HalvinJakso", &S::HalvinJakso),
    Bool(K::Ilmoitusalue, kOrvanti, "Ilmoitusalue", &S::Ilmoitusalue),
    Bool(K::Ilmoitukset, kOrvanti, "Ilmoitukset", &S::Ilmoitukset),
    Txt(K::HuominenIlmoitettu, kOrvanti, "HuominenIlmoitettu", &S::HuominenIlmoitettu),
    Int(K::JuoksevaPoikkeama, kLaskenta, "JuoksevaPoikkeama", &S::JuoksevaPoikkeama),
    Real(K::Marginaali, kKokonaishinta, "Marginaali", &T::Marginaali),
    Real(K::Vero, kKokonaishinta, "Vero", &T::Vero),
    Real(K::Siirto, kKokonaishinta, "Siirto", &T::Siirto),
    Real(K::SiirtoYo, kKokonaishinta, "SiirtoYo", &T::SiirtoYo),
    Hour(K::YoAlkaa, kKokonaishinta, "YoAlkaa", &T::YoAlkaa),
    Hour(K::YoLoppuu, kKokonaishinta, "YoLoppuu", &T::YoLoppuu),
    Real(K::SiirtoTalvi, kKokonaishinta, "SiirtoTalvi", &T::SiirtoTalvi),
    Switch(K::Naytetaan, kKokonaishinta, "Naytetaan", &T::Naytetaan),
    Bool(K::Tuntikeskiarvo, kHinnat, "Tuntikeskiarvo", &S::Tuntikeskiarvo),
};
constexpr int kStartUpKeys = 9;

const TKeyDef& Def(TSettingKey key) {
  for (const TKeyDef& def : kKeys)
    if (def.Key == key) return def;
  return kKeys[0];  // every key is in the table
}

// Reads the key into s, its default being that of a fresh TOrvantiSettings; true when found.
bool Read(TIniFile& ini, const TKeyDef& def, TOrvantiSettings& s) {
  static const TOrvantiSettings defaults;
  switch (def.Kind) {
    case TKind::Integer:
      return ini.ReadInteger(def.Section, def.Name, defaults.*def.Integer, s.*def.Integer);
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

bool IsWholeNumber(const std::string& text, int& value) {
  std::size_t i = text.find_first_not_of(" \t");
  std::size_t end = text.find_last_not_of(" \t");
  if (i == std::string::npos) return false;
  const std::string digits = text.substr(i, end - i + 1);
  if (digits.size() > 2) return false;  // hours and switches are at most two digits
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = TextToInt(digits);
  return true;
}

// Reads a key of the section "Kokonaishinta" into t; a missing key keeps t's value, a value that is
// no number gives its zero and a line on err.
void ReadTotal(TIniFile& ini, const TKeyDef& def, TTotalPriceSettings& t, std::ostream& err) {
  std::string text;
  if (!ini.ReadString(def.Section, def.Name, std::string(), text)) return;
  // An empty value is a key not set (the dialog writes a night hour left out so).
  if (text.find_first_not_of(" \t") == std::string::npos) return;
  bool ok = false;
  switch (def.Kind) {
    case TKind::Real: {
      double value = 0.0;
      ok = TotalPriceValue(text, value);
      t.*def.Real = ok ? value : 0.0;
      break;
    }
    case TKind::Hour: {
      int value = 0;
      ok = IsWholeNumber(text, value) && value <= 23;
      t.*def.Hour = ok ? value : -1;
      break;
    }
    case TKind::Switch: {
      int value = 0;
      ok = IsWholeNumber(text, value) && value <= 1;
      t.*def.Switch = ok && value == 1;
      break;
    }
    default:
      return;
  }
  if (!ok) {
    err << "orvanti: [" << def.Section << "] " << def.Name << "=" << text << " is not "
        << (def.Kind == TKind::Real   ? "a number"
            : def.Kind == TKind::Hour ? "an hour 0..23"
                                      : "0 or 1")
        << "; " << (def.Kind == TKind::Hour ? "not set" : "0") << " is used\n";
  }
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

int ReadOffset(TIniFile& ini) {
  TOrvantiSettings s;
  const TKeyDef& def = Def(TSettingKey::JuoksevaPoikkeama);
  // Writing the default back makes the key visible in the settings file for the user to edit.
  if (!Read(ini, def, s)) Write(ini, def, s);
  return s.JuoksevaPoikkeama;
}

}  // namespace

const TSettingKey kTotalPriceKeys[8] = {K::Marginaali, K::Vero,     K::Siirto,      K::SiirtoYo,
                                        K::YoAlkaa,    K::YoLoppuu, K::SiirtoTalvi, K::Naytetaan};

std::string TotalPriceText(double value) {
  return FloatToTextFixed(1, -6, value);
}

bool TotalPriceValue(const std::string& text, double& value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t");
  std::size_t i = first;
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
  if (in.fail()) return false;
  value = read;
  return true;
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
    if (!Read(ini, kKeys[i], s)) allFound = false;
  // Not among the keys written back: the file gets each when the user changes it.
  Read(ini, Def(TSettingKey::HalvinJakso), s);
  Read(ini, Def(TSettingKey::Ilmoitusalue), s);
  Read(ini, Def(TSettingKey::Ilmoitukset), s);
  Read(ini, Def(TSettingKey::HuominenIlmoitettu), s);
  Read(ini, Def(TSettingKey::Tuntikeskiarvo), s);
  if (s.HalvinJakso < kMinCheapestMinutes || s.HalvinJakso > kMaxCheapestMinutes) s.HalvinJakso = 0;
  if (s.RajaH < 1) s.RajaH = 1;
  if (s.Vaakapalkkeja < 1) s.Vaakapalkkeja = 1;
  if (s.Vaakapalkkeja > kMaxStripHours) s.Vaakapalkkeja = kMaxStripHours;
  if (!allFound)
    for (int i = 0; i < kStartUpKeys; ++i) Write(ini, kKeys[i], s);
  s.JuoksevaPoikkeama = ReadOffset(ini);
  s.Kokonaishinta = ReadTotals(ini, err);
  ini.Release();
  return s;
}

int ReadJuoksevaPoikkeama(const std::string& fileName) {
  TIniFile ini;
  ini.Open(fileName);
  const int offset = ReadOffset(ini);
  ini.Release();
  return offset;
}

void WriteSetting(const TOrvantiSettings& settings, TSettingKey key) {
  IniFile.Open();
  Write(IniFile, Def(key), settings);
  IniFile.Release();
}
