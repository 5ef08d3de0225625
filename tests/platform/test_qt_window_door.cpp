// The door of the one window of a settings file on the Qt backend: a request at its address shows
// the window again, however it was put away; without a window there, the request is not taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>

#include "FormApplication.h"
#include "QtWindowDoor.h"
#include "TestFiles.h"

// Fontconfig and D-Bus keep their caches for the life of the process; they are not this program's
// leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}

namespace {

TEST(QtWindowDoor, ARequestShowsTheWindowAgain) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_qt_window_door";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  TempFolder folder;
  const std::string address = folder.Path("door");

  EXPECT_FALSE(AskWindowToShow(address));
  // A socket left by a window that died is replaced.
  WriteBytes(address, "");

  struct Case {
    const char* name;
    void (*putAway)(QWidget&);
  };
  const Case cases[] = {
      {"minimised", [](QWidget& w) { w.showMinimized(); }},
      {"hidden", [](QWidget& w) { w.hide(); }},
  };
  QWidget window;
  window.resize(200, 100);
  {
    const QtWindowDoor door(address, window);
    ASSERT_TRUE(door.Listening());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      window.show();
      c.putAway(window);
      QApplication::processEvents();
      ASSERT_TRUE(window.isMinimized() || !window.isVisible());
      ASSERT_TRUE(AskWindowToShow(address));
      EXPECT_TRUE(QTest::qWaitFor([&] { return window.isVisible() && !window.isMinimized(); }, 5000));
    }
  }
  // The door closed with the window: nothing answers there any more.
  EXPECT_FALSE(AskWindowToShow(address));
}

}  // namespace
