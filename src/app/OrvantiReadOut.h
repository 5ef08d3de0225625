// The chart's read-out: what the chart's tooltip says after a press on it.
#pragma once

#include <string>

#include "OrvantiDisplay.h"

// The chart's hint after a press at x on a chart of width chartWidth, as drawn by display (its
// input and the slot under the press, TOrvantiDisplay::SlotAt): the slot's clock times in hours
// ("13.25-13.5", the end of the day 24, the second pass of a repeated hour marked "²"), today's
// price line and, once tomorrow's prices are known, the line of tomorrow's slot beside it, a
// missing price written "-"; while the totals are shown, each line the slot's parts and their sum
// (TotalPartsText). Then the cheapest window's line. A press on no slot gives only that line.
// While the chart shows why no prices are shown (ShowsNoPricesText), those lines follow the
// read-out whole (the chart may have had to shorten them), or stand alone.
std::string ChartHintAt(const TOrvantiDisplay& display, int x, int chartWidth);
