// The real Qt window with the window logic, offscreen: simulated keys and clicks, the real timer,
// the popup menu, message boxes and the message pump during a fetch.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "Clock.h"
#include "FormApplication.h"
#include "KvStrNum.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiForm.h"
#include "OrvantiText.h"
#include "QtCanvas.h"
#include "QtFormWindow.h"
#include "QtTestApplication.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }

  void TearDown() override {
    if (window) window->SetEvents(nullptr);
    form.reset();
    window.reset();
    runner.reset();
  }

  Settings Fetching() const {
    Settings s;
    s.hakukomento = folder.FetchCommand();
    s.hakukomentoQ = s.hakukomento;
    return s;
  }

  // The start-up of the program on a fixed clock: create, FormCreate, show, FormShow. Message boxes
  // are answered by `boxes` unless realBoxes. The caption right after FormShow is kept.
  void Open(TDateTime now, std::vector<std::string> params = {}, bool realBoxes = false) {
    clock.Set(now);
    window = std::make_unique<QtFormWindow>();
    // The toolkit's services as the program's entry hands them on; message boxes answered by
    // `boxes` unless realBoxes.
    boxes.pump = [](int maxWaitMs) { PumpMessages(maxWaitMs); };
    boxes.closing = [] { return ApplicationClosing(); };
    PlatformServices& services = realBoxes ? WindowServices() : boxes;
    runner = std::make_unique<TSystemRunner>(services);
    form = std::make_unique<TFormOrvanti>(*window, clock, services, *runner, std::move(params));
    window->SetEvents(form.get());
    StartForm(*form, *window);
    captionAtShow = window->windowTitle().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.get(), key, modifiers);
  }

  QtPaintBox& Strip() { return window->PaintBox(TPaintBox::Palkit); }
  QtPaintBox& Chart() { return window->PaintBox(TPaintBox::Kayrat); }

  WorkFolder folder;
  FixedClock clock;
  FakeServices boxes;
  std::unique_ptr<TSystemRunner> runner;
  std::unique_ptr<QtFormWindow> window;
  std::unique_ptr<TFormOrvanti> form;
  std::string captionAtShow;
};

TEST_F(WindowTest, CaptionShowsThePageDateAndHourAndTheReloadDecidesTheParentheses) {
  struct Case {
    const char* pageDate;
    const char* staticDate;
    const char* atShow;
    const char* afterTick;
  };
  // 14 December 2025 at 09:40.
  const Case cases[] = {
      {"14.12.", "0", "Orvanti 14.12. klo 09", "Orvanti 14.12. klo 09"},
      {"13.12.", "1", "Orvanti 13.12. klo 09", "Orvanti 13.12. klo 09"},
      {"12.12.", "1", "Orvanti (12.12. klo 09)", "Orvanti (12.12. klo 09)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageDate);
    Settings s = Fetching();
    s.staticDate = c.staticDate;
    WriteBytes(IniFileName, SettingsText(s));
    folder.PutPages("both", c.pageDate);
    Open(EncodeDateTime(2025, 12, 14, 9, 40));
    EXPECT_EQ(captionAtShow, c.atShow);
    // The real timer's first tick comes a second after the start and sets the two-minute interval.
    ASSERT_TRUE(WaitUntil([&] { return window->Timer().interval() == 120000; }));
    EXPECT_EQ(window->windowTitle().toStdString(), c.afterTick);
    EXPECT_TRUE(folder.FetchRuns().empty());
    TearDown();
  }
}

// Started on a page file named by its full path, the window switched by Alt+Q reads each mode's
// pages beside it; switched to a mode whose pages are not there, neither area shows anything of
// the model before: no bar of the strip, no bar of the chart.
TEST_F(WindowTest, AModeSwitchReadsThePagesBesideTheMarkerOrShowsNothingOfTheModelBefore) {
  Settings s = Fetching();
  s.vartti = "1";
  WriteBytes(IniFileName, SettingsText(s));
  std::filesystem::create_directories(folder.Path("sivut"));
  for (const std::string& page : PageNames())
    if (page != "Orvanti.html") WriteBytes(folder.Path("sivut/" + page), FixturePage("both", page));
  const std::string marker = folder.Path("sivut/Orvanti");
  WriteBytes(marker, "");
  Open(EncodeDateTime(2025, 12, 16, 13, 20), {marker});
  const auto barColours = [](const QImage& picture) {
    int bars = 0;
    for (TColor colour :
         {clLime, TColor{0xDDFF00}, TColor{0xFFAA00}, clRed, TColor{0xAA0000}, clBlue, clAqua})
      bars += CountColour(picture, colour);
    return bars;
  };
  ASSERT_GT(barColours(Shown(Strip())), 0);
  ASSERT_GT(barColours(Shown(Chart())), 0);
  // The hourly page is missing beside the marker.
  Key(Qt::Key_Q, Qt::AltModifier);
  ASSERT_EQ(form->PriceModel->JaksojaPaivassa, 24);
  EXPECT_EQ(form->PriceModel->PerusNimi, marker);
  EXPECT_EQ(barColours(Shown(Strip())), 0);
  EXPECT_EQ(barColours(Shown(Chart())), 0);
  // It comes, and the next switch there and back shows it.
  WriteBytes(folder.Path("sivut/Orvanti.html"), FixturePage("both", "Orvanti.html"));
  Key(Qt::Key_Q, Qt::AltModifier);
  Key(Qt::Key_Q, Qt::AltModifier);
  ASSERT_EQ(form->PriceModel->JaksojaPaivassa, 24);
  EXPECT_EQ(form->PriceModel->Paivays, "16.12.");
  EXPECT_GT(barColours(Shown(Strip())), 0);
  EXPECT_GT(barColours(Shown(Chart())), 0);
}

// The window cannot be made smaller than the strip and the smallest readable chart.
TEST_F(WindowTest, TheWindowKeepsItsSmallestReadableSize) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  ASSERT_TRUE(WaitUntil([&] { return Strip().height() == 56; }));
  window->resize(112, 27);
  HandleWaitingPaints();
  EXPECT_EQ(window->width(), kMinChartWidth);
  EXPECT_EQ(window->height(), 56 + kMinChartHeight);
  EXPECT_EQ(Chart().width(), kMinChartWidth);
  EXPECT_EQ(Chart().height(), kMinChartHeight);
}

