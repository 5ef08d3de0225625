// When a notice of the notification area is due: tomorrow's prices have appeared, or the cheapest
// window begins. A plain function of the model, the clock and the cheapest window, with what was
// seen before handed in and handed back; the window logic keeps it and shows the notices.
#pragma once

#include <string>

#include "Clock.h"
#include "OrvantiCheapest.h"
#include "OrvantiText.h"

// What has been seen so far.
struct TNoticeMemory {
  // The date (whole days since 1899-12-30) of the latest tomorrow whose prices were seen: announced,
  // or there already at the start-up; 0 for none.
  int TomorrowSeen = 0;
  // The end, in minutes since 1899-12-30 00.00, of the last cheapest window seen beginning; a window
  // that begins before it is part of the same cheap stretch, not a new one.
  long long WindowSeenUntil = 0;

  bool operator==(const TNoticeMemory& other) const {
    return TomorrowSeen == other.TomorrowSeen && WindowSeenUntil == other.WindowSeenUntil;
  }
};

struct TNoticeCheck {
  // Tomorrow's prices are there for the first time.
  bool TomorrowArrived = false;
  // The cheapest window begins in the current slot.
  bool WindowBegins = false;
  // The memory after this check.
  TNoticeMemory Memory;
};

// Looks at the model after a reload or a tick at now. Tomorrow has arrived when the prices are
// today's (pricesToday), the model knows tomorrow (HuomennaTiedossa, with at least one price) and
// that tomorrow is not memory.TomorrowSeen: so once a day, never again on a reload of the same
// pages, and never at the midnight roll-over (which leaves tomorrow unknown). The window
// begins when cheapest was found starting today in the slot now lies in, and not before
// memory.WindowSeenUntil: so once a window, and never with the feature off. At the start-up
// (startUp true) whatever is there is only counted as seen: nothing is due. Never changes the
// model.
TNoticeCheck CheckNotices(const TNoticeMemory& memory, const TPorssihinnat& model, bool pricesToday,
                          TDateTime now, const TCheapestWindow& cheapest, bool startUp);

// A date of TNoticeMemory::TomorrowSeen as the settings file keeps it: "2025-12-17"; empty for 0.
std::string NoticeDateText(int date);
// The date of such a text; 0 for a text that is no date.
int NoticeDateOfText(const std::string& text);
