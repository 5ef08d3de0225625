// When the notices are due, as runs of reloads and ticks: each run starts from a memory, and each
// step is one look at the model at a time of day, with what it must find due.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrvantiNotices.h"
#include "OrvantiTextQ.h"

namespace {

// What the model holds at a step.
enum class Tomorrow { Unknown, Known, KnownWithoutPrices };

struct Step {
  const char* name;
  int day;  // of December 2025
  int hour, minute;
  Tomorrow tomorrow;
  bool pricesToday;
  // The cheapest window as the window logic found it: Off when minutes is 0.
  int minutes, startDay, startSlot;
  bool startUp;
  bool tomorrowArrived, windowBegins;
};

struct NoticeRun {
  const char* name;
  bool quarters;
  // The date announced last time, as the setting keeps it; empty for none.
  const char* announced;
  std::vector<Step> steps;
};

TCheapestWindow Cheapest(int minutes, int startDay, int startSlot, int slotsPerDay) {
  TCheapestWindow w;
  if (minutes <= 0) return w;
  w.Status = TCheapestStatus::Found;
  w.Minutes = minutes;
  w.Slots = CheapestSlots(minutes, slotsPerDay);
  w.StartDay = startDay;
  w.StartSlot = startSlot;
  w.Mean = 2.0;
  return w;
}

constexpr Tomorrow kUnknown = Tomorrow::Unknown;
constexpr Tomorrow kKnown = Tomorrow::Known;

TEST(Notices, DueOnceAndNeverAtTheStartUp) {
  const NoticeRun runs[] = {
      {"tomorrow's prices arrive in the afternoon",
       false,
       "",
       {
           {"start-up without tomorrow", 16, 9, 40, kUnknown, true, 0, 0, 0, true, false, false},
           {"the fetch brings tomorrow", 16, 14, 5, kKnown, true, 0, 0, 0, false, true, false},
           {"the same pages reloaded", 16, 14, 7, kKnown, true, 0, 0, 0, false, false, false},
           {"a later tick", 16, 18, 0, kKnown, true, 0, 0, 0, false, false, false},
           {"the roll-over at midnight", 17, 0, 1, kUnknown, true, 0, 0, 0, false, false, false},
           {"the roll-over's next tick", 17, 0, 3, kUnknown, true, 0, 0, 0, false, false, false},
           {"the next day's arrival", 17, 14, 3, kKnown, true, 0, 0, 0, false, true, false},
       }},
      {"pages already seen at the start-up",
       false,
       "",
       {
           {"start-up with tomorrow", 16, 15, 0, kKnown, true, 0, 0, 0, true, false, false},
           {"the first fetch brings the same", 16, 15, 0, kKnown, true, 0, 0, 0, false, false, false},
           {"the next day's arrival", 17, 14, 3, kKnown, true, 0, 0, 0, false, true, false},
       }},
      {"announced by an earlier start of the same day",
       false,
       "2025-12-17",
       {
           {"start-up with pages lacking tomorrow", 16, 14, 30, kUnknown, true, 0, 0, 0, true, false, false},
           {"the fetch brings the same tomorrow", 16, 14, 31, kKnown, true, 0, 0, 0, false, false, false},
       }},
      {"a day kept from a clock once set ahead",
       false,
       "2026-03-01",
       {
           {"start-up without tomorrow", 16, 9, 40, kUnknown, true, 0, 0, 0, true, false, false},
           {"the fetch brings tomorrow", 16, 14, 5, kKnown, true, 0, 0, 0, false, true, false},
       }},
      {"no arrival without today's prices or tomorrow's",
       true,
       "",
       {
           {"start-up", 16, 9, 0, kUnknown, true, 0, 0, 0, true, false, false},
           {"an old page that knew its tomorrow", 16, 14, 5, kKnown, false, 0, 0, 0, false, false, false},
           {"tomorrow marked but empty", 16, 14, 7, Tomorrow::KnownWithoutPrices, true, 0, 0, 0, false, false,
            false},
           {"now it comes", 16, 14, 9, kKnown, true, 0, 0, 0, false, true, false},
       }},
      {"the cheapest window begins, hourly",
       false,
       "",
       {
           {"start-up before it", 16, 1, 30, kKnown, true, 180, 0, 2, true, false, false},
           {"not yet", 16, 1, 58, kKnown, true, 180, 0, 2, false, false, false},
           {"it begins", 16, 2, 1, kKnown, true, 180, 0, 2, false, false, true},
           {"the next tick", 16, 2, 3, kKnown, true, 180, 0, 2, false, false, false},
           {"the rest of it found again from the next hour", 16, 3, 0, kKnown, true, 180, 0, 3, false, false,
            false},
           {"a window beginning as that one ends", 16, 5, 0, kKnown, true, 180, 0, 5, false, false, true},
           {"a window tomorrow at the same hour", 16, 8, 0, kKnown, true, 180, 1, 8, false, false, false},
           {"the feature off", 16, 9, 0, kKnown, true, 0, 0, 0, false, false, false},
           {"on again, a window that begins now", 16, 10, 0, kKnown, true, 60, 0, 10, false, false, true},
       }},
      {"the cheapest window in quarter hours, from a start-up inside one",
       true,
       "",
       {
           {"start-up inside a window", 16, 2, 20, kKnown, true, 60, 0, 9, true, false, false},
           {"its next tick", 16, 2, 22, kKnown, true, 60, 0, 9, false, false, false},
           {"the rest of it, found from the next quarter", 16, 2, 31, kKnown, true, 60, 0, 10, false, false,
            false},
           {"the next day's window", 17, 2, 16, kUnknown, true, 60, 0, 9, false, false, true},
       }},
  };
  for (const NoticeRun& run : runs) {
    SCOPED_TRACE(run.name);
    std::unique_ptr<TPorssihinnat> model;
    if (run.quarters)
      model = std::make_unique<TPorssihinnatQ>();
    else
      model = std::make_unique<TPorssihinnat>();
    const int n = model->JaksojaPaivassa;
    TNoticeMemory memory;
    memory.TomorrowSeen = NoticeDateOfText(run.announced);
    for (const Step& step : run.steps) {
      SCOPED_TRACE(step.name);
      model->Tyhjenna();
      for (int s = 0; s < n; ++s) model->Hinta[0][s] = 5.0;
      model->HuomennaTiedossa = step.tomorrow != Tomorrow::Unknown;
      if (step.tomorrow == kKnown)
        for (int s = 0; s < n; ++s) model->Hinta[1][s] = 6.0;
      const TDateTime now = EncodeDateTime(2025, 12, step.day, step.hour, step.minute);
      const TPorssihinnat before = *model;
      const TNoticeCheck check =
          CheckNotices(memory, *model, step.pricesToday, now,
                       Cheapest(step.minutes, step.startDay, step.startSlot, n), step.startUp);
      EXPECT_EQ(check.TomorrowArrived, step.tomorrowArrived);
      EXPECT_EQ(check.WindowBegins, step.windowBegins);
      // The model is only read.
      EXPECT_EQ(model->HuomennaTiedossa, before.HuomennaTiedossa);
      EXPECT_EQ(model->Hinta[1][0], before.Hinta[1][0]);
      memory = check.Memory;
    }
  }
}

TEST(Notices, TheAnnouncedDateAsTheSettingKeepsIt) {
  const int date = static_cast<int>(EncodeDateTime(2025, 12, 17));
  EXPECT_EQ(NoticeDateText(date), "2025-12-17");
  EXPECT_EQ(NoticeDateOfText("2025-12-17"), date);
  EXPECT_EQ(NoticeDateText(0), "");
  // Whatever else the file holds is no date: nothing was announced.
  for (const char* text : {"", "17.12.2025", "2025-13-01", "2025-04-31", "2025-12-17x", "abc", "-1-01-01"})
    EXPECT_EQ(NoticeDateOfText(text), 0) << text;
}

}  // namespace