TEST_F(WindowTest, TheWindowShowsTheStripAndTheChart) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  // Four hours of 14 pixels: the strip's paint set its height, the chart took the rest.
  ASSERT_TRUE(WaitUntil([&] { return Strip().height() == 56; }));
  EXPECT_EQ(Chart().height(), window->height() - 56);
  EXPECT_EQ(Shown(Strip()).height(), 56);
  EXPECT_EQ(Shown(Chart()).size(), Chart().size());
  EXPECT_GT(CountColour(Shown(Chart()), clBlue), 0);
  EXPECT_GT(CountColour(Shown(Chart()), clRed), 0);     // the current hour's bar
  EXPECT_GT(CountColour(Shown(Strip()), 0xDDFF00), 0);  // prices above RajaL
  // An expose repaints the same picture through the logic: a mark drawn directly goes.
  const QImage before = Shown(Chart()).copy();
  Canvas& direct = window->PaintBoxCanvas(TPaintBox::Kayrat);
  direct.SetPenColor(clLime);
  direct.SetBrushColor(clLime);
  direct.Rectangle(0, 0, 8, 8);
  ASSERT_NE(Shown(Chart()), before);
  window->Invalidate(TPaintBox::Kayrat);
  EXPECT_TRUE(WaitUntil([&] { return Shown(Chart()) == before; }));
  EXPECT_EQ(Strip().toolTip().toStdString(),
            "Kuluvan ja 3:n seuraavan tunnin hinnat.\nYläreunassa kuluvan tunnin minuuttiviiva");
}

TEST_F(WindowTest, DirectDrawingShowsOverThePictureUntilTheNextPaint) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  ASSERT_TRUE(WaitUntil([&] { return Strip().height() == 56; }));
  const QImage before = Shown(Chart()).copy();
  ASSERT_EQ(before.size(), Chart().size());
  // Two marks drawn outside a paint, one after the other: both show, and every other pixel keeps
  // the picture beneath.
  Canvas& direct = window->PaintBoxCanvas(TPaintBox::Kayrat);
  direct.SetPenColor(clLime);
  direct.SetBrushColor(clLime);
  direct.Rectangle(10, 10, 20, 20);
  QCoreApplication::processEvents();
  direct.MoveTo(30, 5);
  direct.LineTo(60, 5);
  const QImage after = Shown(Chart());
  ASSERT_EQ(after.size(), before.size());
  const auto marked = [](int x, int y) {
    return (x >= 10 && x < 20 && y >= 10 && y < 20) || (y == 5 && x >= 30 && x < 60);
  };
  int changed = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      if (marked(x, y))
        ASSERT_EQ(PixelAt(after, x, y), clLime) << x << "," << y;
      else if (after.pixel(x, y) != before.pixel(x, y))
        ++changed;
    }
  EXPECT_EQ(changed, 0);
  // Texts drawn there are measured in the fonts they are drawn with.
  QtPainterCanvas reference;
  for (Canvas* canvas : {&direct, static_cast<Canvas*>(&reference)}) {
    canvas->SetFontName("Arial");
    canvas->SetFontHeight(-12);
  }
  EXPECT_EQ(direct.TextWidth("12.34 c/kWh"), reference.TextWidth("12.34 c/kWh"));
  EXPECT_EQ(direct.TextHeight(), reference.TextHeight());
  // A resize is a paint of the platform: it starts on white and the marks go.
  window->resize(window->width() + 16, window->height());
  EXPECT_TRUE(WaitUntil([&] {
    const QImage now = Shown(Chart());
    return now.width() == before.width() + 16 && CountColour(now, clLime) == 0 &&
           CountColour(now, clBlue) > 0;
  }));
}

