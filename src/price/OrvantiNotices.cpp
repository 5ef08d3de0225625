#include "OrvantiNotices.h"

#include <cmath>
#include <cstdio>

#include "KvStrNum.h"

namespace {

constexpr int kMinutesPerDay = 1440;

}  // namespace

TNoticeCheck CheckNotices(const TNoticeMemory& memory, const TPorssihinnat& model, bool pricesToday,
                          TDateTime now, const TCheapestWindow& cheapest, bool startUp) {
  TNoticeCheck check;
  check.Memory = memory;
  const int n = model.JaksojaPaivassa;
  if (n < 24 || n > 96 || !std::isfinite(now)) return check;
  const int today = static_cast<int>(std::floor(now));
  const int minuteOfDay = static_cast<int>((now - today) * kMinutesPerDay + 1e-6) % kMinutesPerDay;
  const int slotMinutes = kMinutesPerDay / n;

  // Another day than the one seen, not only a later one: a date kept from a clock that was once
  // set ahead must not silence the notices until that day.
  if (pricesToday && model.HasPricesTomorrow() && today + 1 != memory.TomorrowSeen) {
    check.Memory.TomorrowSeen = today + 1;
    check.TomorrowArrived = !startUp;
  }

  // The window's start on the clock: on the days the clocks change a slot's place in the day and
  // its clock time differ after the change.
  const int startMinute =
      cheapest.Timed ? cheapest.Start.Hour * 60 + cheapest.Start.Minute : cheapest.StartSlot * slotMinutes;
  if (cheapest.Status == TCheapestStatus::Found && cheapest.StartDay == 0 &&
      startMinute / slotMinutes == minuteOfDay / slotMinutes) {
    const long long start = static_cast<long long>(today) * kMinutesPerDay + startMinute;
    if (start >= memory.WindowSeenUntil) {
      check.Memory.WindowSeenUntil = start + static_cast<long long>(cheapest.Slots) * slotMinutes;
      check.WindowBegins = !startUp;
    }
  }
  return check;
}

std::string NoticeDateText(int date) {
  if (date <= 0) return std::string();
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  return IntToTextPadded(year, 4) + "-" + IntToTextPadded(month, 2) + "-" + IntToTextPadded(day, 2);
}

int NoticeDateOfText(const std::string& text) {
  int year = 0, month = 0, day = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3) return 0;
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  const int date = static_cast<int>(EncodeDateTime(year, month, day));
  // A day past the month's end (31 April) would land in the next month.
  return NoticeDateText(date) == text ? date : 0;
}
