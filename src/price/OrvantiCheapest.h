// The cheapest window: the run of consecutive slots of a given length, from the current slot on,
// whose prices have the lowest mean. A plain function of the model, the clock and the setting.
#pragma once

#include "OrvantiText.h"

// Why there is a window or none.
enum class TCheapestStatus {
  Off,              // no length asked for (the setting is 0 or below)
  Found,            // StartDay, StartSlot, Slots and Mean describe the window
  NoTodayPrices,    // the prices shown are not today's
  NotEnoughPrices,  // no run of that length without a missing price lies ahead
};

struct TCheapestWindow {
  TCheapestStatus Status = TCheapestStatus::Off;
  // The length asked for, in minutes (the setting as it stands).
  int Minutes = 0;
  // The length in whole slots of the model, rounded up; 0 when Off.
  int Slots = 0;
  // The first slot of the window: day 0 today, 1 tomorrow, and the slot of that day.
  int StartDay = 0;
  int StartSlot = 0;
  // The mean price of the window's slots, c/kWh.
  double Mean = 0.0;
  // Tomorrow's prices are not known yet, so the window may still move when they come.
  bool TomorrowPending = false;
  // When the window begins and ends, as the search found it on its model (Found only; Timed is
  // false for a window made otherwise, whose times are those of days of 24 hours): the end is the
  // start of the slot after its last, EndDay its day (0 today, 1 tomorrow, 2 the day after), and
  // LastDay the day of its last slot.
  bool Timed = false;
  TSlotTime Start, End;
  int EndDay = 0;
  int LastDay = 0;
  // The window is shorter than the day it begins on.
  bool ShorterThanItsDay = false;

  bool operator==(const TCheapestWindow& other) const;
  bool operator!=(const TCheapestWindow& other) const { return !(*this == other); }
};

// The slots of minutes rounded up to whole slots of a model with slotsPerDay slots (24 or 96);
// 0 for minutes of 0 or below. Never overflows: a length beyond two days gives 2 * slotsPerDay + 1.
int CheapestSlots(int minutes, int slotsPerDay);

// Searches the model for the cheapest window of minutes. Candidates start at the current slot
// (the one that currentQuarter, the quarter hour of today counted in real time from midnight,
// lies in) or later and end at or before
// the last slot whose price is known: today's last slot, or tomorrow's once HuomennaTiedossa is
// set (before that tomorrow's cells are no prices, whatever they hold). A run with a slot at
// EiHintaa is no candidate. The window is the candidate with the lowest sum rounded to 0.001
// c/kWh, of equal sums the earliest. No candidate when pricesToday is false. Reads the model only;
// never changes it. Off when minutes is 0 or below. With wholeHours (the hourly means) the window
// moves in whole clock hours: its length is rounded up to whole hours and it starts at the first
// slot of the current hour or of a later one.
TCheapestWindow FindCheapestWindow(const TPorssihinnat& model, int currentQuarter, bool pricesToday,
                                   int minutes, bool wholeHours = false);

// The window with its times: as it is when the search timed it, else on days of 24 hours of
// slotsPerDay slots.
TCheapestWindow TimedCheapestWindow(const TCheapestWindow& window, int slotsPerDay);
