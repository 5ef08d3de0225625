// Local time as the platform date-time value: days since 1899-12-30 00:00, the fraction being the
// time of day (15 minutes are 1/96).
#pragma once

#include <ctime>

using TDateTime = double;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TDateTime Now() const = 0;
};

// The real local clock.
class SystemClock : public Clock {
 public:
  TDateTime Now() const override;
};

// A clock that says what it is told.
class FixedClock : public Clock {
 public:
  explicit FixedClock(TDateTime t = 0.0) : t_(t) {}
  TDateTime Now() const override { return t_; }
  void Set(TDateTime t) { t_ = t; }

 private:
  TDateTime t_;
};

// A moment of the system clock (seconds since 1970 UTC) as the local calendar's fields, by the
// platform's thread-safe call (Clock_posix.cpp, Clock_win.cpp).
std::tm LocalCalendarTime(std::time_t seconds);

// A moment of the system clock (seconds since 1970 UTC) as local date-time.
TDateTime LocalDateTime(std::time_t seconds, int millisecond = 0);

// Calendar helpers on TDateTime (proleptic Gregorian, local time, no time zones).
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
void DecodeDate(TDateTime t, int& year, int& month, int& day);
void DecodeTime(TDateTime t, int& hour, int& minute, int& second, int& millisecond);
