// The Qt application and window of the backend, without the window logic: whether a display is
// there, and what the window does with its timer and with a key the logic took.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FormApplication.h"
#include "FormHost.h"
#include "QtFormWindow.h"
#include "QtTestApplication.h"
#include "TestFiles.h"

namespace {

TEST(DisplayAvailable, NeedsADisplayUnlessThePluginNeedsNone) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* platform;
    bool available;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false},    {":0", nullptr, nullptr, true},
      {nullptr, "wayland-0", nullptr, true}, {"", "", "", false},
      {nullptr, nullptr, "offscreen", true}, {nullptr, nullptr, "minimal", true},
      {nullptr, nullptr, "xcb", false},      {":1", nullptr, "xcb", true},
      {":1", nullptr, "xcb:nograb", true},   {nullptr, nullptr, "wayland", false},
      {":1", nullptr, "wayland;xcb", true},  {nullptr, nullptr, "wayland;xcb", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-")
                                    << " " << (c.platform ? c.platform : "-"));
    const EnvironmentGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY"), platform("QT_QPA_PLATFORM");
    for (const auto& [name, value] : {std::pair<const char*, const char*>{"DISPLAY", c.display},
                                      {"WAYLAND_DISPLAY", c.wayland},
                                      {"QT_QPA_PLATFORM", c.platform}}) {
      if (value)
        SetEnvironment(name, value);
      else
        UnsetEnvironment(name);
    }
    EXPECT_EQ(DisplayAvailable(), c.available);
  }
}

// Logic that only counts what reaches it, and may take keys for itself.
class CountingEvents : public FormEvents {
 public:
  bool takeKeys = false;
  std::vector<uint16_t> keys;
  int closeQueries = 0, ticks = 0;

  void OnCreate() override {}
  void OnShow() override {}
  void OnActivate() override {}
  bool OnCloseQuery() override {
    ++closeQueries;
    return true;
  }
  void OnClose(TCloseAction&) override {}
  void OnDestroy() override {}
  void OnPaint(TPaintBox, Canvas&) override {}
  void OnMouseDown(TPaintBox, TMouseButton, TShiftState, int, int) override {}
  void OnKeyDown(uint16_t& key, TShiftState) override {
    keys.push_back(key);
    if (takeKeys) key = 0;
  }
  void OnTimer() override { ++ticks; }
  void OnMenuPopup() override {}
  void OnMenuClick(const std::string&) override {}
};

// An interval of 0 stops the timer, as on Windows; a positive one restarts it; a closed window's
// timer stays stopped.
TEST(QtFormWindow, TimerIntervalZeroStopsTheTimer) {
  App();
  QtFormWindow window;
  CountingEvents events;
  window.SetEvents(&events);
  window.show();
  window.SetTimerInterval(0);
  EXPECT_FALSE(window.Timer().isActive());
  EXPECT_EQ(window.TimerInterval(), 0);
  // A timer of the test's own, 50 ms: a window's timer of 0 ms, had one been started, would have
  // ticked by the time it fires.
  bool probed = false;
  QTimer::singleShot(50, [&probed] { probed = true; });
  ASSERT_TRUE(WaitUntil([&probed] { return probed; }));
  EXPECT_EQ(events.ticks, 0);
  window.SetTimerInterval(10);
  EXPECT_TRUE(window.Timer().isActive());
  EXPECT_EQ(window.TimerInterval(), 10);
  EXPECT_TRUE(WaitUntil([&events] { return events.ticks > 0; }));
  window.close();
  window.SetTimerInterval(10);
  EXPECT_FALSE(window.Timer().isActive());
  window.SetEvents(nullptr);
}

// A key the logic clears gets no handling of the platform: Alt+F4 taken by the logic closes
// nothing; left alone it asks to close.
TEST(QtFormWindow, AKeyTheLogicTookIsNotHandledAgain) {
  App();
  for (bool take : {true, false}) {
    SCOPED_TRACE(take ? "taken" : "left");
    QtFormWindow window;
    CountingEvents events;
    events.takeKeys = take;
    window.SetEvents(&events);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_F4, Qt::AltModifier);
    // Alt reaches the logic as a key of its own first.
    EXPECT_EQ(std::count(events.keys.begin(), events.keys.end(), vkF4), 1);
    EXPECT_EQ(events.closeQueries, take ? 0 : 1);
    EXPECT_EQ(window.ClosedForGood(), !take);
    window.SetEvents(nullptr);
  }
}

}  // namespace
