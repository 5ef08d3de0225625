// The real Qt window, offscreen: simulated keys and clicks, the real timer, the popup menu, message
// boxes, the message pump during a fetch, the canvas's pixel rules, the key codes, and the program
// started without a display or from its desktop entry.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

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
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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
#include "QtKeys.h"

extern char** environ;

// Fontconfig and D-Bus keep caches for the life of the process; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}

namespace {

QApplication* application = nullptr;

QApplication& App() {
  if (application) return *application;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_orvantiwindow";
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
const ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Processes events until the condition holds; false if it never does within a generous limit.
bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QTest::qWait(10);
  }
  return true;
}

TColor PixelAt(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

int CountColour(const QImage& image, TColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (PixelAt(image, x, y) == colour) ++n;
  return n;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    Hakuaika = 14;
  }

  void TearDown() override {
    if (window) window->SetEvents(nullptr);
    form.reset();
    window.reset();
    SetMessageBoxHandler(nullptr);
    SetMessagePump(nullptr);
    SetShutdownQuery(nullptr);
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
    // The toolkit's services, handed to the support library as the program's entry does.
    SetMessageBoxHandler(PlatformMessageBox);
    SetMessagePump(PumpMessages);
    SetShutdownQuery(ApplicationClosing);
    if (!realBoxes) boxes.Install();
    form = std::make_unique<TFormOrvanti>(*window, clock, std::move(params));
    window->SetEvents(form.get());
    form->OnCreate();
    window->show();
    form->OnShow();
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
  MessageBoxes boxes;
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

TEST_F(WindowTest, TheWindowShowsTheStripAndTheChart) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  // Four hours of 14 pixels: the strip's paint set its height, the chart took the rest.
  ASSERT_TRUE(WaitUntil([&] { return Strip().height() == 56; }));
  EXPECT_EQ(Chart().height(), window->height() - 56);
  EXPECT_EQ(Strip().Image().height(), 56);
  EXPECT_EQ(Chart().Image().size(), Chart().size());
  EXPECT_GT(CountColour(Chart().Image(), clBlue), 0);
  EXPECT_GT(CountColour(Chart().Image(), clRed), 0);     // the current hour's bar
  EXPECT_GT(CountColour(Strip().Image(), 0xDDFF00), 0);  // prices above RajaL
  // An expose repaints the same picture through the logic: a mark drawn directly goes.
  const QImage before = Chart().Image().copy();
  Canvas& direct = window->PaintBoxCanvas(TPaintBox::Kayrat);
  direct.SetPenColor(clLime);
  direct.SetBrushColor(clLime);
  direct.Rectangle(0, 0, 8, 8);
  ASSERT_NE(Chart().Image(), before);
  window->Invalidate(TPaintBox::Kayrat);
  EXPECT_TRUE(WaitUntil([&] { return Chart().Image() == before; }));
  EXPECT_EQ(Strip().toolTip().toStdString(),
            "Kuluvan ja 3:n seuraavan tunnin hinnat.\nYläreunassa kuluvan tunnin minuuttiviiva");
}

TEST_F(WindowTest, DirectDrawingShowsOverThePictureUntilTheNextPaint) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Open(EncodeDateTime(2025, 12, 16, 9, 40));
  ASSERT_TRUE(WaitUntil([&] { return Strip().height() == 56; }));
  const QImage before = Chart().Image().copy();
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
  const QImage after = Chart().Image();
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
  // A resize is a paint of the platform: it starts on white and the marks go.
  window->resize(window->width() + 16, window->height());
  EXPECT_TRUE(WaitUntil([&] {
    const QImage now = Chart().Image();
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
  EXPECT_EQ(CountColour(Chart().Image(), kCheapestMarkColor), 0);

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
  EXPECT_EQ(area.toolTip().toStdString(), "Halvin 3 h: huomenna 02.00–05.00, ka 3.5");
  // Marks under tomorrow's bars of hours 2, 3 and 4, and black letters at the top of the plot.
  ASSERT_TRUE(WaitUntil([&] { return CountColour(Chart().Image(), kCheapestMarkColor) > 0; }));
  const QImage shown = Chart().Image().copy();
  int markPixels = 0;
  for (int slot = 2; slot <= 4; ++slot) {
    int x = 0;
    int half = 0;
    form->BarColumns(slot, x, half);
    markPixels += 2 * half;
    EXPECT_EQ(PixelAt(shown, x + half, form->PriceToY(form->ScaleBottom) + 1), kCheapestMarkColor);
    EXPECT_NE(PixelAt(shown, x, form->PriceToY(form->ScaleBottom) + 1), kCheapestMarkColor);
  }
  EXPECT_EQ(CountColour(shown, kCheapestMarkColor), markPixels);

  // A paint of the whole area through the logic gives the picture the command drew directly: the
  // line is measured and placed the same way on both canvases.
  Canvas& direct = window->PaintBoxCanvas(TPaintBox::Kayrat);
  direct.SetPenColor(clLime);
  direct.SetBrushColor(clLime);
  direct.Rectangle(0, 0, 8, 8);
  ASSERT_NE(Chart().Image(), shown);
  window->Invalidate(TPaintBox::Kayrat);
  EXPECT_TRUE(WaitUntil([&] { return Chart().Image() == shown; }));

  QCoreApplication::sendEvent(&area, &menuEvent);
  ASSERT_TRUE(WaitUntil([&] { return window->Menu().isVisible(); }));
  EXPECT_TRUE(window->MenuAction("popHalvin180")->isChecked());
  EXPECT_FALSE(window->MenuAction("popHalvin0")->isChecked());
  window->Menu().hide();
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
    form->Vaakapalkkeja = TextToInt(c.bars);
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
    const QImage& chart = Chart().Image();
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
    const QImage& chart = Chart().Image();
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
    const int code = ShowInfo("Tietoa – ä", "Rivi 1\nRivi 2", c.flags);
    EXPECT_EQ(code, c.code);
    ASSERT_TRUE(seenButtons.has_value());
    EXPECT_EQ(*seenButtons, c.buttons);
    EXPECT_EQ(*seenIcon, c.icon);
    EXPECT_EQ(seenTitle.toStdString(), "Tietoa – ä");
    EXPECT_EQ(seenText.toStdString(), "Rivi 1\nRivi 2");
  }
}

TEST(QtCanvas, DrawsWithTheGdiPixelRules) {
  App();
  constexpr TColor kNone = 0xFF00FF;
  struct Pixel {
    int x, y;
    TColor colour;
  };
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<Pixel> pixels;
  };
  auto pens = [](Canvas& c, TColor pen, TColor brush) {
    c.SetPenColor(pen);
    c.SetBrushColor(brush);
  };
  const Case cases[] = {
      {"rectangle: right column and bottom row not painted",
       [&](Canvas& c) {
         pens(c, clBlack, clRed);
         c.Rectangle(2, 2, 6, 5);
       },
       {{2, 2, clBlack},
        {5, 2, clBlack},
        {5, 4, clBlack},
        {2, 4, clBlack},
        {3, 3, clRed},
        {6, 2, kNone},
        {2, 5, kNone},
        {1, 1, kNone}}},
      {"rectangle with its corners the other way round",
       [&](Canvas& c) {
         pens(c, clBlack, clRed);
         c.Rectangle(6, 5, 2, 2);
       },
       {{2, 2, clBlack}, {5, 4, clBlack}, {4, 3, clRed}, {6, 5, kNone}}},
      {"rectangle of no width paints nothing",
       [&](Canvas& c) {
         pens(c, clBlack, clRed);
         c.Rectangle(3, 3, 3, 8);
       },
       {{3, 3, kNone}, {3, 7, kNone}}},
      {"rectangle one pixel wide is all outline",
       [&](Canvas& c) {
         pens(c, clBlue, clRed);
         c.Rectangle(3, 3, 4, 6);
       },
       {{3, 3, clBlue}, {3, 4, clBlue}, {3, 5, clBlue}, {3, 6, kNone}, {4, 3, kNone}}},
      {"horizontal line without its end pixel",
       [&](Canvas& c) {
         c.SetPenColor(clBlack);
         c.MoveTo(1, 1);
         c.LineTo(5, 1);
       },
       {{1, 1, clBlack}, {4, 1, clBlack}, {5, 1, kNone}, {0, 1, kNone}}},
      {"vertical line upward without its end pixel",
       [&](Canvas& c) {
         c.SetPenColor(clBlack);
         c.MoveTo(3, 9);
         c.LineTo(3, 4);
       },
       {{3, 9, clBlack}, {3, 5, clBlack}, {3, 4, kNone}}},
      {"diagonal line without its end pixel",
       [&](Canvas& c) {
         c.SetPenColor(clRed);
         c.MoveTo(0, 0);
         c.LineTo(4, 4);
       },
       {{0, 0, clRed}, {3, 3, clRed}, {4, 4, kNone}}},
      {"dotted pen: three on, three off, the gaps in the brush colour (white by default)",
       [&](Canvas& c) {
         c.SetPenColor(clBlack);
         c.SetPenStyle(TPenStyle::Dot);
         c.MoveTo(0, 10);
         c.LineTo(15, 10);
       },
       {{0, 10, clBlack},
        {2, 10, clBlack},
        {3, 10, clWhite},
        {5, 10, clWhite},
        {6, 10, clBlack},
        {8, 10, clBlack},
        {9, 10, clWhite},
        {12, 10, clBlack}}},
      {"a line from far away is clipped, not walked",
       [&](Canvas& c) {
         c.SetPenColor(clBlack);
         c.MoveTo(-2147483000, 5);
         c.LineTo(2147483000, 5);
       },
       {{0, 5, clBlack}, {19, 5, clBlack}, {0, 4, kNone}}},
      {"filled ellipse inside its box",
       [&](Canvas& c) {
         pens(c, clBlack, clBlack);
         c.Ellipse(0, 8, 12, 18);
       },
       {{6, 13, clBlack}, {0, 8, kNone}, {12, 13, kNone}, {6, 18, kNone}}},
      {"text on an opaque box from its top",
       [&](Canvas& c) {
         c.SetBrushColor(0xFFFF00);
         c.SetFontColor(clBlack);
         c.SetFontHeight(-12);
         c.SetFontName("Arial");
         c.TextOut(2, 2, "8");
       },
       {{2, 2, 0xFFFF00}, {2, 1, kNone}, {1, 2, kNone}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0x00, 0xFF));
    int changes = 0;
    QtImageCanvas canvas(image, [&changes] { ++changes; });
    c.draw(canvas);
    for (const Pixel& p : c.pixels) {
      SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
      EXPECT_EQ(PixelAt(image, p.x, p.y), p.colour);
    }
  }
  // A null image (an area of no height) takes every call without drawing or failing.
  QImage none;
  QtImageCanvas empty(none, nullptr);
  empty.Rectangle(0, 0, 5, 5);
  empty.LineTo(3, 3);
  empty.TextOut(0, 0, "x");
  empty.Ellipse(0, 0, 4, 4);
  EXPECT_TRUE(none.isNull());
}

TEST(QtKeys, KeysBecomeWindowsKeyCodesWithTheirModifiers) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool known;
    uint16_t vk;
    TShiftState shift;
  };
  const Case cases[] = {
      {Qt::Key_F1, Qt::NoModifier, true, 112, ssNone},
      {Qt::Key_F4, Qt::AltModifier, true, 115, ssAlt},
      {Qt::Key_F5, Qt::ShiftModifier, true, 116, ssShift},
      {Qt::Key_F10, Qt::NoModifier, true, 121, ssNone},
      {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, true, 65, ssCtrl | ssAlt},
      {Qt::Key_Q, Qt::AltModifier, true, 81, ssAlt},
      {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, true, 83, ssAlt | ssShift},
      {Qt::Key_Z, Qt::NoModifier, true, 90, ssNone},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, true, 107, ssCtrl},
      {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, true, 109, ssCtrl},
      {Qt::Key_Plus, Qt::ControlModifier, true, 187, ssCtrl},
      {Qt::Key_Minus, Qt::NoModifier, true, 189, ssNone},
      {Qt::Key_5, Qt::KeypadModifier, true, 101, ssNone},
      {Qt::Key_5, Qt::NoModifier, true, 53, ssNone},
      {Qt::Key_Escape, Qt::MetaModifier, true, 27, ssNone},
      {Qt::Key_Launch0, Qt::NoModifier, false, 0, ssNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.key);
    uint16_t vk = 0;
    EXPECT_EQ(TranslateKey(c.key, c.modifiers, vk), c.known);
    if (c.known) {
      EXPECT_EQ(vk, c.vk);
    }
    EXPECT_EQ(TranslateModifiers(c.modifiers), c.shift);
  }
}

