// The cheapest window in words: the line of the chart, its tooltip and the read-out, and the parts
// the menu, the tray and the notices take of it.
#pragma once

#include <string>

#include "OrvantiCheapest.h"
#include "OrvantiText.h"

// A slot's start on the clock as "HH.MM": "13.15"; the slot after the last one of a day starts at
// "00.00". The second pass of the hour that comes twice on the day summer time ends is marked
// "03.15²".
std::string SlotClockText(const TSlotTime& time);

// A length in minutes as the texts write it: "3 h", "45 min", "1 h 30 min".
std::string CheapestLengthText(int minutes);

// When a window found on a model of slotsPerDay slots lies: "02.00–05.00" or "huomenna
// 02.00–05.00" when it starts and ends on one day and is shorter than a day, else both ends with
// their day, "tänään 22.00 – huomenna 06.00" (the end being the end of its last slot).
std::string CheapestSpanText(const TCheapestWindow& window, int slotsPerDay);

// The clock times of a timed window without their days: "02.00–05.00".
std::string ClockSpanText(const TCheapestWindow& timed);

// The one line (UTF-8) that answers "when is it cheapest": for a window found on a model of
// slotsPerDay slots "Halvin 3 h: huomenna 02.00–05.00, ka 2.9 c/kWh" (CheapestSpanText, the
// mean with one decimal); with no window why not ("ei tarpeeksi tunnettuja hintoja", "ei tämän
// päivän hintoja"); while tomorrow's prices are not published "; huomisen hinnat puuttuvat vielä"
// after it. Empty when the feature is off.
std::string CheapestWindowText(const TCheapestWindow& window, int slotsPerDay);

// text with the window's line (CheapestWindowText) added as a line of its own; text alone while
// the feature is off.
std::string WithCheapestLine(const std::string& text, const TCheapestWindow& window, int slotsPerDay);