TEST_F(WindowTest, KeysActOnceWithTheirExactModifiers) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    size_t runs;  // fetch command runs caused
    int bars;     // change of the strip's hours
  };
  const Case cases[] = {
      {"F5", Qt::Key_F5, Qt::NoModifier, 1, 0},
      {"Shift+F5", Qt::Key_F5, Qt::ShiftModifier, 0, 0},
      {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier, 0, 0},
      {"Alt+A", Qt::Key_A, Qt::AltModifier, 0, 1},
      {"Ctrl+Alt+A", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, 0, 0},
      {"Alt+S", Qt::Key_S, Qt::AltModifier, 0, -1},
      {"Ctrl+keypad plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 0, 1},
      {"Ctrl+plus of the main keys", Qt::Key_Plus, Qt::ControlModifier, 0, 0},
      {"Ctrl+keypad minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 0, -1},
      {"A", Qt::Key_A, Qt::NoModifier, 0, 0},
  };
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t runsBefore = folder.FetchRuns().size();
    const int barsBefore = form->Vaakapalkkeja;
    Key(c.key, c.modifiers);
    EXPECT_EQ(folder.FetchRuns().size() - runsBefore, c.runs);
    EXPECT_EQ(form->Vaakapalkkeja - barsBefore, c.bars);
  }
  // The menu shows F5 as a label only: the key acted once above, through the key handler.
  QAction* refresh = window->MenuAction("popPaivita");
  ASSERT_NE(refresh, nullptr);
  EXPECT_TRUE(refresh->text().endsWith(QStringLiteral("\tF5")));
  EXPECT_TRUE(refresh->shortcut().isEmpty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WindowTest, AltQSwitchesTheModelAndTheMenuCheckMarkFollows) {
  struct Step {
    const char* name;
    bool press;  // Alt+Q before opening the menu
    TPaintBox openOn;
    bool vartti;
    const char* file;
  };
  const Step steps[] = {
      {"hourly at the start", false, TPaintBox::Kayrat, false, "Vartti=0"},
      {"Alt+Q", true, TPaintBox::Palkit, true, "Vartti=1"},
      {"Alt+Q again", true, TPaintBox::Kayrat, false, "Vartti=0"},
  };
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.press) Key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(form->Vartti, step.vartti);
    EXPECT_EQ(SlotsPerDay, step.vartti ? 96 : 24);
    EXPECT_EQ(form->PriceModel->Paivays, "16.12.");
    EXPECT_NE(ReadBytes(IniFileName).find(step.file), std::string::npos);
    // A right click on either area opens the same menu.
    QtPaintBox& area = window->PaintBox(step.openOn);
    const QPoint at(30, 10);
    QTest::mouseClick(&area, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, area.mapToGlobal(at));
    QCoreApplication::sendEvent(&area, &menuEvent);
    ASSERT_TRUE(WaitUntil([&] { return window->Menu().isVisible(); }));
    QAction* quarters = window->MenuAction("popVarttihinnat");
    ASSERT_NE(quarters, nullptr);
    EXPECT_EQ(quarters->isChecked(), step.vartti);
    window->Menu().hide();
  }
  EXPECT_TRUE(folder.FetchRuns().empty());
}

