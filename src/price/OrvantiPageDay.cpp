#include "OrvantiPageDay.h"

std::string DayMonthText(uint16_t month, uint16_t day) {
  return std::to_string(day) + "." + std::to_string(month) + ".";
}

std::string DateText(TDateTime t) {
  int year = 0, month = 0, day = 0;
  DecodeDate(t, year, month, day);
  return DayMonthText(static_cast<uint16_t>(month), static_cast<uint16_t>(day));
}

TPageDay PageDayOf(const TPorssihinnat& model, TDateTime now, bool byDateOnly) {
  if (model.Paivays.empty()) return TPageDay::Other;
  // A page set a year old shows the same date texts as today's: its age tells them apart.
  if (!byDateOnly && model.PagesWritten != 0.0 && model.PagesWritten < now - kPageAgeLimitDays)
    return TPageDay::Other;
  if (model.Paivays == DateText(now)) return TPageDay::Today;
  if (model.Paivays == DateText(now - 1.0)) return TPageDay::Yesterday;
  return TPageDay::Other;
}

bool RollOverToToday(TPorssihinnat& model, TDateTime now) {
  model.Paivays = DateText(now);
  model.SiirraPaiva();
  if (!model.HasPricesToday()) {
    model.Paivays.clear();
    return false;
  }
  model.Laske();
  return true;
}

TDayCheck CheckPageDay(TPorssihinnat& model, TDateTime now, bool staticDate) {
  TDayCheck check;
  check.Day = PageDayOf(model, now, staticDate);
  check.PricesToday = check.Day == TPageDay::Today;
  if (check.Day != TPageDay::Yesterday) return check;
  // The loaded pages are the previous day's, so their tomorrow is today.
  if (staticDate) {
    model.Laske();
  } else {
    check.PageDate = model.Paivays;
    if (!RollOverToToday(model, now)) {
      check.TodayMissing = true;
      return check;
    }
  }
  check.PricesToday = true;
  return check;
}
