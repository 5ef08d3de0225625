// The numbers of the settings file within their ranges: a number in range (at its ends too) is
// used; outside it, not finite or a string of digits too long for any range, the key is named on
// standard error and its default used, while the file keeps the user's line.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "OrvantiSettings.h"
#include "PriceTestSupport.h"

namespace {

using SettingsRangeTest = PriceTest;

// The window's keys all present, so that the start-up read writes nothing.
const char kCompleteSettings[] =
    "[Orvanti]\r\nVaakapalkkeja=4\r\nRajaH=20\r\nRajaM=12\r\nRajaL=5\r\n\r\n[Hinnat]\r\nHakukomento=x\r\n"
    "HakukomentoQ=y\r\nHakuaika=14\r\nVartti=1\r\n\r\n[Laskenta]\r\nStaticDate=0\r\nJuoksevaPoikkeama=0\r\n";

// The settings file with the line of key replaced by key=text (the key added to the section
// "Orvanti" when it is not there).
std::string WithValue(const std::string& key, const std::string& text) {
  std::string file = kCompleteSettings;
  const std::size_t at = file.find("\n" + key + "=");
  if (at == std::string::npos) {
    file.insert(file.find("\r\n") + 2, key + "=" + text + "\r\n");
  } else {
    file.replace(at + 1, file.find("\r\n", at) - at - 1, key + "=" + text);
  }
  return file;
}

// The keys named on standard error ("orvanti: [Section] Key=value ...").
std::vector<std::string> NamedKeys(const std::string& err) {
  std::vector<std::string> named;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t end = line.find('=');
    const std::size_t start = line.rfind(' ', end);
    if (end == std::string::npos || start == std::string::npos) {
      ADD_FAILURE() << "not a line naming a key: " << line;
      continue;
    }
    named.push_back(line.substr(start + 1, end - start - 1));
  }
  return named;
}

