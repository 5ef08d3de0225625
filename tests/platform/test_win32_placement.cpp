// The Win32 window's placement at the screen's resolution (Wine's LogPixels), the test thread aware
// of it as Orvanti.exe is: closed from a normal, maximised, minimised, hidden or into the icon
// minimised window, the window stores its normal place in logical pixels, and a window opened on
// that placement at the same resolution is where and as large as it was. Given
// ORVANTI_PLACEMENT_DIR (placement_dpi.sh, which runs it at 96, 144 and 192 dpi), the placements
// are also written there for the next resolution, and those of the one before are opened here: on
// a screen of another resolution, smaller in logical pixels, each window opens wholly on the
// screen at its size, one that kept its distance from no edge where it was.
#include "Win32Api.h"
// Win32Api.h first: the names it undefines must stay undefined for the headers below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Clock.h"
#include "FormApplication.h"
#include "KvForms.h"
#include "KvIniFile.h"
#include "TestFiles.h"
#include "Win32FormWindow.h"
#include "Win32WindowTesting.h"

namespace {

struct PlacementCase {
  const char* name;
  TWindowState state;
  // Hidden behind the notification-area icon: by Hide(), or by minimising while it hides.
  bool hidden;
  bool minimizeHides;
  // Near the screen's bottom right corner, else away from every edge.
  bool nearTheCorner;
};

const PlacementCase kCases[] = {
    {"normal", TWindowState::wsNormal, false, false, false},
    {"maximised", TWindowState::wsMaximized, false, false, false},
    {"minimised", TWindowState::wsMinimized, false, false, false},
    {"hidden behind the icon", TWindowState::wsNormal, true, false, false},
    {"minimised into the icon", TWindowState::wsMinimized, true, true, false},
    {"maximised near the corner", TWindowState::wsMaximized, false, false, true},
};

// The case's normal place on the window's screen, logical pixels: away from every edge of even the
// smallest logical screen here (1024 x 768 at 192 dpi is 512 x 384), or 24 and 58 pixels from the
// right and bottom edges, a place that keeps its distance from them.
TScreenRect PlaceOf(const PlacementCase& c, const FormHost& window) {
  if (!c.nearTheCorner) return {40, 30, 400, 260};
  return {window.ScreenWidth() - 424, window.ScreenHeight() - 318, 400, 260};
}

std::string Describe(const TScreenRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
         std::to_string(r.Height);
}

void ExpectSame(const TScreenRect& got, const TScreenRect& want) {
  EXPECT_EQ(Describe(got), Describe(want));
}

// Opens a window at its normal place in a normal state, then takes it into the case's state.
void Enter(Win32FormWindow& window, const PlacementCase& c) {
  const TScreenRect place = PlaceOf(c, window);
  window.SetLeft(place.Left);
  window.SetTop(place.Top);
  window.SetWidth(place.Width);
  window.SetHeight(place.Height);
  window.Show();
  ASSERT_TRUE(PumpUntil([&] { return window.Showing(); }));
  window.SetMinimizeHides(c.minimizeHides);
  if (c.state != TWindowState::wsNormal) {
    window.SetWindowState(c.state);
    ASSERT_TRUE(PumpUntil([&] { return window.WindowState() == c.state; }));
  }
  if (c.hidden) {
    if (!c.minimizeHides) window.Hide();
    ASSERT_TRUE(PumpUntil([&] { return !window.Showing(); }));
  }
}

// The window's rectangle on the screen, in device pixels.
RECT DeviceBounds(const Win32FormWindow& window) {
  RECT bounds = {};
  GetWindowRect(window.Handle(), &bounds);
  return bounds;
}

// Saves each case's window into PlacementFile at this resolution and opens it again on what was
// saved.
void SaveAndReopen() {
  FixedClock clock;
  for (const PlacementCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TScreenRect place;
    {
      Win32FormWindow window("Orvanti");
      ASSERT_EQ(static_cast<int>(window.Dpi()), ScreenDpi()) << "the window does not see the screen's dpi";
      place = PlaceOf(c, window);
      Enter(window, c);
      ExpectSame(window.NormalBounds(), place);
      TKvForm form(window, clock);
      form.OriginalCaption = c.name;
      form.SavePlacement();
    }
    TakeQuit();
    Win32FormWindow again(c.name);
    TKvForm form(again, clock);
    ASSERT_TRUE(form.LoadPlacement());
    again.Show();
    ASSERT_TRUE(PumpUntil([&] { return again.Showing(); }));
    // Where and as large as it was, to the device pixel.
    ExpectSame(again.NormalBounds(), place);
    const RECT device = DeviceBounds(again);
    EXPECT_EQ(device.left, again.ToDevice(place.Left));
    EXPECT_EQ(device.top, again.ToDevice(place.Top));
    EXPECT_EQ(device.right - device.left, again.ToDevice(place.Width));
    EXPECT_EQ(device.bottom - device.top, again.ToDevice(place.Height));
  }
  TakeQuit();
}

TEST(Win32Placement, TheNormalPlaceIsStoredAndOpenedAgainInLogicalPixelsWhateverTheState) {
  const DpiAware aware;
  TempFolder folder;
  const char* dir = std::getenv("ORVANTI_PLACEMENT_DIR");
  const int dpi = ScreenDpi();
  PlacementFile = dir != nullptr ? std::string(dir) + "/placement-" + std::to_string(dpi) + ".ini"
                                 : folder.Path("placement.ini");
  std::remove(PlacementFile.c_str());
  SaveAndReopen();
  if (dir == nullptr || dpi == 96) return;

  // The placements saved at the resolution before this one.
  const int before = dpi == 144 ? 96 : 144;
  PlacementFile = std::string(dir) + "/placement-" + std::to_string(before) + ".ini";
  ASSERT_TRUE(std::filesystem::exists(PlacementFile)) << "nothing saved at " << before << " dpi";
  FixedClock clock;
  for (const PlacementCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + ", saved at " + std::to_string(before) + " dpi");
    Win32FormWindow window(c.name);
    TKvForm form(window, clock);
    ASSERT_TRUE(form.LoadPlacement());
    window.Show();
    ASSERT_TRUE(PumpUntil([&] { return window.Showing(); }));
    const TScreenRect opened = window.NormalBounds();
    const TScreenRect place = PlaceOf(c, window);
    EXPECT_EQ(opened.Width, place.Width);
    EXPECT_EQ(opened.Height, place.Height);
    const TScreenRect screen = window.Screens().front();
    EXPECT_GE(opened.Left, screen.Left) << Describe(opened) << " on " << Describe(screen);
    EXPECT_GE(opened.Top, screen.Top) << Describe(opened) << " on " << Describe(screen);
    EXPECT_LE(opened.Left + opened.Width, screen.Left + screen.Width) << Describe(opened);
    EXPECT_LE(opened.Top + opened.Height, screen.Top + screen.Height) << Describe(opened);
    // Away from the edges: at the same logical place; near the corner: as far from its edges.
    EXPECT_EQ(opened.Left, place.Left);
    EXPECT_EQ(opened.Top, place.Top);
  }
  TakeQuit();
}

}  // namespace
