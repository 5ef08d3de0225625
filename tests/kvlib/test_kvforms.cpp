// The window base: the placement text with its edge anchoring, loading and saving it, the pull-back
// onto the screen, show-restore-focus and the stopwatch, on a fake window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "KvForms.h"
#include "app/AppTestSupport.h"

namespace {

struct Bounds {
  int left, top, width, height;
};

void SetBounds(FakeFormHost& host, const Bounds& b) {
  host.left = b.left;
  host.top = b.top;
  host.width = b.width;
  host.height = b.height;
}

void ExpectBounds(const FakeFormHost& host, const Bounds& b) {
  EXPECT_EQ(host.left, b.left);
  EXPECT_EQ(host.top, b.top);
  EXPECT_EQ(host.width, b.width);
  EXPECT_EQ(host.height, b.height);
}

// GoogleTest builds a fresh fixture for each test, but the rows of a table share it, so most loops
// below make their own FakeFormHost to start from a known window.
class KvFormTest : public ::testing::Test {
 protected:
  WorkFolder folder;
  FixedClock clock{EncodeDateTime(2025, 12, 16, 10, 0, 0)};
  FakeFormHost host;
};

// A window edge less than 250 pixels from the right or bottom edge is stored as position - screen
// size - 1000, and loading adds the new screen size and 1000 back. For left 1500 the gap is 1920 -
// 1500 - 386 = 34, so 1500 - 1920 - 1000 = -1420 is stored; on a 2560 screen 2560 + 1000 - 1420 =
// 2140 leaves the same gap of 34.
TEST_F(KvFormTest, PlacementKeepsItsDistanceFromTheRightAndBottomEdges) {
  struct Case {
    const char* name;
    int screenWidth, screenHeight;
    Bounds window;
    const char* stored;
    int newScreenWidth, newScreenHeight;
    int left, top;  // read back on the new screen
  };
  // The two axes are judged separately, and the far edge must also be the nearer one. At left 141
  // on a 683 screen the right gap is 683 - 141 - 400 = 142, so 141 is stored plain; at 142 the gap
  // is 141, so 142 - 683 - 1000 = -1541 is stored.
  const Case cases[] = {
      {"near the right edge", 1920, 1080, {1500, 100, 386, 256}, "-1420,100,386,256", 2560, 1440, 2140, 100},
      {"far from both edges", 1920, 1080, {10, 10, 386, 256}, "10,10,386,256", 2560, 1440, 10, 10},
      {"near the bottom edge", 1920, 1080, {100, 800, 386, 256}, "100,-1280,386,256", 2560, 1440, 100, 1160},
      {"in the bottom right corner",
       1920,
       1080,
       {1534, 824, 386, 256},
       "-1386,-1256,386,256",
       2560,
       1440,
       2174,
       1184},
      {"a gap of exactly 250 is not anchored",
       1920,
       1080,
       {1284, 574, 386, 256},
       "1284,574,386,256",
       2560,
       1440,
       1284,
       574},
      {"a gap of 249 is", 1920, 1080, {1285, 575, 386, 256}, "-1635,-1505,386,256", 2560, 1440, 1925, 935},
      // A screen of 1024 x 768 at 144 dpi is 683 x 512 logical pixels: a large window near its top
      // left corner is nearer the left and top edges than the right and bottom ones.
      {"a large window nearer the left and top edges",
       683,
       512,
       {40, 30, 400, 260},
       "40,30,400,260",
       512,
       384,
       40,
       30},
      {"a pixel nearer the left edge", 683, 512, {141, 30, 400, 260}, "141,30,400,260", 1024, 768, 141, 30},
      {"a pixel nearer the right edge",
       683,
       512,
       {142, 30, 400, 260},
       "-1541,30,400,260",
       1024,
       768,
       483,
       30},
      {"a smaller screen afterwards",
       2560,
       1440,
       {2140, 100, 386, 256},
       "-1420,100,386,256",
       1920,
       1080,
       1500,
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(PlacementFile.c_str());
    FakeFormHost first;
    first.caption = "Ikkuna";
    first.screenWidth = c.screenWidth;
    first.screenHeight = c.screenHeight;
    SetBounds(first, c.window);
    TKvForm saving(first, clock);
    // This form has loaded nothing, so the caption that names the file section is set by hand;
    // elsewhere LoadPlacement takes it from the window.
    saving.OriginalCaption = "Ikkuna";
    EXPECT_EQ(saving.PlacementToText(), c.stored);
    saving.SavePlacement();
    EXPECT_EQ(ReadBytes(PlacementFile), std::string("[Ikkuna]\r\nPaikka=") + c.stored + "\r\n");

    FakeFormHost second;
    second.caption = "Ikkuna";
    second.screenWidth = c.newScreenWidth;
    second.screenHeight = c.newScreenHeight;
    TKvForm loading(second, clock);
    EXPECT_TRUE(loading.LoadPlacement());
    ExpectBounds(second, {c.left, c.top, c.window.width, c.window.height});
  }
}

// A window always opens where it can be seen: a stored placement with no part of its top edge on
// any screen comes back onto the primary screen, as near as fits, and a tiny size is raised.
TEST_F(KvFormTest, StoredPlacementOpensWhereTheWindowCanBeSeen) {
  const TScreenRect primary{0, 0, 1920, 1080};
  const TScreenRect right{1920, 0, 1920, 1080};
  const TScreenRect above{0, -1080, 1920, 1080};
  struct Case {
    const char* name;
    std::vector<TScreenRect> screens;
    const char* stored;
    Bounds opened;
  };
  // Visibility is judged on the top edge alone. With width 386, left -380 reaches column 5 and
  // stays, while -386 ends at column -1 and is pulled to 0. Past the right or bottom the result is
  // screen minus window: 1920 - 386 = 1534, 1080 - 256 = 824. The minimum size counts first, hence
  // 1920 - 160 = 1760, and a window wider than the screen gets left 0, not 1920 - 3000.
  const Case cases[] = {
      {"on the primary screen", {primary}, "100,200,386,256", {100, 200, 386, 256}},
      {"on a second screen to the right", {primary, right}, "2140,100,386,256", {2140, 100, 386, 256}},
      {"the second screen is gone", {primary}, "2140,100,386,256", {1534, 100, 386, 256}},
      {"an old anchored value of a window on a second screen",
       {primary, right},
       "-780,100,386,256",
       {0, 100, 386, 256}},
      {"a sliver of the top edge on the screen stays", {primary}, "-380,100,386,256", {-380, 100, 386, 256}},
      {"the top edge just left of the screen", {primary}, "-386,100,386,256", {0, 100, 386, 256}},
      {"the top edge on the screen, the rest below it", {primary}, "100,1079,386,256", {100, 1079, 386, 256}},
      {"the top edge just below the screen", {primary}, "100,1080,386,256", {100, 824, 386, 256}},
      {"above the screen", {primary}, "100,-300,386,256", {100, 0, 386, 256}},
      {"on a screen above the primary", {primary, above}, "100,-300,386,256", {100, -300, 386, 256}},
      {"1 x 1 is raised to the smallest usable size", {primary}, "1,1,1,1", {1, 1, 160, 120}},
      {"far away and tiny", {primary}, "99999999,-9999999,0,0", {1760, 0, 160, 120}},
      {"wider than the screen", {primary}, "5000,10,3000,256", {0, 10, 3000, 256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(PlacementFile, std::string("[Ikkuna]\r\nPaikka=") + c.stored + "\r\n");
    FakeFormHost window;
    window.caption = "Ikkuna";
    window.screens = c.screens;
    TKvForm form(window, clock);
    EXPECT_TRUE(form.LoadPlacement());
    ExpectBounds(window, c.opened);
  }

  // Closed on the screen right of the primary one, the window is stored where it is and opens
  // there again.
  FakeFormHost closing;
  // The gap to the primary screen's right edge is 1920 - 2140 - 386 = -606. That is below 250 but
  // must not count as near, or the window would be tied to the primary screen's width.
  closing.screens = {primary, right};
  SetBounds(closing, {2140, 100, 386, 256});
  TKvForm saving(closing, clock);
  saving.OriginalCaption = "Ikkuna";
  EXPECT_EQ(saving.PlacementToText(), "2140,100,386,256");
}

// Parsing is all or nothing: one bad field, even the last, leaves the window at 7, 8, 9, 10.
// Unlike LoadPlacement, this step neither raises a small size nor pulls the window back, so a 3 x
// 4 window stands.
TEST_F(KvFormTest, TextToPlacementTakesFourNumericFieldsOfAtMostEightCharacters) {
  struct Case {
    const char* text;
    bool valid;
    Bounds after;  // the window starts at 7, 8, 9, 10
  };
  // Anchoring begins strictly below -1000: -1500 becomes 1920 + 1000 - 1500 = 1420, while -1000 is
  // an ordinary coordinate. A fifth field is ignored, and "4;5" reads as 4.
  const Case cases[] = {
      {"1,2,3,4", true, {1, 2, 3, 4}},
      {"1,2,3", false, {7, 8, 9, 10}},
      {"", false, {7, 8, 9, 10}},
      {"1,2,,4", false, {7, 8, 9, 10}},
      // Judged and read on the first eight characters: "12345678".
      {"123456789,2,3,4", true, {12345678, 2, 3, 4}},
      {"1,2,3,4;5", true, {1, 2, 3, 4}},
      {"1,2,3,4,5", true, {1, 2, 3, 4}},
      {"+5,-7,300,200", true, {5, -7, 300, 200}},
      {"-,1,2,3", false, {7, 8, 9, 10}},
      {" 1,2,3,4", false, {7, 8, 9, 10}},
      {"a,2,3,4", false, {7, 8, 9, 10}},
      {"1,2,3,x4", false, {7, 8, 9, 10}},
      {"\"1\",2,3,4", true, {1, 2, 3, 4}},
      // Below -1000: the distance from the right or bottom edge of the 1920 x 1080 screen.
      {"-1500,-1200,386,256", true, {1420, 880, 386, 256}},
      {"-1000,-1000,1,1", true, {-1000, -1000, 1, 1}},
      {"-9999999,2,3,4", true, {1920 - 9999999 + 1000, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeFormHost window;
    SetBounds(window, {7, 8, 9, 10});
    TKvForm form(window, clock);
    EXPECT_EQ(form.TextToPlacement(c.text), c.valid);
    ExpectBounds(window, c.after);
  }
}

// True means that the key exists, not that the window moved: "1,2,3" gives true and leaves even
// the 9 x 10 size alone. The caption is remembered in all the rows, also when there is no file.
TEST_F(KvFormTest, LoadPlacementReportsTheKeyEvenWhenItsTextIsUnusable) {
  struct Case {
    const char* file;
    bool found;
    Bounds after;
  };
  const Case cases[] = {
      {nullptr, false, {7, 8, 9, 10}},
      {"[Ikkuna]\r\nPaikka=1,2,3\r\n", true, {7, 8, 9, 10}},
      {"[Ikkuna]\r\nPaikka=11,12,300,200\r\n", true, {11, 12, 300, 200}},
      {"[Toinen]\r\nPaikka=11,12,300,200\r\n", false, {7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    std::remove(PlacementFile.c_str());
    if (c.file) WriteBytes(PlacementFile, c.file);
    FakeFormHost window;
    window.caption = "Ikkuna";
    SetBounds(window, {7, 8, 9, 10});
    TKvForm form(window, clock);
    EXPECT_EQ(form.LoadPlacement(), c.found);
    EXPECT_EQ(form.OriginalCaption, "Ikkuna");
    ExpectBounds(window, c.after);
  }
}

// Whatever the window's state when it goes, its normal place is stored under the original caption:
// a maximised or minimised window's place as a normal window, a hidden one's where it was.
TEST_F(KvFormTest, SavePlacementWritesTheNormalPlaceWhateverTheState) {
  struct Case {
    const char* name;
    TWindowState state;
    bool showing;
  };
  const Case cases[] = {
      {"normal", TWindowState::wsNormal, true},
      {"maximised", TWindowState::wsMaximized, true},
      {"minimised", TWindowState::wsMinimized, true},
      {"hidden behind the icon", TWindowState::wsNormal, false},
      {"minimised into the icon", TWindowState::wsMinimized, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(PlacementFile, "[Ikkuna]\r\nPaikka=1,2,3,4\r\n");
    FakeFormHost window;
    window.caption = "Ikkuna";
    TKvForm form(window, clock);
    // Loading makes the form remember "Ikkuna" before the caption changes below; saving uses the
    // remembered name for the section.
    form.LoadPlacement();
    // Holds the place that a maximised or minimised window goes back to. Its live bounds of 0, 0,
    // 1920, 1050 must not reach the file, so one expected text serves all the rows.
    window.restored = {20, 30, 400, 300};
    SetBounds(window,
              c.state == TWindowState::wsNormal ? Bounds{20, 30, 400, 300} : Bounds{0, 0, 1920, 1050});
    window.caption = "Ikkuna (muuttunut)";
    window.state = c.state;
    window.showing = c.showing;
    form.SavePlacement();
    EXPECT_EQ(window.caption, "Ikkuna");
    EXPECT_EQ(ReadBytes(PlacementFile), "[Ikkuna]\r\nPaikka=20,30,400,300\r\n");
  }
}

// A window moves only when its left is above 1920 - 10 or its top above 1080 - 10, and it then
// lands 2 pixels inside that edge: 1920 - 386 - 2 = 1532, 1080 - 256 - 2 = 822. The axes are
// independent, and negative positions stay.
TEST_F(KvFormTest, KeepOnScreenPullsBackOnlyPastTheRightAndBottomEdges) {
  struct Case {
    Bounds before;
    int left, top;
  };
  // Screen 1920 x 1080, window 386 x 256.
  const Case cases[] = {
      {{1910, 1070, 386, 256}, 1910, 1070},     {{1911, 100, 386, 256}, 1532, 100},
      {{100, 1071, 386, 256}, 100, 822},        {{5000, 5000, 386, 256}, 1532, 822},
      {{-5000, -5000, 386, 256}, -5000, -5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before.left << "," << c.before.top);
    FakeFormHost window;
    SetBounds(window, c.before);
    TKvForm form(window, clock);
    form.KeepOnScreen();
    ExpectBounds(window, {c.left, c.top, 386, 256});
  }
}

// Left 1915 lies between two rules: five columns of the top edge are visible, so loading in
// OnCreate keeps it, but it is past 1910, so KeepOnScreen moves it. The value thus shows which of
// the two has run.
TEST_F(KvFormTest, ActivationRunsKeepOnScreenOnlyAfterFormCreate) {
  WriteBytes(PlacementFile, "[Ikkuna]\r\nPaikka=1915,100,386,256\r\n");
  host.caption = "Ikkuna";
  TKvForm form(host, clock);
  form.OnActivate();
  EXPECT_EQ(host.left, 0);
  form.OnCreate();
  EXPECT_TRUE(host.showHint);
  EXPECT_EQ(form.OriginalCaption, "Ikkuna");
  EXPECT_EQ(host.left, 1915);
  form.OnActivate();
  EXPECT_EQ(host.left, 1920 - 386 - 2);
}

// The branches exclude one another: a hidden window is shown, a minimised one is restored, and
// only otherwise is the focus set. A maximised window must stay maximised.
TEST_F(KvFormTest, ShowRestoreFocusDoesOneOfThree) {
  struct Case {
    bool showing;
    TWindowState state;
    bool shownAfter;
    TWindowState stateAfter;
    int focusCalls;
  };
  const Case cases[] = {
      {false, TWindowState::wsNormal, true, TWindowState::wsNormal, 0},
      {true, TWindowState::wsMinimized, true, TWindowState::wsNormal, 0},
      {true, TWindowState::wsMaximized, true, TWindowState::wsMaximized, 1},
      {true, TWindowState::wsNormal, true, TWindowState::wsNormal, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showing << " " << static_cast<int>(c.state));
    FakeFormHost window;
    window.showing = c.showing;
    window.state = c.state;
    TKvForm form(window, clock);
    form.ShowRestoreFocus();
    EXPECT_EQ(window.showing, c.shownAfter);
    EXPECT_EQ(window.state, c.stateAfter);
    EXPECT_EQ(window.focusCalls, c.focusCalls);
  }
}

// Stopwatch(false) starts a timing and returns -1; Stopwatch(true) returns the hundredths since
// that start, with the rest cut off: 1.509 s gives 150, not 151. The times carry their dates, so
// crossing midnight gives 200.
TEST_F(KvFormTest, StopwatchCountsHundredthsAcrossMidnightAndKeepsTheLongest) {
  struct Case {
    TDateTime start, read;
    int elapsed;
    int longest;  // after this reading, from 0 at the start of the table
  };
  const Case cases[] = {
      {EncodeDateTime(2025, 12, 16, 10, 0, 0, 0), EncodeDateTime(2025, 12, 16, 10, 0, 1, 509), 150, 150},
      {EncodeDateTime(2025, 12, 16, 10, 0, 0, 0), EncodeDateTime(2025, 12, 16, 10, 0, 0, 0), 0, 150},
      {EncodeDateTime(2025, 12, 16, 23, 59, 59, 0), EncodeDateTime(2025, 12, 17, 0, 0, 1, 0), 200, 200},
      {EncodeDateTime(2025, 12, 16, 8, 0, 0, 0), EncodeDateTime(2025, 12, 16, 9, 0, 0, 0), 360000, 360000},
  };
  // One form serves the whole table because LongestElapsed builds up from row to row; a reading of
  // 0 leaves it at 150. Reordering the rows changes the expected values.
  TKvForm form(host, clock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    clock.Set(c.start);
    EXPECT_EQ(form.Stopwatch(false), -1);
    clock.Set(c.read);
    EXPECT_EQ(form.Stopwatch(true), c.elapsed);
    EXPECT_EQ(form.LongestElapsed, c.longest);
  }
}

}  // namespace