// ---- The program itself ----

class Environment {
 public:
  void Set(const char* name, const char* value) {
    Remember(name);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  void Remember(const char* name) {
    for (const auto& saved : saved_)
      if (saved.first == name) return;
    const char* now = std::getenv(name);
    saved_.emplace_back(name, now ? std::optional<std::string>(now) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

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
    Environment env;
    env.Set("DISPLAY", c.display);
    env.Set("WAYLAND_DISPLAY", c.wayland);
    env.Set("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(DisplayAvailable(), c.available);
  }
}

// Starts the program with the environment changed as given; its standard error goes to errFile.
pid_t StartProgram(const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, const char*>>& env, const std::string& errFile) {
  Environment saved;
  for (const auto& [name, value] : env) saved.Set(name.c_str(), value);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0);
  return error == 0 ? pid : -1;
}

int WaitExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Program, WithoutADisplayItSaysSoInOneLineAndPointsToTheBatchMode) {
  WorkFolder folder;
  const std::string config = folder.Path("config");
  const pid_t pid = StartProgram({ORVANTI_EXE},
                                 {{"DISPLAY", nullptr},
                                  {"WAYLAND_DISPLAY", nullptr},
                                  {"QT_QPA_PLATFORM", nullptr},
                                  {"XDG_CONFIG_HOME", config.c_str()}},
                                 folder.Path("stderr"));
  ASSERT_GT(pid, 0);
  EXPECT_NE(WaitExit(pid), 0);
  const std::string err = ReadBytes(folder.Path("stderr"));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("orvanti BASENAME -"), std::string::npos) << err;
  // Nothing was started: no settings were written.
  EXPECT_FALSE(std::filesystem::exists(config));
}

