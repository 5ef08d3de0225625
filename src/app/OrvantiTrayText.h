// What the notification-area icon shows and says: the current slot's price on the strip's colour
// for it, the tooltip of the coming prices and the texts of the two notices. Plain functions of the
// drawing's input, which the view hands on.
#pragma once

#include <cstddef>
#include <string>

#include "OrvantiCheapest.h"
#include "OrvantiDisplay.h"
#include "OrvantiTray.h"

// The price of the slot the clock fields are in (input.CurrentQuarter in quarter-hour mode, else
// input.CurrentHour): today's cell of the model. EiHintaa when there is no model, no price in the
// cell, or the prices shown are not today's (pricesToday false).
double CurrentPrice(const TDisplayInput& input, bool pricesToday);

// A price as the icon writes it: one decimal below 10 c/kWh either side of zero ("7.3", "-0.5"),
// else whole c/kWh ("12", "-12"), halves away from zero, "-0" never written; "–" for EiHintaa.
std::string TrayPriceText(double price);

// The icon for input: the current price's text on the colour its strip bar has (StripBarColor
// with the input's limits); "–" on kTrayNoPriceColor without a current price.
TTrayIcon TrayIconOf(const TDisplayInput& input, bool pricesToday);

// The length of a UTF-8 text in UTF-16 code units (what the platforms count a tooltip in).
std::size_t Utf16Length(const std::string& text);

// The tooltip (UTF-8), its parts joined by " · ": "Orvanti 13.15–13.30: 7.3 c/kWh", the next clock
// hour's price ("seuraava tunti 8.2", the mean of its quarters in quarter-hour mode; left out while
// unknown), today's average ("ka 7.2") and, with the cheapest window on, its line
// (CheapestWindowText, its note after "; " a part of its own). Without a current price the first
// part is "Orvanti 13.15–13.30: ei hintaa", without today's prices "Orvanti, ei hintoja" alone.
// The text is at most maxLength UTF-16 units: parts are kept whole, in their order, and taken while
// they fit in this order of importance: the first, the cheapest window's line, the next hour, the
// average, the line's note. Empty when not even the first part fits.
std::string TrayTip(const TDisplayInput& input, bool pricesToday, std::size_t maxLength);

// The notice of tomorrow's prices: "Huomisen hinnat: ka 7.9 c/kWh", with a window found after it
// ", halvin 3 h 02.00–05.00" (within tomorrow), ", halvin 3 h tänään 20.00–23.00" (within today),
// else with the day of both ends, ", halvin 3 h tänään 22.00 – huomenna 01.00".
std::string TomorrowNoticeText(const TDisplayInput& input);

// The notice of the cheapest window's start: "Halvin 3 h alkaa nyt: ka 2.9 c/kWh".
std::string CheapestBeginsNoticeText(const TCheapestWindow& window);
