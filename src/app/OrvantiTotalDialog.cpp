/*
 * Carries the price paid's settings into dialog fields and back. TotalPriceFields makes the
 * fields, CheckTotalPriceFields gives a reason for each text that cannot be accepted, and
 * TotalPriceOfFields makes settings of the accepted ones. All three find a field by its place in
 * the vector, which TField names, and the texts are read by the rules of the settings key behind
 * each field.
 */
#include "OrvantiTotalDialog.h"

#include "KvStrNum.h"
#include "OrvantiSettings.h"

const char kTotalPriceDialogCaption[] = "Kokonaishinta";

namespace {

// The order must be that of the push_back calls in TotalPriceFields. kFieldCount is the size the
// other two functions demand before they index the fields.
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

// The settings key of text field i: the fields list the keys in the file's order, with the check
// box of the seasonal tariff before its fee.
TSettingKey KeyOfField(int i) {
  // The check box has no key, so fields after it sit one place lower in the key list:
  // kSiirtoTalvi, field 7, has key 6. Not to be called with kKausi, which would get the key of
  // kYoLoppuu.
  return kTotalPriceKeys[i < kKausi ? i : i - 1];
}

const char kUnit[] = "c/kWh";

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

bool IsHourField(int i) {
  return i == kYoAlkaa || i == kYoLoppuu;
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
  // An hour that is not set, such as -1, shows as an empty field, and ValueOf turns the empty
  // field back into -1.
  field.Text = IsClockHour(hour) ? IntToText(hour) : std::string();
  return field;
}

// The reason field i's text is not accepted; empty when it is.
std::string ReasonOf(int i, const std::string& text) {
  // Blank is a valid answer for every text field; ValueOf gives it its meaning.
  if (IsBlank(text)) return std::string();
  const TSettingKey key = KeyOfField(i);
  double value = 0.0;
  const TValueReading reading = ReadTotalPriceValue(key, text, value);
  if (reading == TValueReading::Read) return std::string();
  // Comes before the other reasons so that an hour gets this one text however its reading failed.
  if (IsHourField(i)) return "ei ole tunti 0–23";
  if (reading == TValueReading::DecimalComma) return "käytä desimaalipistettä";
  if (reading == TValueReading::OutOfRange) {
    const TSettingRange range = SettingRange(key);
    return "ei ole välillä " + TotalPriceText(range.Min) + "…" + TotalPriceText(range.Max);
  }
  return "ei ole luku";
}

// The value of an accepted field; an empty one is 0 (a figure) or -1 (an hour not set).
double ValueOf(int i, const std::string& text) {
  // The value for a blank text. The result of the reading below is not looked at, so the text must
  // have passed ReasonOf first.
  double value = IsHourField(i) ? -1.0 : 0.0;
  if (!IsBlank(text)) ReadTotalPriceValue(KeyOfField(i), text, value);
  return value;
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
  // The index of the check box this field depends on; a negative EnabledBy means none.
  fields.back().EnabledBy = kKausi;
  // Without a seasonal fee the field opens empty instead of showing a figure for a tariff not in
  // use.
  if (!settings.HasSeasonalFee()) fields.back().Text.clear();
  return fields;
}

// The reasons stand at the same indexes as the fields, an empty one meaning accepted. The check
// box's own is always empty.
std::vector<std::string> CheckTotalPriceFields(const std::vector<TDialogField>& fields) {
  std::vector<std::string> reasons(fields.size());
  if (fields.size() != kFieldCount) return reasons;
  for (int i = 0; i < kFieldCount; ++i) {
    const TDialogField& field = fields[i];
    if (field.Kind != TDialogField::TKind::Text) continue;
    // A text behind an unticked box cannot hold up the dialog, since TotalPriceOfFields does not
    // use it.
    if (field.EnabledBy >= 0 && !fields[field.EnabledBy].Checked) continue;
    reasons[i] = ReasonOf(i, field.Text);
  }
  return reasons;
}

TTotalPriceSettings TotalPriceOfFields(const std::vector<TDialogField>& fields,
                                       const TTotalPriceSettings& before) {
  if (fields.size() != kFieldCount) return before;
  // Made again from before to tell which texts were edited, so before must be the settings the
  // dialog was opened with.
  const std::vector<TDialogField> opened = TotalPriceFields(before);
  // A field left as it opened keeps the value it was made from, which its text may round.
  auto figure = [&](int i, double previous) {
    // If 2.79123 were shown as 2.79, reading the untouched text back would change the setting;
    // comparing the texts keeps 2.79123.
    return fields[i].Text == opened[i].Text ? previous : ValueOf(i, fields[i].Text);
  };
  auto hour = [&](int i, int previous) {
    return fields[i].Text == opened[i].Text ? previous : static_cast<int>(ValueOf(i, fields[i].Text));
  };
  TTotalPriceSettings settings;
  // The dialog has no field for this one, so it is carried over.
  settings.Naytetaan = before.Naytetaan;
  settings.Marginaali = figure(kMarginaali, before.Marginaali);
  settings.Vero = figure(kVero, before.Vero);
  settings.Siirto = figure(kSiirto, before.Siirto);
  settings.SiirtoYo = figure(kSiirtoYo, before.SiirtoYo);
  settings.YoAlkaa = hour(kYoAlkaa, before.YoAlkaa);
  settings.YoLoppuu = hour(kYoLoppuu, before.YoLoppuu);
  // Unticking the box sets the winter fee to zero, whatever its field still says.
  settings.SiirtoTalvi = fields[kKausi].Checked ? figure(kSiirtoTalvi, before.SiirtoTalvi) : 0.0;
  return settings;
}
