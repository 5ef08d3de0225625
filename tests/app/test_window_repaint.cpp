// The real Qt window with the window logic, offscreen, through every state a user can bring it
// into: resized step by step, maximised, restored, minimised and back, hidden and brought back as
// from the notification-area icon. Each time both areas show what a window opened in that state on
// the same pages at the same time shows, pixel for pixel. And Alt+F4, pressed as the keyboard does,
// asks first, also after the window was hidden and brought back.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "Clock.h"
#include "FormApplication.h"
#include "OrvantiForm.h"
#include "QtFormWindow.h"
#include "QtTestApplication.h"

namespace {

// The program's window and logic on the folder's pages at a fixed time, shown.
struct OpenWindow {
  FixedClock clock;
  FakeServices boxes;
  std::unique_ptr<TSystemRunner> runner;
  std::unique_ptr<QtFormWindow> window;
  std::unique_ptr<TFormOrvanti> form;

  explicit OpenWindow(TDateTime now) {
    clock.Set(now);
    window = std::make_unique<QtFormWindow>();
    boxes.pump = [](int maxWaitMs) { PumpMessages(maxWaitMs); };
    boxes.closing = [] { return ApplicationClosing(); };
    runner = std::make_unique<TSystemRunner>(boxes);
    form = std::make_unique<TFormOrvanti>(*window, clock, boxes, *runner, std::vector<std::string>{});
    window->SetEvents(form.get());
    StartForm(*form, *window);
  }
  ~OpenWindow() {
    window->SetEvents(nullptr);
    form.reset();
    window.reset();
  }
  QtPaintBox& Area(TPaintBox box) { return window->PaintBox(box); }
};

class WindowRepaint : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    Settings s;
    s.hakukomento = folder.FetchCommand();
    s.hakukomentoQ = s.hakukomento;
    WriteBytes(IniFileName, SettingsText(s));
    folder.PutPages("both");
    live = std::make_unique<OpenWindow>(kNow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(live->window.get()));
  }
  void TearDown() override { live.reset(); }

  // Both areas of the live window against a window opened at its size and in its state.
  void ExpectAsAFreshWindow(const std::string& what) {
    SCOPED_TRACE(what);
    const QImage liveStrip = Shown(live->Area(TPaintBox::Palkit)).copy();
    const QImage liveChart = Shown(live->Area(TPaintBox::Kayrat)).copy();
    ASSERT_FALSE(liveChart.isNull());
    OpenWindow fresh(kNow);
    if (live->window->isMaximized()) {
      fresh.window->showMaximized();
    } else {
      fresh.window->resize(live->window->size());
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh.window.get()));
    ASSERT_TRUE(WaitUntil([&] {
      return Shown(fresh.Area(TPaintBox::Kayrat)).size() == liveChart.size() &&
             Shown(fresh.Area(TPaintBox::Palkit)).size() == liveStrip.size();
    })) << "the fresh window's chart is "
        << fresh.Area(TPaintBox::Kayrat).width() << "x" << fresh.Area(TPaintBox::Kayrat).height();
    EXPECT_TRUE(Shown(fresh.Area(TPaintBox::Palkit)) == liveStrip) << "strip";
    EXPECT_TRUE(Shown(fresh.Area(TPaintBox::Kayrat)) == liveChart) << "chart";
    EXPECT_GT(CountColour(liveChart, clBlue), 0);
  }

  // The pages' day, before the hour from which tomorrow's pages are fetched.
  const TDateTime kNow = EncodeDateTime(2025, 12, 16, 9, 40);
  WorkFolder folder;
  std::unique_ptr<OpenWindow> live;
};

TEST_F(WindowRepaint, EveryStateAUserCanReachShowsWhatAFreshWindowShows) {
  QtFormWindow& window = *live->window;
  // Dragged larger in three steps, each shown before the next; then smaller again.
  for (const auto& [w, h] : {std::pair{470, 300}, std::pair{555, 350}, std::pair{640, 400},
                             std::pair{500, 400}, std::pair{500, 280}}) {
    window.resize(w, h);
    ASSERT_TRUE(WaitUntil([&] { return Shown(live->Area(TPaintBox::Kayrat)).width() == w; }));
    ExpectAsAFreshWindow("resized to " + std::to_string(w) + "x" + std::to_string(h));
  }

  window.SetWindowState(TWindowState::wsMaximized);
  ASSERT_TRUE(WaitUntil([&] { return window.isMaximized(); }));
  ExpectAsAFreshWindow("maximised");
  window.SetWindowState(TWindowState::wsNormal);
  ASSERT_TRUE(WaitUntil([&] { return !window.isMaximized() && window.width() == 500; }));
  ExpectAsAFreshWindow("restored");

  window.SetWindowState(TWindowState::wsMinimized);
  ASSERT_TRUE(WaitUntil([&] { return window.isMinimized(); }));
  window.SetWindowState(TWindowState::wsNormal);
  ASSERT_TRUE(WaitUntil([&] { return !window.isMinimized(); }));
  ExpectAsAFreshWindow("minimised and restored");

  // Hidden and brought back as a click on the notification-area icon does.
  window.Hide();
  ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
  window.BringToFront();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ExpectAsAFreshWindow("hidden and brought back");
}

TEST_F(WindowRepaint, AltF4AsksFirstAlsoAfterTheWindowWasHiddenAndBroughtBack) {
  QtFormWindow& window = *live->window;
  live->boxes.answer = kIdCancel;
  struct Case {
    const char* what;
    std::function<void()> reach;
  };
  const Case cases[] = {
      {"as opened", [] {}},
      {"hidden and brought back as from the icon",
       [&] {
         window.Hide();
         ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
         window.BringToFront();
       }},
      {"minimised and brought back",
       [&] {
         window.SetWindowState(TWindowState::wsMinimized);
         ASSERT_TRUE(WaitUntil([&] { return window.isMinimized(); }));
         window.BringToFront();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.reach();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    live->boxes.shown.clear();
    // Into the window system's queue, as the keyboard's keys come: the toolkit hands it to the
    // widget with the focus.
    QTest::keyClick(window.windowHandle(), Qt::Key_F4, Qt::AltModifier);
    ASSERT_EQ(live->boxes.shown.size(), 1u);
    EXPECT_EQ(live->boxes.shown[0].message, "Suljetaan ohjelma.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.ClosedForGood());
  }
}

}  // namespace