TEST_F(WindowTest, PickingACheapestLengthShowsTheWindowAndAPaintRedrawsItTheSame) {
  const std::string settings = SettingsText(Fetching());
  WriteBytes(IniFileName, settings);
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 13, 20));
  ASSERT_TRUE(WaitUntil([&] { return Strip().height() == 56; }));
  EXPECT_EQ(CountColour(Shown(Chart()), kCheapestMarkColor), 0);

  // The submenu's "3 h", chosen in the open menu.
  QtPaintBox& area = Chart();
  const QPoint at(30, 10);
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, area.mapToGlobal(at));
  QCoreApplication::sendEvent(&area, &menuEvent);
  ASSERT_TRUE(WaitUntil([&] { return window->Menu().isVisible(); }));
  QAction* threeHours = window->MenuAction("popHalvin180");
  ASSERT_NE(threeHours, nullptr);
  EXPECT_EQ(threeHours->text().toStdString(), "3 h");
  EXPECT_FALSE(threeHours->isChecked());
  window->Menu().hide();
  threeHours->trigger();
  ASSERT_TRUE(WaitUntil([&] { return form->HalvinJakso == 180; }));

  EXPECT_EQ(ReadBytes(IniFileName), Replace(settings, "RajaL=5\r\n", "RajaL=5\r\nHalvinJakso=180\r\n"));
  EXPECT_EQ(area.toolTip().toStdString(), "Halvin 3 h: huomenna 02.00–05.00, ka 3.5 c/kWh");
  // Marks under tomorrow's bars of hours 2, 3 and 4, and black letters at the top of the plot.
  ASSERT_TRUE(WaitUntil([&] { return CountColour(Shown(Chart()), kCheapestMarkColor) > 0; }));
  const QImage shown = Shown(Chart()).copy();
  int markPixels = 0;
  for (int slot = 2; slot <= 4; ++slot) {
    int x = 0;
    int half = 0;
    form->Display.BarColumns(slot, x, half);
    markPixels += kCheapestMarkRows * half;
    EXPECT_EQ(PixelAt(shown, x + half, form->Display.PriceToY(form->Display.ScaleBottom) + 1),
              kCheapestMarkColor);
    EXPECT_NE(PixelAt(shown, x, form->Display.PriceToY(form->Display.ScaleBottom) + 1), kCheapestMarkColor);
  }
  EXPECT_EQ(CountColour(shown, kCheapestMarkColor), markPixels);

  // A paint of the whole area through the logic gives the picture the command drew directly: the
  // line is measured and placed the same way on both canvases.
  Canvas& direct = window->PaintBoxCanvas(TPaintBox::Kayrat);
  direct.SetPenColor(clLime);
  direct.SetBrushColor(clLime);
  direct.Rectangle(0, 0, 8, 8);
  ASSERT_NE(Shown(Chart()), shown);
  window->Invalidate(TPaintBox::Kayrat);
  EXPECT_TRUE(WaitUntil([&] { return Shown(Chart()) == shown; }));

  QCoreApplication::sendEvent(&area, &menuEvent);
  ASSERT_TRUE(WaitUntil([&] { return window->Menu().isVisible(); }));
  EXPECT_TRUE(window->MenuAction("popHalvin180")->isChecked());
  EXPECT_FALSE(window->MenuAction("popHalvin0")->isChecked());
  window->Menu().hide();
}

TEST_F(WindowTest, TheNotificationAreaSwitchesAreInTheSettingsSubmenuWithTheirMarks) {
  const std::string settings = SettingsText(Fetching());
  WriteBytes(IniFileName, settings);
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 13, 20));
  QAction* settingsMenu = window->MenuAction("Asetukset1");
  ASSERT_NE(settingsMenu, nullptr);
  ASSERT_NE(settingsMenu->menu(), nullptr);
  std::vector<std::string> captions;
  for (QAction* action : settingsMenu->menu()->actions()) captions.push_back(action->text().toStdString());
  const std::vector<std::string> expected = {"Yläpalkki &lisää\tAlt+A", "Yläpalkki vä&hennä\tAlt+S",
                                             "&Varttihinnat\tAlt+Q",    "Tuntikeskiarvot",
                                             "Ilmoitusalueen kuvake",   "Ilmoitukset",
                                             "Näytä &kokonaishinta",    "K&okonaishinta…"};
  EXPECT_EQ(captions, expected);

  // The marks are set by whoever opens the menu: here the menu opened by itself, as the
  // notification area's icon opens it.
  form->State.Settings.Ilmoitukset = false;
  window->Menu().popup(QPoint(40, 40));
  ASSERT_TRUE(WaitUntil([&] { return window->Menu().isVisible(); }));
  EXPECT_TRUE(window->MenuAction("popIlmoitusalue")->isChecked());
  EXPECT_FALSE(window->MenuAction("popIlmoitukset")->isChecked());
  window->Menu().hide();

  window->MenuAction("popIlmoitusalue")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !form->Ilmoitusalue; }));
  EXPECT_EQ(ReadBytes(IniFileName), Replace(settings, "RajaL=5\r\n", "RajaL=5\r\nIlmoitusalue=0\r\n"));
  window->PopupMenu(40, 40);
  ASSERT_TRUE(WaitUntil([&] { return window->Menu().isVisible(); }));
  EXPECT_FALSE(window->MenuAction("popIlmoitusalue")->isChecked());
  window->Menu().hide();
}

