// The fetch schedule of the two-minute tick: when the window fetches by itself.
#pragma once

#include "Clock.h"
#include "OrvantiText.h"

// Automatic fetches are at least this far apart: 15 minutes, 1/96 of a day.
constexpr long long kFetchSpacingMs = 15 * 60 * 1000;

// True when a fetch is wanted (the prices shown are not today's, there is no page date or no
// price for the day's first slot, a page was left out as older than the others or was cut off, or
// tomorrow's prices are unknown from hakuaika on) and more than
// kFetchSpacingMs have passed from lastFetch to now, counted in whole milliseconds so that exactly
// 15 minutes never passes through a rounding error.
bool FetchDue(const TPorssihinnat& model, bool pricesToday, int currentHour, int hakuaika, TDateTime now,
              TDateTime lastFetch);