// On the day summer time ends a slot after the change begins an hour later on the clock than its
// place in the day says: the notice that the cheapest window begins comes at the window's clock time.
TEST(Notices, TheWindowBeginsAtItsClockTimeOnTheAutumnDay) {
  TPorssihinnatQ model;
  model.PerusNimi = std::string(ORVANTI_FIXTURES) + "/autumn/Orvanti";
  ASSERT_TRUE(model.ReadPages(EncodeDateTime(2026, 10, 25, 12)).Parsed);
  // Today only, and dear from 15:00 on: the cheapest hour from 12:00 (the day's 53rd quarter) is
  // today's 13:00, the day's 57th quarter.
  model.HuomennaTiedossa = false;
  for (int s = 60; s < model.SlotsOfDay(0); ++s) model.Hinta[0][s] = 50.0;
  model.Laske();
  const TCheapestWindow window = FindCheapestWindow(model, 52, true, 60);
  ASSERT_EQ(window.Status, TCheapestStatus::Found);
  ASSERT_TRUE(window.Timed);
  ASSERT_EQ(window.StartDay, 0);
  const TDateTime atItsClockTime = EncodeDateTime(2026, 10, 25, window.Start.Hour, window.Start.Minute);
  const TDateTime atItsPlace = EncodeDateTime(2026, 10, 25, window.StartSlot / 4, window.StartSlot % 4 * 15);
  ASSERT_NE(atItsClockTime, atItsPlace);
  EXPECT_TRUE(CheckNotices(TNoticeMemory(), model, true, atItsClockTime, window, false).WindowBegins);
  EXPECT_FALSE(CheckNotices(TNoticeMemory(), model, true, atItsPlace, window, false).WindowBegins);
}
