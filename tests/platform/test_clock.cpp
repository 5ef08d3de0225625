// The calendar arithmetic of the platform date-time value (whole days since 30 December 1899, the
// fraction the time of day) and the clocks, which tell Finnish time whatever the machine's zone:
// CMake runs this program under several.
#include <gtest/gtest.h>

#include <ctime>

#include "Clock.h"

namespace {

TEST(Clock, DatesCountDaysFromTheLastDaysOf1899) {
  struct Case {
    int year, month, day;
    double days;
  };
  const Case cases[] = {
      {1899, 12, 30, 0},
      {1899, 12, 31, 1},
      {1900, 1, 1, 2},
      // 1900 is no leap year, 2000 is one.
      {1900, 2, 28, 60},
      {1900, 3, 1, 61},
      {2000, 2, 29, 36585},
      {2000, 3, 1, 36586},
      {1970, 1, 1, 25569},
      {2025, 12, 16, 46007},
      {2025, 12, 31, 46022},
      {2026, 1, 1, 46023},
      {1899, 12, 29, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const TDateTime t = EncodeDateTime(c.year, c.month, c.day);
    EXPECT_EQ(t, c.days);
    int year = 0, month = 0, day = 0;
    // Late in the day still decodes to the same date.
    DecodeDate(t + 0.999, year, month, day);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
  }
}

TEST(Clock, TheFractionIsTheTimeOfDayToTheMillisecond) {
  struct Case {
    const char* name;
    TDateTime t;
    int day;  // of December 2025
    int hour, minute, second, millisecond;
  };
  const TDateTime day16 = EncodeDateTime(2025, 12, 16);
  const Case cases[] = {
      {"midnight", day16, 16, 0, 0, 0, 0},
      {"a quarter past midnight is 1/96", day16 + 1.0 / 96, 16, 0, 15, 0, 0},
      {"14:00 encoded", EncodeDateTime(2025, 12, 16, 14, 0), 16, 14, 0, 0, 0},
      {"13:59:59.999 encoded", EncodeDateTime(2025, 12, 16, 13, 59, 59, 999), 16, 13, 59, 59, 999},
      {"a rounding error below 14:00 reads 14:00", day16 + 14.0 / 24 - 1e-10, 16, 14, 0, 0, 0},
      // Rounding up to the next midnight would give hour 24 of the same date.
      {"the last instant of the day stays in it", day16 + 1.0 - 1e-10, 16, 23, 59, 59, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int hour = -1, minute = -1, second = -1, millisecond = -1;
    DecodeTime(c.t, hour, minute, second, millisecond);
    EXPECT_EQ(hour, c.hour);
    EXPECT_EQ(minute, c.minute);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(millisecond, c.millisecond);
    int year = 0, month = 0, day = 0;
    DecodeDate(c.t, year, month, day);
    EXPECT_EQ(day, c.day);
  }
}

// The fixed clock of the tests tells either pass of the autumn day's repeated hour, as it is set.
TEST(Clock, AFixedClockTellsBothPassesOfTheRepeatedHour) {
  const TDateTime half = EncodeDateTime(2026, 10, 25, 3, 30);
  const TUtcSeconds firstUtc = FinnishSummerTimeEnd(2026) - 1800;
  const TUtcSeconds secondUtc = FinnishSummerTimeEnd(2026) + 1800;
  struct Case {
    const char* name;
    FixedClock clock;
    int offset;
    TUtcSeconds utc;
  };
  FixedClock bySecondUtc;
  bySecondUtc.SetUtc(secondUtc);
  FixedClock byFirstUtc;
  byFirstUtc.SetUtc(firstUtc);
  FixedClock byFinnish;
  byFinnish.Set(TFinnishTime{half, 120});
  const Case cases[] = {
      {"a wall time is the first pass", FixedClock(half), 180, firstUtc},
      {"the first pass by its instant", byFirstUtc, 180, firstUtc},
      {"the second pass by its instant", bySecondUtc, 120, secondUtc},
      {"the second pass by its offset", byFinnish, 120, secondUtc},
      {"the second pass made with its offset", FixedClock(TFinnishTime{half, 120}), 120, secondUtc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.clock.Now(), half);
    EXPECT_EQ(c.clock.NowFinnish().OffsetMinutes, c.offset);
    EXPECT_EQ(c.clock.NowUtc(), c.utc);
  }
}

// The system clock is UTC turned into Finnish time, never the machine's local time: under a zone
// other than Finland's a clock that asked for local time would be hours off.
TEST(Clock, TheSystemClockTellsFinnishTimeInAnyZone) {
  const SystemClock clock;
  const auto before = static_cast<TUtcSeconds>(std::time(nullptr));
  const TFinnishTime now = clock.NowFinnish();
  const auto after = static_cast<TUtcSeconds>(std::time(nullptr));
  const TUtcSeconds utc = UtcOfFinnishTime(now);
  EXPECT_GE(utc, before);
  EXPECT_LE(utc, after);
  EXPECT_EQ(now.OffsetMinutes, FinnishOffsetMinutes(utc));
  // The wall time is the instant's Finnish time, its millisecond aside.
  EXPECT_GE(now.Local, FinnishTimeOfUtc(utc).Local);
  EXPECT_LT(now.Local, FinnishTimeOfUtc(utc + 1).Local);
  EXPECT_GE(clock.NowUtc(), utc);
}

}  // namespace
