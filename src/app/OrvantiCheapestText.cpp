/*
 * Words a cheapest-window result in Finnish for display. CheapestWindowText picks the sentence by
 * the search's status and, for a found window, has CheapestSpanText turn its slots into clock
 * times and day words; the small length and clock formatters serve both.
 */
#include "OrvantiCheapestText.h"

#include "KvStrNum.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiTextFit.h"

namespace {

// The day a slot index of the two days (or the index just past them) falls on.
const char* DayWord(int day) {
  // The third word is for an end just past the two days, which is day 2; an index outside 0 to 2
  // is clamped to the nearest word.
  static const char* const kDays[] = {"tänään", "huomenna", "ylihuomenna"};
  return kDays[day < 0 ? 0 : day > 2 ? 2 : day];
}

}  // namespace

std::string SlotClockText(const TSlotTime& time) {
  return IntToTextPadded(time.Hour, 2) + "." + IntToTextPadded(time.Minute, 2) + time.PassMark();
}

std::string CheapestLengthText(int minutes) {
  // 90 minutes give 1 and 30, "1 h 30 min"; 180 give "3 h", and 45, with no full hour, "45 min".
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  if (hours == 0) return IntToText(rest) + " min";
  if (rest == 0) return IntToText(hours) + " h";
  return IntToText(hours) + " h " + IntToText(rest) + " min";
}

std::string CheapestSpanText(const TCheapestWindow& window, int slotsPerDay) {
  if (slotsPerDay <= 0 || window.Slots <= 0) return std::string();
  const TCheapestWindow timed = TimedCheapestWindow(window, slotsPerDay);
  // Today's window gets no day word in this short form; the long form below names the day at both
  // ends.
  if (timed.LastDay == timed.StartDay && timed.ShorterThanItsDay)
    return (timed.StartDay == 1 ? "huomenna " : "") + ClockSpanText(timed);
  return std::string(DayWord(timed.StartDay)) + " " + SlotClockText(timed.Start) + " – " +
         DayWord(timed.EndDay) + " " + SlotClockText(timed.End);
}

std::string ClockSpanText(const TCheapestWindow& timed) {
  return SlotClockText(timed.Start) + "–" + SlotClockText(timed.End);
}

std::string CheapestWindowText(const TCheapestWindow& window, int slotsPerDay) {
  // From hourly slots (24 a day) to quarter hours (96); a count outside that range gives no line
  // at all.
  if (window.Status == TCheapestStatus::Off || slotsPerDay < 24 || slotsPerDay > 96) return std::string();
  std::string text = "Halvin " + CheapestLengthText(window.Minutes) + ": ";
  switch (window.Status) {
    case TCheapestStatus::Found: {
      text +=
          CheapestSpanText(window, slotsPerDay) + ", ka " + FloatToTextFixed(1, 1, window.Mean) + " c/kWh";
      break;
    }
    case TCheapestStatus::NoTodayPrices:
      // Tomorrow's prices do not matter before today's are there.
      return text + "ei tämän päivän hintoja";
    default:
      text += "ei tarpeeksi tunnettuja hintoja";
  }
  // A found window gets this note too, not only a failed search.
  if (window.TomorrowPending) text += kCheapestTextBreak + std::string("huomisen hinnat puuttuvat vielä");
  return text;
}

std::string WithCheapestLine(const std::string& text, const TCheapestWindow& window, int slotsPerDay) {
  return WithLine(text, CheapestWindowText(window, slotsPerDay));
}
