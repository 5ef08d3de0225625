// The cheapest-window query of the command line: orvanti --cheapest MINUTES BASENAME [-|+], and
// --cheapest-total and --cheapest-spot, which choose the prices searched, and --cheapest-hourly,
// which searches their hourly means.
#pragma once

#include <ostream>

#include "Clock.h"
#include "KvWin.h"
#include "OrvantiOptions.h"

// Reads the quarter-hour pages of the request's base name as the batch run does (LoadBatchPages,
// with its fetch rules, fetching through runner) and searches them from the quarter hour of now (the
// clock's Finnish wall time) on. A page of the day before whose tomorrow is known counts as today's,
// as the window rolls it over. On a window: one
// line "YYYY-MM-DD HH:MM<TAB>YYYY-MM-DD HH:MM<TAB>mean" on out (Finnish start, end of the last quarter, the
// mean in c/kWh with two decimals) and 0. A time in the hour that comes twice on the day summer
// time ends carries its offset, "2026-10-25 03:00+03:00" or "...+02:00", so that the two passes
// differ; the search counts real time across a change of the clocks. Without one (pages missing or
// unreadable, no prices of today, no run of that length ahead): nothing on out, one line on err saying why,
// and 1. The search runs on the price paid (MakeTotalPriceModel with the settings' section "Kokonaishinta",
// whose warnings go to err) for --cheapest-total, and for --cheapest while the window shows the totals
// (Naytetaan); else on the exchange prices. With HourlyMeans the search runs on the hourly means of those
// prices (MakeHourlyMeanModel, the totals made from the means as the window makes them) in whole hours.
// Writes no file but what the fetch writes and the model's setting "JuoksevaPoikkeama".
int RunCheapest(TProcessRunner& runner, const TCheapestRequest& request, const TFinnishTime& now,
                std::ostream& out, std::ostream& err);
