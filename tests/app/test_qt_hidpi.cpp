// The window on a HiDPI screen (device pixel ratio 2, as QT_SCALE_FACTOR=2 gives offscreen): the
// geometry stays in logical pixels, every line and edge the ordinary picture's doubled, while the
// texts are drawn at the device's resolution.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "AppTestSupport.h"
#include "Clock.h"
#include "FormApplication.h"
#include "OrvantiCheapest.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiCheapestText.h"
#include "OrvantiDisplay.h"
#include "OrvantiForm.h"
#include "QtCanvas.h"
#include "QtFormWindow.h"
#include "QtTestApplication.h"
#include "ScaleScene.h"

namespace {

// The test application on a screen of device pixel ratio 2.
void HiDpiApp() {
  qputenv("QT_SCALE_FACTOR", "2");
  App();
}

// The same drawing on a white picture of width × height logical pixels at the given ratio.
QImage Draw(int width, int height, int ratio, const std::function<void(Canvas&)>& draw) {
  QImage image(width * ratio, height * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QtImageCanvas canvas(image, nullptr);
  draw(canvas);
  return image;
}

// Every device pixel of the picture that is not white: its bounding box in device pixels.
QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

// The 2 × 2 blocks of device pixels that are not of one colour: a picture merely enlarged has none.
int MixedBlocks(const QImage& image) {
  int mixed = 0;
  for (int y = 0; y + 1 < image.height(); y += 2)
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb c = image.pixel(x, y);
      if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c) ++mixed;
    }
  return mixed;
}

TEST(HiDpi, TheGeometryIsTheOrdinaryPictureDoubled) {
  HiDpiApp();
  const QImage ordinary = Draw(80, 50, 1, DrawScaleScene);
  const QImage hidpi = Draw(80, 50, 2, DrawScaleScene);
  ASSERT_EQ(hidpi.size(), QSize(160, 100));
  const QImage doubled = ordinary.scaled(160, 100, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x)
      ASSERT_EQ(hidpi.pixel(x, y) & 0xFFFFFF, doubled.pixel(x, y) & 0xFFFFFF)
          << "device pixel " << x << "," << y;
}

TEST(HiDpi, TextsAreDrawnAtTheDevicesResolutionInTheirOrdinaryBox) {
  HiDpiApp();
  const auto draw = [](Canvas& c) {
    c.SetFontName("Arial");
    c.SetFontHeight(-12);
    c.SetBrushColor(clAqua);
    c.TextOut(7, 5, "12.34 c/kWh");
  };
  const QImage ordinary = Draw(120, 30, 1, draw);
  const QImage hidpi = Draw(120, 30, 2, draw);
  // The opaque box is where it is at ratio 1, its size doubled ...
  const QRect box = InkBox(ordinary);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_EQ(box.topLeft(), QPoint(7, 5));
  EXPECT_EQ(InkBox(hidpi), QRect(box.x() * 2, box.y() * 2, box.width() * 2, box.height() * 2));
  // ... but the letters inside are not the ordinary ones enlarged.
  EXPECT_EQ(MixedBlocks(ordinary.scaled(240, 60, Qt::IgnoreAspectRatio, Qt::FastTransformation)), 0);
  EXPECT_GT(MixedBlocks(hidpi), 20);
}

// The cheapest window's marks grow with the screen: at ratio 2 twice as many device rows as at
// ratio 1, where they are at least three.
TEST(HiDpi, TheCheapestWindowsMarksGrowWithTheScreen) {
  HiDpiApp();
  TPorssihinnat model;
  model.Tyhjenna();
  model.Paivays = "16.12.";
  for (int s = 0; s < 24; ++s) {
    model.Hinta[0][s] = 8.0 + s % 3;
    model.Hinta[1][s] = s >= 2 && s <= 4 ? 3.0 : 6.0;
  }
  model.HuomennaTiedossa = true;
  model.Laske();
  TOrvantiDisplay display;
  display.Input.PriceModel = &model;
  display.Input.SlotsPerDay = 24;
  display.Input.CurrentHour = 13;
  display.Input.CurrentQuarter = 52;
  display.Input.Cheapest = FindCheapestWindow(model, 52, true, 180);
  display.Input.CheapestLine = CheapestWindowText(display.Input.Cheapest, 24);
  ASSERT_EQ(display.Input.Cheapest.Status, TCheapestStatus::Found);
  int rows[3] = {0, 0, 0};
  for (int ratio : {1, 2}) {
    const QImage picture = Draw(356, 150, ratio, [&](Canvas& c) { display.PaintBoxKayratPaint(c); });
    for (int y = 0; y < picture.height(); ++y) {
      bool mark = false;
      for (int x = 0; x < picture.width(); ++x)
        mark = mark || (picture.pixel(x, y) & 0xFFFFFF) == kCheapestMarkColor;
      rows[ratio] += mark;
    }
  }
  EXPECT_GE(rows[1], 3);
  EXPECT_EQ(rows[2], 2 * rows[1]);
}

TEST(HiDpi, TheWindowPaintsAtTheScreensPixels) {
  HiDpiApp();
  WorkFolder folder;
  WriteBytes(IniFileName, SettingsText(Settings()));
  folder.PutPages("both");
  FixedClock clock;
  clock.Set(EncodeDateTime(2025, 12, 16, 13, 20));
  QtFormWindow window;
  TSystemRunner runner(WindowServices());
  TFormOrvanti form(window, clock, WindowServices(), runner, {});
  window.SetEvents(&form);
  StartForm(form, window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (TPaintBox box : {TPaintBox::Palkit, TPaintBox::Kayrat}) {
    SCOPED_TRACE(box == TPaintBox::Palkit ? "strip" : "chart");
    const QtPaintBox& area = window.PaintBox(box);
    const QImage picture = Shown(area);
    // The logic sees logical pixels; the picture has the screen's.
    EXPECT_EQ(window.PaintBoxWidth(box), area.width());
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.size(), QSize(area.width() * 2, window.PaintBoxHeight(box) * 2));
    // Prices and hours are written in the device's pixels.
    EXPECT_GT(MixedBlocks(picture), 0);
  }
  window.SetEvents(nullptr);
}

}  // namespace
