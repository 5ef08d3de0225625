#include "OrvantiCheapest.h"

#include <cmath>

bool TCheapestWindow::operator==(const TCheapestWindow& other) const {
  return Status == other.Status && Minutes == other.Minutes && Slots == other.Slots &&
         StartDay == other.StartDay && StartSlot == other.StartSlot && Mean == other.Mean &&
         TomorrowPending == other.TomorrowPending && Start.Utc == other.Start.Utc && EndDay == other.EndDay;
}

int CheapestSlots(int minutes, int slotsPerDay) {
  if (minutes <= 0 || slotsPerDay <= 0) return 0;
  const long long slotMinutes = 1440 / slotsPerDay;
  const long long slots = (minutes + slotMinutes - 1) / slotMinutes;
  // No run is longer than the two days; anything beyond that is simply too long.
  return slots > 2LL * slotsPerDay ? 2 * slotsPerDay + 1 : static_cast<int>(slots);
}

TCheapestWindow FindCheapestWindow(const TPorssihinnat& model, int currentQuarter, bool pricesToday,
                                   int minutes, bool wholeHours) {
  TCheapestWindow result;
  result.Minutes = minutes;
  const int n = model.JaksojaPaivassa;
  result.Slots = CheapestSlots(minutes, n);
  if (result.Slots == 0 || n < 24 || n > 96) return result;
  // The slots a window moves by, and of which its length is a multiple: an hour's with wholeHours.
  const int step = wholeHours ? n / 24 : 1;
  if (result.Slots % step != 0) result.Slots += step - result.Slots % step;
  result.TomorrowPending = !model.HuomennaTiedossa;
  if (!pricesToday) {
    result.Status = TCheapestStatus::NoTodayPrices;
    return result;
  }
  result.Status = TCheapestStatus::NotEnoughPrices;

  const int today = model.SlotsOfDay(0);
  const int slotsPerHour = n / 24;
  const int quartersToday = 4 * today / slotsPerHour;
  const int quarter = currentQuarter < 0                ? 0
                      : currentQuarter >= quartersToday ? quartersToday - 1
                                                        : currentQuarter;
  const int current = quarter * slotsPerHour / 4 / step * step;
  // Slots as one sequence over the two days in the order of time: today's first, then tomorrow's.
  const int known = model.HuomennaTiedossa ? model.SlotsOfTwoDays() : today;
  const int length = result.Slots;
  double bestKey = 0.0;
  for (int first = current; first + length <= known; first += step) {
    // Each run summed afresh in slot order, so equal runs give equal sums wherever they lie.
    double sum = 0.0;
    bool complete = true;
    for (int i = first; i < first + length; ++i) {
      const double price = model.PriceFromToday(i);
      if (price == EiHintaa) {
        complete = false;
        break;
      }
      sum += price;
    }
    if (!complete || !std::isfinite(sum)) continue;
    // Sums that differ by less than the prices' own precision are ties: the earlier run wins.
    const double key = std::round(sum * 1000.0);
    if (result.Status == TCheapestStatus::Found && !(key < bestKey)) continue;
    bestKey = key;
    result.Status = TCheapestStatus::Found;
    model.DayOfSlot(first, result.StartDay, result.StartSlot);
    result.Mean = sum / length;
  }
  if (result.Status == TCheapestStatus::Found) {
    const long long start = (result.StartDay == 0 ? 0 : today) + result.StartSlot;
    const long long end = start + length;
    result.Timed = true;
    result.Start = model.SlotTimeFromToday(start);
    result.End = model.SlotTimeFromToday(end);
    result.EndDay = end < today ? 0 : end < model.SlotsOfTwoDays() ? 1 : 2;
    result.LastDay = end - 1 < today ? 0 : 1;
    result.ShorterThanItsDay = length < model.SlotsOfDay(result.StartDay);
  }
  return result;
}

TCheapestWindow TimedCheapestWindow(const TCheapestWindow& window, int slotsPerDay) {
  TCheapestWindow timed = window;
  if (timed.Timed || slotsPerDay <= 0) return timed;
  const int start = window.StartDay * slotsPerDay + window.StartSlot;
  const int end = start + window.Slots;
  timed.Start = NominalSlotTime(start, slotsPerDay);
  timed.End = NominalSlotTime(end, slotsPerDay);
  timed.EndDay = end / slotsPerDay;
  timed.LastDay = (end - 1) / slotsPerDay;
  timed.ShorterThanItsDay = window.Slots < slotsPerDay;
  timed.Timed = true;
  return timed;
}