// "Tuntikeskiarvot" picked in the real menu of the quarter-hour window: the setting written at once,
// its mark, and strip and chart drawn anew from the hours' means; picked again, both areas are the
// pictures they were, pixel by pixel.
TEST_F(WindowTest, TheHourlyMeansSwitchRedrawsBothAreasAndOffRestoresTheirPictures) {
  Settings s = Fetching();
  s.vartti = "1";
  const std::string settings = SettingsText(s);
  WriteBytes(IniFileName, settings);
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 13, 20));
  ASSERT_TRUE(WaitUntil([&] { return Strip().height() == 56; }));
  const QImage strip = Shown(Strip()).copy();
  const QImage chart = Shown(Chart()).copy();

  const auto pick = [&](bool checkedBefore) {
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(30, 10),
                                Chart().mapToGlobal(QPoint(30, 10)));
    QCoreApplication::sendEvent(&Chart(), &menuEvent);
    ASSERT_TRUE(WaitUntil([&] { return window->Menu().isVisible(); }));
    QAction* means = window->MenuAction("popTuntikeskiarvot");
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->text().toStdString(), "Tuntikeskiarvot");
    EXPECT_EQ(means->isChecked(), checkedBefore);
    window->Menu().hide();
    means->trigger();
  };

  pick(false);
  ASSERT_TRUE(WaitUntil([&] { return form->State.Settings.Tuntikeskiarvo; }));
  EXPECT_EQ(ReadBytes(IniFileName), Replace(settings, "Vartti=1\r\n", "Vartti=1\r\nTuntikeskiarvo=1\r\n"));
  EXPECT_TRUE(WaitUntil([&] { return Shown(Chart()) != chart && Shown(Strip()) != strip; }));
  EXPECT_EQ(form->State.ShownModel(), form->State.Shown.Means.get());

  pick(true);
  ASSERT_TRUE(WaitUntil([&] { return !form->State.Settings.Tuntikeskiarvo; }));
  EXPECT_EQ(ReadBytes(IniFileName), Replace(settings, "Vartti=1\r\n", "Vartti=1\r\nTuntikeskiarvo=0\r\n"));
  EXPECT_TRUE(WaitUntil([&] { return Shown(Chart()) == chart && Shown(Strip()) == strip; }));
  EXPECT_TRUE(folder.FetchRuns().empty());
}

TEST_F(WindowTest, WithoutANotificationAreaTheIconIsWantedButNothingShows) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 13, 20));
  // The offscreen platform has no notification area.
  QtTrayHost& tray = window->TrayIcon();
  ASSERT_FALSE(tray.Available());
  EXPECT_TRUE(tray.IconShown());
  EXPECT_EQ(tray.Icon(), nullptr);
  tray.Notify("Orvanti", "Huomisen hinnat: ka 7.9 c/kWh");
  EXPECT_EQ(tray.Icon(), nullptr);
  // So minimising keeps the platform's own way: once the state change has been handled the window
  // is still there.
  window->showMinimized();
  ASSERT_TRUE(window->isMinimized());
  HandleWaitingPaints();
  EXPECT_TRUE(window->isVisible());
  // The picture the area would get is the logic's, at the size asked for.
  const QImage picture = tray.Picture(24);
  ASSERT_EQ(picture.size(), QSize(24, 24));
  EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0xDDFF00u);
}

TEST_F(WindowTest, HideBringToFrontAndMinimisingThatHides) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 13, 20));
  window->Hide();
  EXPECT_FALSE(window->Showing());
  window->BringToFront();
  EXPECT_TRUE(window->Showing());
  EXPECT_EQ(window->WindowState(), TWindowState::wsNormal);

  // Minimised while minimising hides: the window goes, and comes back restored.
  window->SetMinimizeHides(true);
  window->SetWindowState(TWindowState::wsMinimized);
  ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
  window->BringToFront();
  EXPECT_TRUE(window->Showing());
  EXPECT_EQ(window->WindowState(), TWindowState::wsNormal);
  // Switched off, minimising is the platform's own again.
  window->SetMinimizeHides(false);
  window->SetWindowState(TWindowState::wsMinimized);
  ASSERT_TRUE(window->isMinimized());
  HandleWaitingPaints();
  EXPECT_TRUE(window->isVisible());
  window->BringToFront();
}

