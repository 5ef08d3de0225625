// Finnish time from UTC by Finland's own rule, with no time-zone database and whatever the
// machine's zone: UTC+02:00, and summer time UTC+03:00 from 01:00 UTC on the last Sunday of March
// to 01:00 UTC on the last Sunday of October. The clocks go from 03:00 to 04:00 on the spring day
// (a day of 23 hours) and from 04:00 back to 03:00 on the autumn day (25 hours, hour 03 twice).
// The rule of today is applied to every year. Pure functions: nothing here reads a clock.
#pragma once

#include <cstdint>

#include "DateTime.h"

// A UTC instant: whole seconds since 1970-01-01 00:00 UTC.
using TUtcSeconds = std::int64_t;

constexpr int kFinnishWinterOffsetMinutes = 120;
constexpr int kFinnishSummerOffsetMinutes = 180;

// A Finnish local time that knows its offset: Local is the wall time in Finland, OffsetMinutes how
// far it is ahead of UTC (120 or 180). The offset tells the two passes of the autumn day's hour 03
// apart: 03:30 with 180 is the first, 03:30 with 120 the second, an hour later.
struct TFinnishTime {
  TDateTime Local = 0.0;
  int OffsetMinutes = kFinnishWinterOffsetMinutes;
};

// The UTC instants at which summer time begins (01:00 UTC on the last Sunday of March) and ends
// (01:00 UTC on the last Sunday of October) in year.
TUtcSeconds FinnishSummerTimeStart(int year);
TUtcSeconds FinnishSummerTimeEnd(int year);

// The Finnish offset from UTC at the instant utc: 180 from the start of summer time up to, but not
// at, its end; 120 otherwise.
int FinnishOffsetMinutes(TUtcSeconds utc);

// The Finnish time of the instant utc, millisecond later: its wall time and offset. Local is
// encoded as EncodeDateTime encodes the same calendar fields, to the bit.
TFinnishTime FinnishTimeOfUtc(TUtcSeconds utc, int millisecond = 0);

// The UTC instant of a Finnish time: its wall time less its offset, in whole seconds (a fraction of
// a second is dropped). Takes the offset as given, even one that is not Finland's at that instant.
TUtcSeconds UtcOfFinnishTime(const TFinnishTime& time);

// A Finnish wall time with the offset it has. A time that comes twice, in the autumn day's hour
// 03, is taken as its first pass (summer time, 180). A time that never comes, in the spring day's
// missing hour 03, is read at winter time as a clock that was not put forward would show it: 03:30
// gives 04:30 with 180. Every other time keeps its Local unchanged.
TFinnishTime FinnishTimeOfLocal(TDateTime local);

// The UTC instant of 00:00 Finnish time on the day of day's whole part (its fraction is ignored).
TUtcSeconds FinnishDayStartUtc(TDateTime day);

// The hours of the Finnish day of day's whole part, from its 00:00 to the next day's: 23 on the
// day summer time begins, 25 on the day it ends, 24 on every other day.
int FinnishDayHours(TDateTime day);
