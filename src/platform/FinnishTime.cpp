#include "FinnishTime.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr TUtcSeconds kSecondsPerDay = 86400;
// 1970-01-01 as a date-time value.
constexpr TUtcSeconds kUnixEpochDay = 25569;

// Rounds toward minus infinity, as the calendar needs for instants before 1970.
TUtcSeconds FloorDiv(TUtcSeconds a, TUtcSeconds b) {
  const TUtcSeconds q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The date-time day number of the last Sunday of a month of 31 days. Day 0, 1899-12-30, was a
// Saturday.
TUtcSeconds LastSundayOf(int year, int month) {
  const TUtcSeconds last = static_cast<TUtcSeconds>(EncodeDateTime(year, month, 31));
  const TUtcSeconds sinceSaturday = ((last % 7) + 7) % 7;
  return last - (sinceSaturday + 6) % 7;
}

// 01:00 UTC on a date-time day number.
TUtcSeconds OneOClockUtc(TUtcSeconds dayNumber) {
  return (dayNumber - kUnixEpochDay) * kSecondsPerDay + 3600;
}

// Milliseconds since 1970-01-01 00:00 of the wall time t: the same arithmetic as DecodeTime's, but
// a fraction that rounds to the next midnight is that midnight.
std::int64_t WallMilliseconds(TDateTime t) {
  const double day = std::floor(t);
  const std::int64_t ms = std::llround((t - day) * 86400000.0);
  return (static_cast<std::int64_t>(day) - kUnixEpochDay) * kSecondsPerDay * 1000 + ms;
}

}  // namespace

TUtcSeconds FinnishSummerTimeStart(int year) {
  return OneOClockUtc(LastSundayOf(year, 3));
}

TUtcSeconds FinnishSummerTimeEnd(int year) {
  return OneOClockUtc(LastSundayOf(year, 10));
}

int FinnishOffsetMinutes(TUtcSeconds utc) {
  // Both changes are at 01:00 UTC in spring and autumn, far from a change of the UTC year.
  int year = 0, month = 0, day = 0;
  DecodeDate(static_cast<TDateTime>(FloorDiv(utc, kSecondsPerDay) + kUnixEpochDay), year, month, day);
  const bool summer = utc >= FinnishSummerTimeStart(year) && utc < FinnishSummerTimeEnd(year);
  return summer ? kFinnishSummerOffsetMinutes : kFinnishWinterOffsetMinutes;
}

TFinnishTime FinnishTimeOfUtc(TUtcSeconds utc, int millisecond) {
  TFinnishTime time;
  time.OffsetMinutes = FinnishOffsetMinutes(utc);
  const TUtcSeconds local = utc + time.OffsetMinutes * 60;
  const TUtcSeconds day = FloorDiv(local, kSecondsPerDay);
  const TUtcSeconds secondOfDay = local - day * kSecondsPerDay;
  // As EncodeDateTime adds the time of day to the day: the same value for the same fields.
  const double ms = static_cast<double>(secondOfDay) * 1000.0 + millisecond;
  time.Local = static_cast<double>(day + kUnixEpochDay) + ms / 86400000.0;
  return time;
}

TUtcSeconds UtcOfFinnishTime(const TFinnishTime& time) {
  return FloorDiv(WallMilliseconds(time.Local), 1000) - time.OffsetMinutes * 60;
}

TFinnishTime FinnishTimeOfLocal(TDateTime local) {
  // A wall time is summer time when the instant it names at +03:00 is in summer time, else winter
  // time when its instant at +02:00 is in winter time. Summer is tried first: in the repeated hour
  // both hold, and the first pass is summer time. Neither holds only in the spring's missing hour.
  for (const int offset : {kFinnishSummerOffsetMinutes, kFinnishWinterOffsetMinutes}) {
    const TFinnishTime candidate{local, offset};
    if (FinnishOffsetMinutes(UtcOfFinnishTime(candidate)) == offset) return candidate;
  }
  const std::int64_t ms = WallMilliseconds(local) - kFinnishWinterOffsetMinutes * 60 * 1000;
  return FinnishTimeOfUtc(FloorDiv(ms, 1000), static_cast<int>(ms - FloorDiv(ms, 1000) * 1000));
}

TUtcSeconds FinnishDayStartUtc(TDateTime day) {
  return UtcOfFinnishTime(FinnishTimeOfLocal(std::floor(day)));
}

int FinnishDayHours(TDateTime day) {
  return static_cast<int>((FinnishDayStartUtc(std::floor(day) + 1.0) - FinnishDayStartUtc(day)) / 3600);
}