// The click's moment is read from a clock of the test's: the window loses the activation at its
// time, counts as active through a click's length after it, and not a millisecond later.
TEST_F(WindowTest, TheWindowCountsAsActiveAMomentAfterLosingTheActivation) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 13, 20));
  TrayClickActivation::Clock::time_point now = TrayClickActivation::Clock::now();
  window->SetActivationClock([&now] { return now; });
  window->BringToFront();
  ASSERT_TRUE(WaitUntil([&] { return window->isActiveWindow(); }));
  EXPECT_TRUE(window->IsActive());
  // Another window takes the activation, as a click on the icon does on some desktops.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return !window->isActiveWindow(); }));
  EXPECT_TRUE(window->IsActive());
  now += TrayClickActivation::kClickMs;
  EXPECT_TRUE(window->IsActive());
  now += std::chrono::milliseconds(1);
  EXPECT_FALSE(window->IsActive());
}

TEST_F(WindowTest, StripHoursStopAt24And0AndTheStripFollows) {
  struct Case {
    const char* bars;
    Qt::Key key;
    int barsAfter;
    int stripHeight;
  };
  const Case cases[] = {{"24", Qt::Key_A, 24, 24 * 14}, {"1", Qt::Key_S, 0, 0}, {"0", Qt::Key_S, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bars);
    Settings s = Fetching();
    s.vaakapalkkeja = c.bars;
    WriteBytes(IniFileName, SettingsText(s));
    folder.PutPages("both");
    Open(EncodeDateTime(2025, 12, 16, 9, 40));
    form->State.Settings.Vaakapalkkeja = TextToInt(c.bars);
    Settings marked = s;
    marked.vaakapalkkeja = "7";
    WriteBytes(IniFileName, SettingsText(marked));
    Key(c.key, Qt::AltModifier);
    EXPECT_EQ(form->Vaakapalkkeja, c.barsAfter);
    Settings expected = s;
    expected.vaakapalkkeja = std::to_string(c.barsAfter);
    EXPECT_EQ(ReadBytes(IniFileName), SettingsText(expected));
    EXPECT_TRUE(WaitUntil([&] { return Strip().height() == c.stripHeight; })) << Strip().height();
    TearDown();
  }
}

TEST_F(WindowTest, AltF4AsksFirstAndTheMenuClosesWithoutAQuestion) {
  struct Case {
    int answer;
    bool closedByKey;
  };
  const Case cases[] = {{kIdCancel, false}, {kIdOk, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    WriteBytes(IniFileName, SettingsText(Fetching()));
    Open(EncodeDateTime(2025, 12, 16, 9, 40));
    boxes.shown.clear();
    boxes.answer = c.answer;
    Key(Qt::Key_F4, Qt::AltModifier);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Orvanti");
    EXPECT_EQ(boxes.shown[0].message, "Suljetaan ohjelma.");
    EXPECT_EQ(boxes.shown[0].flags, 33);
    EXPECT_EQ(window->isVisible(), !c.closedByKey);
    EXPECT_EQ(window->ClosedForGood(), c.closedByKey);
    if (!c.closedByKey) {
      QAction* close = window->MenuAction("popClose");
      ASSERT_NE(close, nullptr);
      EXPECT_TRUE(close->text().endsWith(QStringLiteral("\tAlt+F4")));
      close->trigger();
      EXPECT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
      EXPECT_TRUE(window->ClosedForGood());
      EXPECT_EQ(boxes.shown.size(), 1u);
    }
    TearDown();
  }
}

TEST_F(WindowTest, F10OpensTheMenuBesideTheWindowsTopLeftCorner) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  Key(Qt::Key_F10);
  ASSERT_TRUE(WaitUntil([&] { return window->Menu().isVisible(); }));
  EXPECT_EQ(window->Menu().pos(), QPoint(window->x() + 20, window->y() + 50));
  window->Menu().hide();
}