TEST_F(SettingsRangeTest, WholeNumbersWithinTheirKeysRanges) {
  struct Case {
    const char* key;
    const char* text;
    int want;
    bool named;
  };
  using Field = std::function<int(const TOrvantiSettings&)>;
  const std::pair<const char*, Field> fields[] = {
      {"RajaH", [](const TOrvantiSettings& s) { return s.RajaH; }},
      {"RajaM", [](const TOrvantiSettings& s) { return s.RajaM; }},
      {"RajaL", [](const TOrvantiSettings& s) { return s.RajaL; }},
      {"Hakuaika", [](const TOrvantiSettings& s) { return s.Hakuaika; }},
      {"JuoksevaPoikkeama", [](const TOrvantiSettings& s) { return s.JuoksevaPoikkeama; }},
      {"Vaakapalkkeja", [](const TOrvantiSettings& s) { return s.Vaakapalkkeja; }},
      {"HalvinJakso", [](const TOrvantiSettings& s) { return s.HalvinJakso; }},
  };
  const Case cases[] = {
      // The price limits: -100..1000 c/kWh; RajaH then at least 1, as always.
      {"RajaM", "1000", 1000, false},
      {"RajaM", "-100", -100, false},
      {"RajaM", "1001", 12, true},
      {"RajaL", "-101", 5, true},
      {"RajaH", "-100", 1, false},
      {"RajaH", "-101", 20, true},
      {"RajaH", " 1000 ", 1000, false},
      {"RajaM", "99999999999999999999", 12, true},
      {"RajaL", "-2147483648", 5, true},
      {"RajaL", "2147483648", 5, true},
      // A whole number reads its leading digits, as it always has: "1e16" is 1.
      {"RajaL", "1e16", 1, false},
      // The hour from which tomorrow's prices are fetched; 24 is never.
      {"Hakuaika", "0", 0, false},
      {"Hakuaika", "24", 24, false},
      {"Hakuaika", "25", 14, true},
      {"Hakuaika", "-1", 14, true},
      // The running window's shift: as far as the window stays inside the two days.
      {"JuoksevaPoikkeama", "-19", -19, false},
      {"JuoksevaPoikkeama", "17", 17, false},
      {"JuoksevaPoikkeama", "18", 0, true},
      {"JuoksevaPoikkeama", "-20", 0, true},
      {"JuoksevaPoikkeama", "-2147483648", 0, true},
      // The strip's hours are held to 1..24, silently.
      {"Vaakapalkkeja", "0", 1, false},
      {"Vaakapalkkeja", "24", 24, false},
      {"Vaakapalkkeja", "25", 24, false},
      {"Vaakapalkkeja", "99999999999999999999", 24, false},
      // The cheapest window: up to a day; shorter than a quarter hour is off.
      {"HalvinJakso", "1440", 1440, false},
      {"HalvinJakso", "1441", 0, true},
      {"HalvinJakso", "10", 0, false},
      {"HalvinJakso", "-15", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    const std::string file = WithValue(c.key, c.text);
    WriteBytes(IniFileName, file);
    std::ostringstream err;
    const TOrvantiSettings s = ReadSettings(std::string(), err);
    for (const auto& [name, field] : fields) {
      if (std::string(name) == c.key) {
        EXPECT_EQ(field(s), c.want);
      }
    }
    EXPECT_EQ(NamedKeys(err.str()), c.named ? std::vector<std::string>{c.key} : std::vector<std::string>{});
    // The user's line stays as it is.
    EXPECT_EQ(ReadBytes(IniFileName), file);
    if (std::string(c.key) == "JuoksevaPoikkeama") {
      std::ostringstream batchErr;
      EXPECT_EQ(ReadJuoksevaPoikkeama(std::string(), batchErr), c.want);
      EXPECT_EQ(batchErr.str(), err.str());
      EXPECT_EQ(ReadBytes(IniFileName), file);
    }
  }
}

// The figures of the price paid: -100..1000 c/kWh with a point as the decimal point.
TEST_F(SettingsRangeTest, FiguresOfThePricePaidWithinTheirRange) {
  struct Case {
    std::string text;
    double want;      // Marginaali as read
    const char* why;  // what standard error says of it; nullptr: nothing
  };
  const std::string digits400(400, '9');
  const Case cases[] = {
      {"0.5", 0.5, nullptr},
      {"1000", 1000, nullptr},
      {"-100", -100, nullptr},
      {"999.999999", 999.999999, nullptr},
      {"1000.000001", 0, "is outside -100..1000"},
      {"-100.5", 0, "is outside -100..1000"},
      {"99999999999999999999", 0, "is outside -100..1000"},
      {digits400, 0, "is outside -100..1000"},
      {"-" + digits400 + ".5", 0, "is outside -100..1000"},
      {"1e16", 0, "is not a number"},
      {"inf", 0, "is not a number"},
      {"nan", 0, "is not a number"},
      {"0,5", 0, "is not a number (the decimal point is \".\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const std::string file = "[Kokonaishinta]\r\nMarginaali=" + c.text + "\r\nVero=2.8\r\n";
    WriteBytes(IniFileName, file);
    std::ostringstream err;
    const TTotalPriceSettings t = ReadTotalPriceSettings(std::string(), err);
    EXPECT_EQ(t.Marginaali, c.want);
    EXPECT_EQ(t.Vero, 2.8);
    if (c.why == nullptr) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_EQ(err.str(), "orvanti: [Kokonaishinta] Marginaali=" + c.text + " " + c.why + "; 0 is used\n");
    }
    EXPECT_EQ(ReadBytes(IniFileName), file);
  }
}

// The readings the file and the dialog share, for each kind of key of the price paid.
TEST(TotalPriceValueReading, EachKindOfKey) {
  struct Case {
    TSettingKey key;
    const char* text;
    TValueReading reading;
    double value;  // when Read
  };
  const Case cases[] = {
      {TSettingKey::Siirto, " 3.1 ", TValueReading::Read, 3.1},
      {TSettingKey::Siirto, "+.5", TValueReading::Read, 0.5},
      {TSettingKey::SiirtoYo, "2,5", TValueReading::DecimalComma, 0},
      {TSettingKey::SiirtoYo, "2,5,0", TValueReading::NotANumber, 0},
      {TSettingKey::SiirtoTalvi, "1001", TValueReading::OutOfRange, 0},
      {TSettingKey::Vero, "1e16", TValueReading::NotANumber, 0},
      {TSettingKey::YoAlkaa, "0", TValueReading::Read, 0},
      {TSettingKey::YoAlkaa, "23", TValueReading::Read, 23},
      // Leading zeros are read as the profile functions read them: the value decides, not its width.
      {TSettingKey::YoAlkaa, "007", TValueReading::Read, 7},
      {TSettingKey::YoAlkaa, "0024", TValueReading::OutOfRange, 0},
      {TSettingKey::YoLoppuu, "24", TValueReading::OutOfRange, 0},
      {TSettingKey::YoLoppuu, "99999999999999999999", TValueReading::OutOfRange, 0},
      {TSettingKey::YoLoppuu, "-1", TValueReading::NotANumber, 0},
      {TSettingKey::YoLoppuu, "6.5", TValueReading::NotANumber, 0},
      {TSettingKey::Naytetaan, "1", TValueReading::Read, 1},
      {TSettingKey::Naytetaan, "2", TValueReading::OutOfRange, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -42;
    EXPECT_EQ(ReadTotalPriceValue(c.key, c.text, value), c.reading);
    EXPECT_EQ(value, c.reading == TValueReading::Read ? c.value : -42);
  }
}

}  // namespace
