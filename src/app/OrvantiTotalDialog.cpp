#include "OrvantiTotalDialog.h"

#include "KvStrNum.h"
#include "OrvantiSettings.h"

const char kTotalPriceDialogCaption[] = "Kokonaishinta";

namespace {

enum TField {
  kMarginaali,
  kVero,
  kSiirto,
  kSiirtoYo,
  kYoAlkaa,
  kYoLoppuu,
  kKausi,
  kSiirtoTalvi,
  kFieldCount
};

const char kUnit[] = "c/kWh";

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

// A whole hour 0..23 in one or two digits, blanks around it allowed.
bool HourValue(const std::string& text, int& hour) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::string digits = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (digits.size() > 2) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  hour = TextToInt(digits);
  return hour <= 23;
}

TDialogField Figure(const char* label, double value) {
  TDialogField field;
  field.Label = label;
  field.Unit = kUnit;
  field.Text = TotalPriceText(value);
  return field;
}

TDialogField Hour(const char* label, int hour) {
  TDialogField field;
  field.Label = label;
  field.Unit = "klo";
  field.Text = hour >= 0 && hour <= 23 ? IntToText(hour) : std::string();
  return field;
}

bool IsHourField(int i) {
  return i == kYoAlkaa || i == kYoLoppuu;
}

double FigureOf(const TDialogField& field) {
  double value = 0.0;
  if (!IsBlank(field.Text)) TotalPriceValue(field.Text, value);
  return value;
}

int HourOf(const TDialogField& field) {
  int hour = -1;
  if (!HourValue(field.Text, hour)) hour = -1;
  return hour;
}

}  // namespace

std::vector<TDialogField> TotalPriceFields(const TTotalPriceSettings& settings) {
  std::vector<TDialogField> fields;
  fields.push_back(Figure("Marginaali", settings.Marginaali));
  fields.push_back(Figure("Sähkövero", settings.Vero));
  fields.push_back(Figure("Siirto päivällä (tai aina)", settings.Siirto));
  fields.push_back(Figure("Siirto yöllä", settings.SiirtoYo));
  fields.push_back(Hour("Yö alkaa", settings.YoAlkaa));
  fields.push_back(Hour("Yö loppuu", settings.YoLoppuu));
  TDialogField seasonal;
  seasonal.Kind = TDialogField::TKind::Check;
  seasonal.Label = "Kausisiirto: talviarkipäivä 1.11.–31.3. ma–la klo 7–22";
  seasonal.Checked = settings.HasSeasonalFee();
  fields.push_back(seasonal);
  fields.push_back(Figure("Siirto talviarkipäivänä", settings.SiirtoTalvi));
  if (!settings.HasSeasonalFee()) fields.back().Text.clear();
  return fields;
}

std::vector<std::string> CheckTotalPriceFields(const std::vector<TDialogField>& fields) {
  std::vector<std::string> reasons(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const TDialogField& field = fields[i];
    if (field.Kind != TDialogField::TKind::Text || IsBlank(field.Text)) continue;
    if (IsHourField(static_cast<int>(i))) {
      int hour = 0;
      if (!HourValue(field.Text, hour)) reasons[i] = "ei ole tunti 0–23";
    } else {
      double value = 0.0;
      if (!TotalPriceValue(field.Text, value)) reasons[i] = "ei ole luku";
    }
  }
  return reasons;
}

TTotalPriceSettings TotalPriceOfFields(const std::vector<TDialogField>& fields,
                                       const TTotalPriceSettings& before) {
  TTotalPriceSettings settings;
  settings.Naytetaan = before.Naytetaan;
  if (fields.size() != kFieldCount) return before;
  settings.Marginaali = FigureOf(fields[kMarginaali]);
  settings.Vero = FigureOf(fields[kVero]);
  settings.Siirto = FigureOf(fields[kSiirto]);
  settings.SiirtoYo = FigureOf(fields[kSiirtoYo]);
  settings.YoAlkaa = HourOf(fields[kYoAlkaa]);
  settings.YoLoppuu = HourOf(fields[kYoLoppuu]);
  settings.SiirtoTalvi = fields[kKausi].Checked ? FigureOf(fields[kSiirtoTalvi]) : 0.0;
  return settings;
}