TEST_F(WindowTest, DuringAFetchTheWindowAnswersKeysAndShowsTheBusyDot) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  WriteBytes(folder.Path("hold"), "");
  bool checked = false;
  QTimer::singleShot(100, [&] {
    // Inside the fetch: the command waits for "hold" to go.
    EXPECT_TRUE(form->Fetching());
    const QImage& chart = Shown(Chart());
    EXPECT_EQ(PixelAt(chart, 6, chart.height() - 5), clBlack);
    EXPECT_EQ(PixelAt(chart, 20, chart.height() - 15), clWhite);
    Key(Qt::Key_A, Qt::AltModifier);
    Key(Qt::Key_F5);
    EXPECT_EQ(form->Vaakapalkkeja, 5);
    std::remove(folder.Path("hold").c_str());
    checked = true;
  });
  Key(Qt::Key_F5);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(form->Fetching());
  EXPECT_EQ(folder.FetchRuns().size(), 1u);
  EXPECT_EQ(form->Vaakapalkkeja, 5);
}

// With no network the busy dot goes when the fetch has failed: without pages the chart says why,
// with older prices a red dot in the same corner marks the failure.
TEST_F(WindowTest, AFailedFetchLeavesNoBusyDotAndShowsWhy) {
  for (const bool withPages : {false, true}) {
    SCOPED_TRACE(withPages ? "older prices shown" : "no pages");
    Settings s;
    s.hakukomento = "sh -c 'echo \"curl: (6) Could not resolve host: yle.fi\" >&2; exit 6'";
    s.hakukomentoQ = s.hakukomento;
    WriteBytes(IniFileName, SettingsText(s));
    if (withPages) folder.PutPages("both");
    Open(EncodeDateTime(2025, 12, 16, 9, 40));
    Key(Qt::Key_F5);
    EXPECT_FALSE(form->Fetching());
    const QImage& chart = Shown(Chart());
    EXPECT_EQ(PixelAt(chart, 6, chart.height() - 5), withPages ? clRed : clWhite);
    if (withPages) {
      EXPECT_GT(CountColour(chart, clBlue), 0);
      EXPECT_EQ(window->windowTitle().toStdString(), "Orvanti 16.12. klo 09");
      EXPECT_NE(form->FetchTrouble.find("Could not resolve host"), std::string::npos);
    } else {
      // The reason is written in black on white at the top left.
      int black = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < chart.width(); ++x) black += PixelAt(chart, x, y) == clBlack;
      EXPECT_GT(black, 50);
      EXPECT_EQ(window->windowTitle().toStdString(), "Orvanti, ei hintoja, klo 09");
    }
    TearDown();
  }
}

// A failed fetch whose message is wider than the chart, at the window's design size and at the
// smallest size it allows: the chart breaks the reason into lines that end inside it, and its
// tooltip has the message whole.
TEST_F(WindowTest, AReasonWiderThanTheChartStaysInsideItAndIsWholeInTheTooltip) {
  const std::string message =
      "curl: (3) URL rejected: Malformed input to a URL function in "
      "https://yle.fi/aihe/tekstitv?P=189_0001&kieli=fi&muoto=teksti&sivu=neljas";
  struct Size {
    int width, height;
  };
  // The design size, and the smallest the window allows (0 x 0: asked of the window).
  for (Size size : {Size{386, 256}, Size{0, 0}}) {
    Settings s;
    s.hakukomento = "sh -c 'echo \"" + message + "\" >&2; exit 3'";
    s.hakukomentoQ = s.hakukomento;
    WriteBytes(IniFileName, SettingsText(s));
    Open(EncodeDateTime(2025, 12, 16, 9, 40));
    if (size.width == 0) size = {window->minimumWidth(), window->minimumHeight()};
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    window->SetWidth(size.width);
    window->SetHeight(size.height);
    ASSERT_TRUE(WaitUntil([&] { return window->width() == size.width && window->height() == size.height; }));
    Key(Qt::Key_F5);
    EXPECT_FALSE(form->Fetching());
    ASSERT_TRUE(WaitUntil([&] { return CountColour(Shown(Chart()), clBlack) > 100; }));
    const QImage chart = Shown(Chart()).copy();
    ASSERT_EQ(chart.width(), size.width);
    // The letters end two columns before the chart's right edge or more.
    int right = -1;
    for (int y = 0; y < chart.height(); ++y)
      for (int x = 0; x < chart.width(); ++x)
        if (PixelAt(chart, x, y) == clBlack) right = std::max(right, x);
    EXPECT_LT(right, chart.width() - 2);
    const std::string tip = Chart().toolTip().toStdString();
    EXPECT_NE(tip.find("Haku epäonnistui (paluukoodi 3).\n" + message), std::string::npos) << tip;
    TearDown();
  }
}

