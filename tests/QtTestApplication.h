// The Qt application of a test program, offscreen, and what its window tests share: waiting for a
// condition while events are handled, and reading pixels of a picture.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <chrono>
#include <functional>

#include "Canvas.h"

// Fontconfig and D-Bus keep caches for the life of the process; they are not this program's leaks.
// (Included by one file of each test program.)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}

inline QApplication* application = nullptr;

inline QApplication& App() {
  if (application) return *application;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "orvanti-test";
  static char* argv[] = {name, nullptr};
  application = new QApplication(argc, argv);
  // A closed test window must not end anything.
  QApplication::setQuitOnLastWindowClosed(false);
  return *application;
}

// The application goes before the process's exit handlers run: Qt's own globals must outlive it.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete application;
    application = nullptr;
  }
};
inline const ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Processes events until the condition holds; false if it never does within a generous limit.
inline bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QTest::qWait(10);
  }
  return true;
}

inline TColor PixelAt(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

inline int CountColour(const QImage& image, TColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (PixelAt(image, x, y) == colour) ++n;
  return n;
}
