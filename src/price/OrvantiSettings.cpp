#include "OrvantiSettings.h"

#include "KvFiles.h"

namespace {

enum class TKind { Integer, Text, Boolean };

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
};

constexpr TKeyDef Int(TSettingKey key, const char* section, const char* name, int TOrvantiSettings::*field) {
  return {key, section, name, TKind::Integer, field, nullptr, nullptr};
}
constexpr TKeyDef Txt(TSettingKey key, const char* section, const char* name,
                      std::string TOrvantiSettings::*field) {
  return {key, section, name, TKind::Text, nullptr, field, nullptr};
}
constexpr TKeyDef Bool(TSettingKey key, const char* section, const char* name,
                       bool TOrvantiSettings::*field) {
  return {key, section, name, TKind::Boolean, nullptr, nullptr, field};
}

const char kOrvanti[] = "Orvanti";
const char kHinnat[] = "Hinnat";
const char kLaskenta[] = "Laskenta";

using K = TSettingKey;
using S = TOrvantiSettings;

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
  }
  return false;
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

TOrvantiSettings ReadSettings(const std::string& fileName) {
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
  if (s.HalvinJakso < kMinCheapestMinutes || s.HalvinJakso > kMaxCheapestMinutes) s.HalvinJakso = 0;
  if (s.RajaH < 1) s.RajaH = 1;
  if (s.Vaakapalkkeja < 1) s.Vaakapalkkeja = 1;
  if (s.Vaakapalkkeja > kMaxStripHours) s.Vaakapalkkeja = kMaxStripHours;
  if (!allFound)
    for (int i = 0; i < kStartUpKeys; ++i) Write(ini, kKeys[i], s);
  s.JuoksevaPoikkeama = ReadOffset(ini);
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
