// The Qt application of a test program, offscreen, and what its window tests share: waiting for a
// condition while events are handled, reading what a window shows, and reading pixels of a
// picture.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QTest>
#include <QWidget>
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

// Handles the events waiting for the application until a round of them asks for no further paint
// or layout: a paint that was asked for has been made, and so has the paint of a layout it caused.
// Gives up after a hundred rounds (a window that never stops asking).
inline void HandleWaitingPaints() {
  class PaintWatch : public QObject {
   public:
    bool asked = false;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      const QEvent::Type type = event->type();
      if (type == QEvent::UpdateRequest || type == QEvent::Paint || type == QEvent::LayoutRequest)
        asked = true;
      return false;
    }
  };
  PaintWatch watch;
  QCoreApplication::instance()->installEventFilter(&watch);
  for (int round = 0; round < 100; ++round) {
    watch.asked = false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (!watch.asked) break;
  }
  QCoreApplication::instance()->removeEventFilter(&watch);
}

// What the widget shows, in the screen's pixels: the part of its window's picture that it covers,
// read from the window's backing store (what the platform puts on the screen) once the waiting
// events have been handled. Nothing is painted for the reading. Null when the window has no
// picture in memory (never shown). (The offscreen platform's QScreen::grabWindow would read the
// same store, but cuts it to the window's logical size on a screen of ratio 2.)
inline QImage Shown(const QWidget& widget) {
  HandleWaitingPaints();
  const QWidget* window = widget.window();
  QBackingStore* store = window->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return QImage();
  const QImage& whole = *static_cast<QImage*>(device);
  const qreal ratio = whole.devicePixelRatio();
  const QPoint at = widget.mapTo(window, QPoint(0, 0)) * ratio;
  QImage part = whole.copy(QRect(at, widget.size() * ratio));
  part.setDevicePixelRatio(ratio);
  return part;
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
