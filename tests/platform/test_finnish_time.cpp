// Finnish time from UTC: the offset, the wall time, the way back, and the days of 23 and 25 hours.
// The answers are Finland's whatever the machine's zone: CMake runs this program under several.
#include <gtest/gtest.h>

#include <vector>

#include "FinnishTime.h"

namespace {

// A UTC instant of calendar fields.
TUtcSeconds Utc(int year, int month, int day, int hour, int minute, int second = 0) {
  const auto days = static_cast<TUtcSeconds>(EncodeDateTime(year, month, day)) - 25569;
  return days * 86400 + (hour * 60 + minute) * 60 + second;
}

struct Fields {
  int year, month, day, hour, minute, second;
};

TUtcSeconds Utc(const Fields& f) {
  return Utc(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

TDateTime Wall(const Fields& f) {
  return EncodeDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

testing::Message& operator<<(testing::Message& m, const Fields& f) {
  return m << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
}

TEST(FinnishTime, InstantsAroundTheChangesOf2026And2027) {
  struct Case {
    Fields utc;
    Fields local;
    int offset;
  };
  const Case cases[] = {
      // Spring 2026, Sunday 29 March: 03:00 does not come, the clock goes from 02:59:59 to 04:00.
      {{2026, 3, 28, 22, 0, 0}, {2026, 3, 29, 0, 0, 0}, 120},
      {{2026, 3, 29, 0, 59, 59}, {2026, 3, 29, 2, 59, 59}, 120},
      {{2026, 3, 29, 1, 0, 0}, {2026, 3, 29, 4, 0, 0}, 180},
      {{2026, 3, 29, 1, 0, 1}, {2026, 3, 29, 4, 0, 1}, 180},
      {{2026, 3, 29, 21, 0, 0}, {2026, 3, 30, 0, 0, 0}, 180},
      // Autumn 2026, Sunday 25 October: 03:00 to 03:59:59 twice, first in summer time.
      {{2026, 10, 24, 21, 0, 0}, {2026, 10, 25, 0, 0, 0}, 180},
      {{2026, 10, 25, 0, 0, 0}, {2026, 10, 25, 3, 0, 0}, 180},
      {{2026, 10, 25, 0, 30, 0}, {2026, 10, 25, 3, 30, 0}, 180},
      {{2026, 10, 25, 0, 59, 59}, {2026, 10, 25, 3, 59, 59}, 180},
      {{2026, 10, 25, 1, 0, 0}, {2026, 10, 25, 3, 0, 0}, 120},
      {{2026, 10, 25, 1, 30, 0}, {2026, 10, 25, 3, 30, 0}, 120},
      {{2026, 10, 25, 2, 0, 0}, {2026, 10, 25, 4, 0, 0}, 120},
      {{2026, 10, 25, 22, 0, 0}, {2026, 10, 26, 0, 0, 0}, 120},
      // Spring 2027, Sunday 28 March.
      {{2027, 3, 27, 22, 0, 0}, {2027, 3, 28, 0, 0, 0}, 120},
      {{2027, 3, 28, 0, 59, 59}, {2027, 3, 28, 2, 59, 59}, 120},
      {{2027, 3, 28, 1, 0, 0}, {2027, 3, 28, 4, 0, 0}, 180},
      // Autumn 2027, Sunday 31 October: the last day of the month.
      {{2027, 10, 30, 21, 0, 0}, {2027, 10, 31, 0, 0, 0}, 180},
      {{2027, 10, 31, 0, 59, 59}, {2027, 10, 31, 3, 59, 59}, 180},
      {{2027, 10, 31, 1, 0, 0}, {2027, 10, 31, 3, 0, 0}, 120},
      {{2027, 10, 31, 22, 0, 0}, {2027, 11, 1, 0, 0, 0}, 120},
      // The sample day, a summer midnight, and the change of the year in local time only.
      {{2025, 12, 16, 11, 20, 0}, {2025, 12, 16, 13, 20, 0}, 120},
      {{2025, 12, 15, 22, 5, 0}, {2025, 12, 16, 0, 5, 0}, 120},
      {{2026, 6, 30, 21, 0, 0}, {2026, 7, 1, 0, 0, 0}, 180},
      {{2026, 12, 31, 21, 59, 59}, {2026, 12, 31, 23, 59, 59}, 120},
      {{2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 0, 0, 0}, 120},
      // Before 1970 the seconds are negative.
      {{1969, 12, 31, 23, 0, 0}, {1970, 1, 1, 1, 0, 0}, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "UTC " << c.utc);
    const TUtcSeconds utc = Utc(c.utc);
    EXPECT_EQ(FinnishOffsetMinutes(utc), c.offset);
    const TFinnishTime finnish = FinnishTimeOfUtc(utc);
    EXPECT_EQ(finnish.OffsetMinutes, c.offset);
    // The same value, to the bit, as the wall time encoded from its fields.
    EXPECT_EQ(finnish.Local, Wall(c.local));
    EXPECT_EQ(UtcOfFinnishTime(finnish), utc);
  }
}

TEST(FinnishTime, TheMillisecondIsKeptAndTheWayBackDropsIt) {
  const TUtcSeconds utc = Utc(2026, 10, 25, 0, 59, 59);
  const TFinnishTime finnish = FinnishTimeOfUtc(utc, 999);
  EXPECT_EQ(finnish.Local, EncodeDateTime(2026, 10, 25, 3, 59, 59, 999));
  EXPECT_EQ(UtcOfFinnishTime(finnish), utc);
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeTime(finnish.Local, hour, minute, second, millisecond);
  EXPECT_EQ(millisecond, 999);
}

// Every quarter hour of 2026 and 2027: the wall time is always UTC plus the offset, the way back
// gives the instant again, and the offset changes at the four changes and nowhere else.
TEST(FinnishTime, TheOffsetChangesOnlyAtTheFourChangesOf2026And2027) {
  const std::vector<TUtcSeconds> expected = {Utc(2026, 3, 29, 1, 0), Utc(2026, 10, 25, 1, 0),
                                             Utc(2027, 3, 28, 1, 0), Utc(2027, 10, 31, 1, 0)};
  std::vector<TUtcSeconds> changes;
  int previous = FinnishOffsetMinutes(Utc(2026, 1, 1, 0, 0) - 900);
  for (TUtcSeconds utc = Utc(2026, 1, 1, 0, 0); utc < Utc(2028, 1, 1, 0, 0); utc += 900) {
    const TFinnishTime finnish = FinnishTimeOfUtc(utc);
    if (finnish.OffsetMinutes != previous) changes.push_back(utc);
    previous = finnish.OffsetMinutes;
    const TDateTime utcWall = 25569.0 + static_cast<double>(utc) / 86400.0;
    ASSERT_NEAR(finnish.Local - utcWall, finnish.OffsetMinutes / 1440.0, 1e-9) << utc;
    ASSERT_EQ(UtcOfFinnishTime(finnish), utc) << utc;
  }
  EXPECT_EQ(changes, expected);
}

TEST(FinnishTime, SummerTimeBeginsAndEndsOnTheLastSundays) {
  struct Case {
    int year, marchDay, octoberDay;
  };
  const Case cases[] = {
      {2024, 31, 27},                                  // the 31st of March a Sunday
      {2025, 30, 26}, {2026, 29, 25}, {2027, 28, 31},  // the 31st of October a Sunday
      {2028, 26, 29}, {2029, 25, 28},                  // the earliest day of March it can be
      {2030, 31, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(FinnishSummerTimeStart(c.year), Utc(c.year, 3, c.marchDay, 1, 0));
    EXPECT_EQ(FinnishSummerTimeEnd(c.year), Utc(c.year, 10, c.octoberDay, 1, 0));
  }
}

TEST(FinnishTime, DaysOf23And25Hours) {
  struct Case {
    int year, month, day;
    Fields startUtc;
    int hours;
  };
  const Case cases[] = {
      {2026, 3, 28, {2026, 3, 27, 22, 0, 0}, 24},   {2026, 3, 29, {2026, 3, 28, 22, 0, 0}, 23},
      {2026, 3, 30, {2026, 3, 29, 21, 0, 0}, 24},   {2026, 10, 24, {2026, 10, 23, 21, 0, 0}, 24},
      {2026, 10, 25, {2026, 10, 24, 21, 0, 0}, 25}, {2026, 10, 26, {2026, 10, 25, 22, 0, 0}, 24},
      {2027, 3, 28, {2027, 3, 27, 22, 0, 0}, 23},   {2027, 10, 31, {2027, 10, 30, 21, 0, 0}, 25},
      {2027, 11, 1, {2027, 10, 31, 22, 0, 0}, 24},  {2025, 12, 16, {2025, 12, 15, 22, 0, 0}, 24},
      {2026, 7, 1, {2026, 6, 30, 21, 0, 0}, 24},    {2027, 1, 1, {2026, 12, 31, 22, 0, 0}, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const TDateTime day = EncodeDateTime(c.year, c.month, c.day);
    EXPECT_EQ(FinnishDayStartUtc(day), Utc(c.startUtc));
    EXPECT_EQ(FinnishDayHours(day), c.hours);
    // Any time of the day names the day.
    EXPECT_EQ(FinnishDayStartUtc(day + 0.75), Utc(c.startUtc));
    EXPECT_EQ(FinnishDayHours(day + 0.999), c.hours);
  }
}

TEST(FinnishTime, WallTimesTakeTheOffsetTheyHave) {
  struct Case {
    const char* name;
    Fields wall;
    Fields local;  // what the wall time is read as
    int offset;
  };
  const Case cases[] = {
      {"winter", {2025, 12, 16, 13, 20, 0}, {2025, 12, 16, 13, 20, 0}, 120},
      {"summer", {2026, 7, 1, 12, 0, 0}, {2026, 7, 1, 12, 0, 0}, 180},
      {"autumn, before the repeated hour", {2026, 10, 25, 2, 59, 59}, {2026, 10, 25, 2, 59, 59}, 180},
      {"autumn, the repeated hour is its first pass", {2026, 10, 25, 3, 0, 0}, {2026, 10, 25, 3, 0, 0}, 180},
      {"autumn, its last second", {2026, 10, 25, 3, 59, 59}, {2026, 10, 25, 3, 59, 59}, 180},
      {"autumn, after it", {2026, 10, 25, 4, 0, 0}, {2026, 10, 25, 4, 0, 0}, 120},
      {"autumn 2027, the repeated hour", {2027, 10, 31, 3, 15, 0}, {2027, 10, 31, 3, 15, 0}, 180},
      {"spring, before the missing hour", {2026, 3, 29, 2, 59, 59}, {2026, 3, 29, 2, 59, 59}, 120},
      {"spring, the missing hour read an hour later", {2026, 3, 29, 3, 0, 0}, {2026, 3, 29, 4, 0, 0}, 180},
      {"spring, within it", {2026, 3, 29, 3, 30, 0}, {2026, 3, 29, 4, 30, 0}, 180},
      {"spring, after it", {2026, 3, 29, 4, 0, 0}, {2026, 3, 29, 4, 0, 0}, 180},
      {"spring 2027, within it", {2027, 3, 28, 3, 15, 0}, {2027, 3, 28, 4, 15, 0}, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TFinnishTime finnish = FinnishTimeOfLocal(Wall(c.wall));
    EXPECT_EQ(finnish.Local, Wall(c.local));
    EXPECT_EQ(finnish.OffsetMinutes, c.offset);
    // A time that exists reads back as itself.
    EXPECT_EQ(FinnishTimeOfUtc(UtcOfFinnishTime(finnish)).Local, finnish.Local);
  }
}

}  // namespace
