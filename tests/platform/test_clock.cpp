// The calendar arithmetic of the platform date-time value: whole days since 30 December 1899, the
// fraction the time of day.
#include <gtest/gtest.h>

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

}  // namespace