// The morning after a night without tomorrow's prices: the pages on disk are the previous day's
// with "-" for tomorrow. The window shows no zeros as today's prices; the first tick fetches, and
// the prices appear once the fetch has brought today's page.
TEST_F(WindowTest, AfterANightWithoutTomorrowsPricesTheFirstTickFetchesTodaysPage) {
  for (const bool quarters : {false, true}) {
    SCOPED_TRACE(quarters ? "quarter-hour" : "hourly");
    Settings s = Fetching();
    s.vartti = quarters ? "1" : "0";
    WriteBytes(IniFileName, SettingsText(s));
    folder.PutPages("today-only", "15.12.");
    folder.PutNextPages("both", "16.12.");
    Open(EncodeDateTime(2025, 12, 16, 8, 20));
    EXPECT_EQ(captionAtShow, "Orvanti, ei hintoja, klo 08");
    EXPECT_EQ(CountColour(Shown(Chart()), clBlue), 0);
    EXPECT_EQ(CountColour(Shown(Chart()), clRed), 0);
    for (const TColor bar : {clLime, TColor{0xDDFF00}, TColor{0xFFAA00}})
      EXPECT_EQ(CountColour(Shown(Strip()), bar), 0);

    ASSERT_TRUE(WaitUntil([&] { return folder.FetchRuns().size() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return window->windowTitle().toStdString() == "Orvanti 16.12. klo 08"; }));
    EXPECT_GT(CountColour(Shown(Chart()), clBlue), 0);
    EXPECT_GT(CountColour(Shown(Chart()), clRed), 0);
    EXPECT_GT(CountColour(Shown(Strip()), 0xDDFF00), 0);
    TearDown();
    std::remove(folder.Path("fetch.log").c_str());
  }
}

TEST_F(WindowTest, MessageBoxesShowTheButtonsAndIconOfTheirFlags) {
  struct Case {
    const char* name;
    int flags;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    std::function<void(QMessageBox&)> answer;
    int code;
  };
  auto click = [](QMessageBox::StandardButton which) {
    return [which](QMessageBox& box) { box.button(which)->click(); };
  };
  auto press = [](Qt::Key key) { return [key](QMessageBox& box) { QTest::keyClick(&box, key); }; };
  const QMessageBox::StandardButtons okCancel = QMessageBox::Ok | QMessageBox::Cancel;
  const Case cases[] = {
      {"question, Cancel", 33, okCancel, QMessageBox::Question, click(QMessageBox::Cancel), kIdCancel},
      {"question, OK", 33, okCancel, QMessageBox::Question, click(QMessageBox::Ok), kIdOk},
      {"question, Esc", 33, okCancel, QMessageBox::Question, press(Qt::Key_Escape), kIdCancel},
      {"question, Enter on the default", 33, okCancel, QMessageBox::Question, press(Qt::Key_Return), kIdOk},
      {"OK alone, Esc", 0, QMessageBox::Ok, QMessageBox::NoIcon, press(Qt::Key_Escape), kIdOk},
      {"OK alone, OK", 0, QMessageBox::Ok, QMessageBox::NoIcon, click(QMessageBox::Ok), kIdOk},
      {"Yes and No, No", 4 + 48, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
       click(QMessageBox::No), 7},
      {"second button the default", 0x101, okCancel, QMessageBox::NoIcon, press(Qt::Key_Return), kIdCancel},
  };
  Open(EncodeDateTime(2025, 12, 16, 9, 40), {}, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<QMessageBox::StandardButtons> seenButtons;
    std::optional<QMessageBox::Icon> seenIcon;
    QString seenTitle, seenText;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll.stop();
      seenButtons = box->standardButtons();
      seenIcon = box->icon();
      seenTitle = box->windowTitle();
      seenText = box->text();
      c.answer(*box);
    });
    poll.start(20);
    const int code = ShowInfo(WindowServices(), "Tietoa – ä", "Rivi 1\nRivi 2", c.flags);
    EXPECT_EQ(code, c.code);
    ASSERT_TRUE(seenButtons.has_value());
    EXPECT_EQ(*seenButtons, c.buttons);
    EXPECT_EQ(*seenIcon, c.icon);
    EXPECT_EQ(seenTitle.toStdString(), "Tietoa – ä");
    EXPECT_EQ(seenText.toStdString(), "Rivi 1\nRivi 2");
  }
}

}  // namespace
