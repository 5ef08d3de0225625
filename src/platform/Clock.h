// The clock: now in Finland, as a Finnish wall time that knows its offset (FinnishTime.h), whatever
// the machine's time zone. The wall time is the platform date-time value (DateTime.h).
#pragma once

#include "DateTime.h"
#include "FinnishTime.h"

class Clock {
 public:
  virtual ~Clock() = default;
  // Now: the Finnish wall time and its offset from UTC.
  virtual TFinnishTime NowFinnish() const = 0;
  // The Finnish wall time of now (NowFinnish().Local).
  TDateTime Now() const { return NowFinnish().Local; }
  // The UTC instant of now, in whole seconds.
  TUtcSeconds NowUtc() const { return UtcOfFinnishTime(NowFinnish()); }
};

// The system's clock, read as UTC and turned into Finnish time by the Finnish rule: never through
// the machine's time zone or a time-zone database.
class SystemClock : public Clock {
 public:
  TFinnishTime NowFinnish() const override;
};

// A clock that says what it is told.
class FixedClock : public Clock {
 public:
  // At the Finnish wall time t, with the offset FinnishTimeOfLocal gives it: the first pass of the
  // autumn's repeated hour; a time of the spring's missing hour is read an hour later.
  explicit FixedClock(TDateTime t = 0.0) { Set(t); }
  // At exactly this Finnish time: the second 03:30 of the autumn day is {03:30, 120}.
  explicit FixedClock(const TFinnishTime& t) : t_(t) {}
  TFinnishTime NowFinnish() const override { return t_; }
  void Set(TDateTime t) { t_ = FinnishTimeOfLocal(t); }
  void Set(const TFinnishTime& t) { t_ = t; }
  // At the Finnish time of the UTC instant utc.
  void SetUtc(TUtcSeconds utc) { t_ = FinnishTimeOfUtc(utc); }

 private:
  TFinnishTime t_;
};
