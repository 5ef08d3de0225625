// Which day the loaded pages are of, and the move of yesterday's pages to today at midnight: the
// one rule the window, the cheapest-window command and the batch share.
#pragma once

#include <cstdint>
#include <string>

#include "Clock.h"
#include "OrvantiText.h"

// The date text of the teletext page heading: day "." month "." without leading zeros ("5.1.").
std::string DayMonthText(uint16_t month, uint16_t day);

// DayMonthText of the day of t.
std::string DateText(TDateTime t);

// A page file written this long before the clock is no page of today or yesterday, whatever its
// date text says: the texts carry no year.
constexpr double kPageAgeLimitDays = 2.0;

enum class TPageDay {
  Today,      // Paivays is today's date text
  Yesterday,  // Paivays is yesterday's: its tomorrow is today
  Other,      // no date, another date, or pages written more than kPageAgeLimitDays before now
};

// Which day the model's pages are of, seen at now. With byDateOnly (pages whose date is frozen on
// purpose) the files' age does not count.
TPageDay PageDayOf(const TPorssihinnat& model, TDateTime now, bool byDateOnly = false);

// Moves the prices of yesterday's pages to today (Paivays today's date text, SiirraPaiva, Laske):
// true when today then has prices. When it has none (the pages did not know them yet) Paivays is
// left empty and the statistics are not run. Call only for TPageDay::Yesterday.
bool RollOverToToday(TPorssihinnat& model, TDateTime now);

// What the day check found.
struct TDayCheck {
  TPageDay Day = TPageDay::Other;  // the pages' day before any roll-over
  // The prices are today's: today's pages, or yesterday's moved to today (or kept, with a frozen
  // date).
  bool PricesToday = false;
  // Yesterday's pages were moved to today but did not know today's prices: no prices are left, and
  // PageDate is the date the pages had.
  bool TodayMissing = false;
  std::string PageDate;
};

// The day check of the window's tick and reload and of every run that shows today's prices: which
// day the pages are of, and yesterday's pages moved to today (RollOverToToday). With staticDate the
// date is frozen: the files' age does not count, and yesterday's pages stay as they are, their
// statistics recomputed, and count as today's.
TDayCheck CheckPageDay(TPorssihinnat& model, TDateTime now, bool staticDate);
