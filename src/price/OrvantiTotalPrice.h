// The price a household pays per kWh: the exchange price plus the seller's margin, the network's
// transfer fee and the electricity tax. Every figure is in c/kWh with VAT, as on the bill. The
// transfer fee may depend on the time: a night fee, and the seasonal tariff's winter weekday fee.
#pragma once

#include <string>

#include "Clock.h"

// The hours of the clock's day, 0..23: the hours the night fee may begin and end at.
constexpr int kLastClockHour = 23;
constexpr bool IsClockHour(int hour) {
  return hour >= 0 && hour <= kLastClockHour;
}

struct TTotalPriceSettings {
  double Marginaali = 0.0;
  double Vero = 0.0;
  // The transfer fee by day, or at all times when there is no night fee.
  double Siirto = 0.0;
  // The night fee from hour YoAlkaa to hour YoLoppuu (across midnight when YoAlkaa is the later);
  // used only when both hours are set (0..23) and differ.
  double SiirtoYo = 0.0;
  int YoAlkaa = -1;
  int YoLoppuu = -1;
  // The seasonal tariff's fee from 1 November to 31 March, Monday to Saturday, 07-22; 0 is no
  // seasonal tariff.
  double SiirtoTalvi = 0.0;
  // The window shows the totals instead of the exchange prices.
  bool Naytetaan = false;

  bool HasNightFee() const;
  bool HasSeasonalFee() const;
  bool operator==(const TTotalPriceSettings& other) const;
};

// The parts of one slot's total.
struct TTotalPriceParts {
  double Spot = 0.0;
  double Marginaali = 0.0;
  double Siirto = 0.0;
  double Vero = 0.0;
  double Total() const { return Spot + Marginaali + Siirto + Vero; }
};

// The transfer fee of the slot that starts at slotStart (local time). The seasonal tariff's winter
// weekday daytime wins over the night fee; any other time pays Siirto.
double TransferFee(const TTotalPriceSettings& settings, TDateTime slotStart);

// The parts of the total of a slot with exchange price spot that starts at slotStart.
TTotalPriceParts TotalPriceParts(const TTotalPriceSettings& settings, double spot, TDateTime slotStart);

class TPorssihinnat;

// The start (Finnish clock time) of the model's slot s of day d (0 today, 1 tomorrow): its clock
// time on its own date (TPorssihinnat::SlotTime), so the night and the season go by the clock on
// the days it changes too. While the model's dates are not known, today is the day whose midnight
// is today and every day has the model's nominal slots.
TDateTime SlotStart(const TPorssihinnat& model, TDateTime today, int d, int s);

// The model the window shows while the totals are on: shown becomes a copy of model whose cells
// with a price (HasPrice) hold their totals, today being the day whose midnight is today, and
// its statistics are run again (Laske). Cells without a price are copied as they are.
void MakeTotalPriceModel(const TPorssihinnat& model, const TTotalPriceSettings& settings, TDateTime today,
                         TPorssihinnat& shown);

// The parts and their sum as the read-out writes them, one decimal each:
// "7.3 + 0.5 marg + 3.1 siirto + 2.8 vero = 13.7 c/kWh".
std::string TotalPartsText(const TTotalPriceParts& parts);