TEST(Program, FromTheDesktopEntryItKeepsItsPagesInADataFolderOfItsOwn) {
  WorkFolder folder;
  const std::string config = folder.Path("config");
  const std::string data = folder.Path("data");
  std::filesystem::create_directories(config + "/orvanti");
  // The fetch command tells where it ran; the first tick asks for it, as there are no pages.
  const std::string script = folder.Path("where.sh");
  WriteBytes(script, "#!/bin/sh\npwd > '" + folder.Path("where") + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  Settings s;
  s.hakukomento = script;
  s.hakukomentoQ = script;
  WriteBytes(config + "/orvanti/orvanti.ini", SettingsText(s));

  const pid_t pid = StartProgram({ORVANTI_EXE, "--data-dir"},
                                 {{"QT_QPA_PLATFORM", "offscreen"},
                                  {"XDG_CONFIG_HOME", config.c_str()},
                                  {"XDG_DATA_HOME", data.c_str()}},
                                 folder.Path("stderr"));
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(folder.Path("where")) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(pid, SIGTERM);
  WaitExit(pid);
  EXPECT_TRUE(std::filesystem::is_directory(data + "/orvanti"));
  EXPECT_EQ(ReadBytes(folder.Path("where")), std::filesystem::canonical(data + "/orvanti").string() + "\n")
      << ReadBytes(folder.Path("stderr"));
}

// Waits at most the given time for the program to end; -1 (after killing it) when it did not.
int WaitExitWithin(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool WaitForFile(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(Program, EndedFromOutsideItClosesAsAnAllowedCloseAndKeepsItsPlace) {
  struct Case {
    int signal;
    bool duringFetch;
  };
  // A logout, kill, Ctrl+C in the terminal, and kill while the fetch command runs: the fetch is
  // left to finish on its own.
  const Case cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGTERM, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << strsignal(c.signal) << (c.duringFetch ? " during the fetch" : ""));
    WorkFolder folder;
    const std::string config = folder.Path("config");
    std::filesystem::create_directories(config + "/orvanti");
    // The first tick fetches, as there are no pages: the window is up and its loop runs.
    const std::string script = folder.Path("fetch.sh");
    WriteBytes(script, "#!/bin/sh\ntouch '" + folder.Path("started") + "'\n" +
                           (c.duringFetch ? "sleep 3\n" : "") + "touch '" + folder.Path("finished") + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Settings s;
    s.hakukomento = script;
    s.hakukomentoQ = script;
    const std::string ini = config + "/orvanti/orvanti.ini";
    WriteBytes(ini, SettingsText(s));

    const pid_t pid =
        StartProgram({ORVANTI_EXE}, {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", config.c_str()}},
                     folder.Path("stderr"));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForFile(folder.Path(c.duringFetch ? "started" : "finished")));
    kill(pid, c.signal);
    EXPECT_EQ(WaitExitWithin(pid, std::chrono::seconds(20)), 0) << ReadBytes(folder.Path("stderr"));
    if (c.duringFetch) {
      EXPECT_FALSE(std::filesystem::exists(folder.Path("finished")));
      EXPECT_TRUE(WaitForFile(folder.Path("finished")));
    }
    // The placement went to the settings, and nothing else was left beside them.
    EXPECT_NE(ReadBytes(ini).find("\r\nPaikka="), std::string::npos) << ReadBytes(ini);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(config + "/orvanti"))
      files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"orvanti.ini"});
  }
}

}  // namespace
