/*
 * Turns exchange prices into what a household pays, slot by slot. MakeTotalPriceModel copies a
 * price model, finds each priced slot's start with SlotStart, and stores the sum that
 * TotalPriceParts builds around the fee picked by TransferFee. That choice works on whole minutes
 * and day numbers, so rounding happens before any hour or date is compared. Nothing is kept
 * between calls.
 */
#include "OrvantiTotalPrice.h"

#include <cmath>

#include "KvStrNum.h"
#include "OrvantiText.h"

namespace {

// A moment rounded to the whole minute, so that a slot's start computed in days (s / 96.0) does not
// fall a hair before its hour or its midnight: the day number and the minute of that day.
struct TMinute {
  long long Day = 0;
  int Minute = 0;
};

TMinute WholeMinute(TDateTime t) {
  const long long minutes = std::llround(t * 1440.0);
  TMinute m;
  // Division truncates toward zero, so negative minutes are rounded down by hand: -1 gives day -1
  // and minute 1439, which keeps Minute within 0..1439.
  m.Day = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
  m.Minute = static_cast<int>(minutes - m.Day * 1440);
  return m;
}

// ISO weekday of a day number: 1 Monday .. 7 Sunday. Day 0 of TDateTime, 1899-12-30, was a Saturday.
int Weekday(long long day) {
  return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

}  // namespace

bool TTotalPriceSettings::HasNightFee() const {
  return IsClockHour(YoAlkaa) && IsClockHour(YoLoppuu) && YoAlkaa != YoLoppuu;
}

bool TTotalPriceSettings::HasSeasonalFee() const {
  return SiirtoTalvi != 0.0;
}

bool TTotalPriceSettings::operator==(const TTotalPriceSettings& other) const {
  // Compares the fees exactly, without tolerance; a new setting must be added here or its changes
  // go unnoticed.
  return Marginaali == other.Marginaali && Vero == other.Vero && Siirto == other.Siirto &&
         SiirtoYo == other.SiirtoYo && YoAlkaa == other.YoAlkaa && YoLoppuu == other.YoLoppuu &&
         SiirtoTalvi == other.SiirtoTalvi && Naytetaan == other.Naytetaan;
}

double TransferFee(const TTotalPriceSettings& settings, TDateTime slotStart) {
  const TMinute start = WholeMinute(slotStart);
  const int minute = start.Minute;
  if (settings.HasSeasonalFee()) {
    int year = 0, month = 0, day = 0;
    DecodeDate(static_cast<TDateTime>(start.Day), year, month, day);
    const bool winter = month >= 11 || month <= 3;
    const bool weekday = Weekday(start.Day) <= 6;
    // The end is exclusive and the slot's start decides for the whole slot: 21:45 (1305) is
    // daytime, 22:00 (1320) falls through to the night check.
    const bool daytime = minute >= 7 * 60 && minute < 22 * 60;
    if (winter && weekday && daytime) return settings.SiirtoTalvi;
  }
  if (settings.HasNightFee()) {
    const int from = settings.YoAlkaa * 60;
    const int to = settings.YoLoppuu * 60;
    // For 22 to 7, from is 1320 and to is 420, so 23:00 (1380) passes the first test and 02:00
    // (120) the second. Equal hours would make every minute night here, but HasNightFee rules them
    // out.
    const bool night = from < to ? (minute >= from && minute < to) : (minute >= from || minute < to);
    if (night) return settings.SiirtoYo;
  }
  return settings.Siirto;
}

TTotalPriceParts TotalPriceParts(const TTotalPriceSettings& settings, double spot, TDateTime slotStart) {
  TTotalPriceParts parts;
  parts.Spot = spot;
  parts.Marginaali = settings.Marginaali;
  parts.Siirto = TransferFee(settings, slotStart);
  parts.Vero = settings.Vero;
  return parts;
}

TDateTime SlotStart(const TPorssihinnat& model, TDateTime today, int d, int s) {
  // With 96 slots, slot 30 adds 0.3125 of a day, which is 07:30.
  if (model.FirstDay == 0.0) return today + d + static_cast<double>(s) / model.JaksojaPaivassa;
  const TSlotTime time = model.SlotTime(d, s);
  return time.Day + (time.Hour * 60 + time.Minute) / 1440.0;
}

void MakeTotalPriceModel(const TPorssihinnat& model, const TTotalPriceSettings& settings, TDateTime today,
                         TPorssihinnat& shown) {
  shown = model;
  for (int d = 0; d < 2; ++d)
    for (int s = 0; s < model.SlotsOfDay(d); ++s)
      if (model.HasPrice(d, s))
        shown.Hinta[d][s] =
            TotalPriceParts(settings, model.Hinta[d][s], SlotStart(model, today, d, s)).Total();
  // Must come last, since the copied statistics still describe the exchange prices.
  shown.Laske();
}

std::string TotalPartsText(const TTotalPriceParts& parts) {
  const auto one = [](double v) { return FloatToTextFixed(1, 1, v); };
  // The sum is rounded from the unrounded parts, so it can differ from the sum of the printed
  // figures.
  return one(parts.Spot) + " + " + one(parts.Marginaali) + " marg + " + one(parts.Siirto) + " siirto + " +
         one(parts.Vero) + " vero = " + one(parts.Total()) + " c/kWh";
}
