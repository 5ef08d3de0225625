#include "OrvantiSettings.h"

#include "KvFiles.h"

namespace {

const char kSectionOrvanti[] = "Orvanti";
const char kSectionHinnat[] = "Hinnat";
const char kSectionLaskenta[] = "Laskenta";

int ReadOffset(TIniFile& ini) {
  int offset = 0;
  // Writing the default back makes the key visible in the settings file for the user to edit.
  if (!ini.ReadInteger(kSectionLaskenta, "JuoksevaPoikkeama", 0, offset)) {
    ini.WriteInteger(kSectionLaskenta, "JuoksevaPoikkeama", offset);
  }
  return offset;
}

}  // namespace

TOrvantiSettings ReadSettings(const std::string& fileName) {
  TOrvantiSettings s;
  TIniFile ini;
  ini.Open(fileName);
  bool allFound = true;
  auto note = [&allFound](bool found) {
    if (!found) allFound = false;
  };
  note(ini.ReadInteger(kSectionOrvanti, "Vaakapalkkeja", 4, s.Vaakapalkkeja));
  note(ini.ReadInteger(kSectionOrvanti, "RajaH", 20, s.RajaH));
  note(ini.ReadInteger(kSectionOrvanti, "RajaM", 12, s.RajaM));
  note(ini.ReadInteger(kSectionOrvanti, "RajaL", 5, s.RajaL));
  note(ini.ReadString(kSectionHinnat, "Hakukomento", DefaultHakukomento(), s.Hakukomento));
  note(ini.ReadString(kSectionHinnat, "HakukomentoQ", DefaultHakukomentoQ(), s.HakukomentoQ));
  note(ini.ReadInteger(kSectionHinnat, "Hakuaika", 14, s.Hakuaika));
  note(ini.ReadBoolean(kSectionHinnat, "Vartti", true, s.Vartti));
  note(ini.ReadBoolean(kSectionLaskenta, "StaticDate", false, s.StaticDate));
  // Not among the keys written back: the file gets it only when the user picks a length.
  ini.ReadInteger(kSectionOrvanti, "HalvinJakso", 0, s.HalvinJakso);
  ini.ReadBoolean(kSectionOrvanti, "Ilmoitusalue", true, s.Ilmoitusalue);
  ini.ReadBoolean(kSectionOrvanti, "Ilmoitukset", true, s.Ilmoitukset);
  ini.ReadString(kSectionOrvanti, "HuominenIlmoitettu", "", s.HuominenIlmoitettu);
  if (s.HalvinJakso < kMinCheapestMinutes || s.HalvinJakso > kMaxCheapestMinutes) s.HalvinJakso = 0;
  if (s.RajaH < 1) s.RajaH = 1;
  if (s.Vaakapalkkeja < 1) s.Vaakapalkkeja = 1;
  if (s.Vaakapalkkeja > kMaxStripHours) s.Vaakapalkkeja = kMaxStripHours;
  if (!allFound) {
    ini.WriteInteger(kSectionOrvanti, "Vaakapalkkeja", s.Vaakapalkkeja);
    ini.WriteInteger(kSectionOrvanti, "RajaH", s.RajaH);
    ini.WriteInteger(kSectionOrvanti, "RajaM", s.RajaM);
    ini.WriteInteger(kSectionOrvanti, "RajaL", s.RajaL);
    ini.WriteString(kSectionHinnat, "Hakukomento", s.Hakukomento);
    ini.WriteString(kSectionHinnat, "HakukomentoQ", s.HakukomentoQ);
    ini.WriteInteger(kSectionHinnat, "Hakuaika", s.Hakuaika);
    ini.WriteBoolean(kSectionHinnat, "Vartti", s.Vartti);
    ini.WriteBoolean(kSectionLaskenta, "StaticDate", s.StaticDate);
  }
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
