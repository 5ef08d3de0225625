// The Win32 window with a recording logic, on a real display (Wine on a virtual X server): paints
// and direct drawing, the strip's height inside a paint, keys with their modifier state and Alt+F4,
// the close protocol, the timer, the popup menu, tooltips, message boxes, the message pump and the
// placement.
#include "Win32Api.h"
// Win32Api.h first: the names it undefines must stay undefined for the headers below.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormApplication.h"
#include "WideText.h"
#include "Win32Canvas.h"
#include "Win32FormWindow.h"
#include "Win32WindowTesting.h"

namespace {

// What the window told its logic, in order, as short texts ("key 115 2", "closequery").
class RecordingEvents : public FormEvents {
 public:
  std::vector<std::string> log;
  int paints[kPaintBoxCount] = {0, 0};
  int ticks = 0;
  bool allowClose = true;
  TCloseAction closeAction = TCloseAction::caHide;
  std::function<void(TPaintBox, Canvas&)> paint;

  void OnCreate() override { log.push_back("create"); }
  void OnShow() override { log.push_back("show"); }
  void OnActivate() override {}
  bool OnCloseQuery() override {
    log.push_back("closequery");
    return allowClose;
  }
  void OnClose(TCloseAction& action) override {
    log.push_back("close");
    action = closeAction;
  }
  void OnDestroy() override { log.push_back("destroy"); }
  void OnPaint(TPaintBox box, Canvas& canvas) override {
    ++paints[PaintBoxIndex(box)];
    if (paint) paint(box, canvas);
  }
  void OnMouseDown(TPaintBox box, TMouseButton button, TShiftState shift, int x, int y) override {
    log.push_back("mouse " + std::to_string(PaintBoxIndex(box)) + " " +
                  std::to_string(static_cast<int>(button)) + " " + std::to_string(shift) + " " +
                  std::to_string(x) + " " + std::to_string(y));
  }
  void OnKeyDown(uint16_t& key, TShiftState shift) override {
    log.push_back("key " + std::to_string(key) + " " + std::to_string(shift));
  }
  void OnTimer() override { ++ticks; }
  void OnMenuPopup() override { log.push_back("menupopup"); }
  void OnMenuClick(const std::string& item) override { log.push_back("menuclick " + item); }
};

// Holds the modifier keys down in this thread's keyboard state, as GetKeyState then reports them.
void HoldModifiers(bool shift, bool ctrl, bool alt) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  state[VK_SHIFT] = shift ? 0x80 : 0;
  state[VK_CONTROL] = ctrl ? 0x80 : 0;
  state[VK_MENU] = alt ? 0x80 : 0;
  SetKeyboardState(state);
}

class Win32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<Win32FormWindow>("Orvanti");
    ASSERT_NE(window->Handle(), nullptr) << "no window: run through run_on_display.sh";
    window->SetEvents(&events);
    window->SetLeft(40);
    window->SetTop(30);
    window->SetWidth(386);
    window->SetHeight(256);
    window->SetPaintBoxHeight(TPaintBox::Palkit, 45);
    window->Show();
    ASSERT_TRUE(PumpUntil([this] { return events.paints[0] > 0 && events.paints[1] > 0; }));
  }
  void TearDown() override {
    HoldModifiers(false, false, false);
    if (window) window->SetEvents(nullptr);
    window.reset();
    TakeQuit();
  }

  HWND Area(TPaintBox box) { return window->PaintBox(box).Handle(); }
  const GdiCanvas& Buffer(TPaintBox box) { return window->PaintBox(box).Buffer(); }
  // The pixel on the screen, read back from the area's window.
  TColor ScreenPixel(TPaintBox box, int x, int y) {
    HDC dc = GetDC(Area(box));
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(Area(box), dc);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }

  RecordingEvents events;
  std::unique_ptr<Win32FormWindow> window;
};

TEST_F(Win32Window, PaintStartsOnWhiteDirectDrawingStaysUntilTheNextPaint) {
  // Direct drawing reaches the screen without asking the logic.
  Canvas& direct = window->PaintBoxCanvas(TPaintBox::Kayrat);
  direct.SetPenColor(clRed);
  direct.SetBrushColor(clRed);
  direct.Rectangle(10, 10, 30, 30);
  const int paintsBefore = events.paints[1];
  ASSERT_TRUE(PumpUntil([this] { return ScreenPixel(TPaintBox::Kayrat, 20, 20) == clRed; }));
  EXPECT_EQ(events.paints[1], paintsBefore);
  EXPECT_EQ(Buffer(TPaintBox::Kayrat).Pixel(20, 20), clRed);

  // A paint asked for afterwards starts on white; what it draws is the picture.
  events.paint = [&](TPaintBox box, Canvas& canvas) {
    if (box != TPaintBox::Kayrat) return;
    canvas.SetPenColor(clBlue);
    canvas.SetBrushColor(clBlue);
    canvas.Rectangle(40, 10, 60, 30);
  };
  window->Invalidate(TPaintBox::Kayrat);
  ASSERT_TRUE(PumpUntil([&] { return events.paints[1] > paintsBefore; }));
  ASSERT_TRUE(PumpUntil([this] { return ScreenPixel(TPaintBox::Kayrat, 50, 20) == clBlue; }));
  EXPECT_EQ(ScreenPixel(TPaintBox::Kayrat, 20, 20), clWhite);
  EXPECT_EQ(Buffer(TPaintBox::Kayrat).Pixel(20, 20), clWhite);
  EXPECT_EQ(Buffer(TPaintBox::Kayrat).Pixel(0, 0), clWhite);
}

// The canvas of a paint measures texts in the fonts it draws them with, so a text placed by its
// measure covers what it was measured to cover.
TEST_F(Win32Window, APaintMeasuresTextsInTheFontsItDrawsWith) {
  const std::string text = "12.34 c/kWh";
  int width = 0;
  int height = 0;
  events.paint = [&](TPaintBox box, Canvas& canvas) {
    if (box != TPaintBox::Kayrat) return;
    canvas.SetFontName("Arial");
    canvas.SetFontHeight(-12);
    width = canvas.TextWidth(text);
    height = canvas.TextHeight();
  };
  window->Invalidate(TPaintBox::Kayrat);
  ASSERT_TRUE(PumpUntil([&] { return width != 0; }));
  GdiCanvas reference(10, 10);
  reference.SetFontName("Arial");
  reference.SetFontHeight(-12);
  EXPECT_EQ(width, reference.TextWidth(text));
  EXPECT_EQ(height, reference.TextHeight());
}

TEST_F(Win32Window, StripHeightChangesInsideAPaintAndTheChartTakesTheRest) {
  int heightSeen = 0;
  events.paint = [&](TPaintBox box, Canvas& canvas) {
    if (box != TPaintBox::Palkit) return;
    window->SetPaintBoxHeight(TPaintBox::Palkit, 70);
    heightSeen = canvas.Height();
    canvas.SetBrushColor(clLime);
    canvas.Rectangle(0, 0, canvas.Width(), 70);
  };
  window->Invalidate(TPaintBox::Palkit);
  ASSERT_TRUE(PumpUntil([&] { return heightSeen != 0; }));
  EXPECT_EQ(heightSeen, 70);
  EXPECT_EQ(window->PaintBoxHeight(TPaintBox::Palkit), 70);

  RECT client;
  GetClientRect(window->Handle(), &client);
  ASSERT_TRUE(PumpUntil([&] {
    RECT strip;
    GetClientRect(Area(TPaintBox::Palkit), &strip);
    return strip.bottom == 70 && window->PaintBoxHeight(TPaintBox::Kayrat) == client.bottom - 70;
  }));
  RECT chart;
  GetWindowRect(Area(TPaintBox::Kayrat), &chart);
  POINT chartTop = {chart.left, chart.top};
  ScreenToClient(window->Handle(), &chartTop);
  EXPECT_EQ(chartTop.y, 70);
  EXPECT_EQ(window->PaintBoxWidth(TPaintBox::Kayrat), client.right);
  ASSERT_TRUE(PumpUntil([this] { return ScreenPixel(TPaintBox::Palkit, 5, 65) == clLime; }));
}

TEST_F(Win32Window, KeysCarryTheExactModifiersAndAltF4AsksToClose) {
  struct Case {
    const char* what;
    UINT message;
    WPARAM key;
    bool shift, ctrl, alt;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"F5", WM_KEYDOWN, VK_F5, false, false, false, {"key 116 0"}},
      {"Shift+F5", WM_KEYDOWN, VK_F5, true, false, false, {"key 116 1"}},
      {"Ctrl+keypad plus", WM_KEYDOWN, VK_ADD, false, true, false, {"key 107 4"}},
      {"Alt+Q", WM_SYSKEYDOWN, 'Q', false, false, true, {"key 81 2"}},
      {"Ctrl+Alt+A (AltGr)", WM_KEYDOWN, 'A', false, true, true, {"key 65 6"}},
      {"F10", WM_SYSKEYDOWN, VK_F10, false, false, false, {"key 121 0"}},
      {"Alt+F4: the key, then the close request",
       WM_SYSKEYDOWN,
       VK_F4,
       false,
       false,
       true,
       {"key 115 2", "closequery"}},
      {"Ctrl+Alt+F4: no close", WM_SYSKEYDOWN, VK_F4, false, true, true, {"key 115 6"}},
      {"Shift+Alt+F4: no close", WM_SYSKEYDOWN, VK_F4, true, false, true, {"key 115 3"}},
  };
  // Refused, so the window stays for the next case.
  events.allowClose = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.log.clear();
    HoldModifiers(c.shift, c.ctrl, c.alt);
    SendMessageW(window->Handle(), c.message, c.key, c.alt ? (1 << 29) : 0);
    EXPECT_EQ(events.log, c.expected);
    EXPECT_FALSE(window->ClosedForGood());
  }
}

TEST_F(Win32Window, EveryCloseGoesThroughTheCloseProtocol) {
  events.allowClose = false;
  SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(events.log.back(), "closequery");
  EXPECT_FALSE(window->ClosedForGood());

  events.allowClose = true;
  events.closeAction = TCloseAction::caNone;
  events.log.clear();
  window->Close();
  EXPECT_EQ(events.log, (std::vector<std::string>{"closequery", "close"}));
  EXPECT_FALSE(window->ClosedForGood());
  EXPECT_FALSE(ApplicationClosing());
  EXPECT_TRUE(window->Showing());
  EXPECT_FALSE(TakeQuit());

  events.closeAction = TCloseAction::caHide;
  events.log.clear();
  HoldModifiers(false, false, true);
  SendMessageW(window->Handle(), WM_SYSKEYDOWN, VK_F4, 1 << 29);
  EXPECT_EQ(events.log, (std::vector<std::string>{"key 115 2", "closequery", "close"}));
  EXPECT_TRUE(window->ClosedForGood());
  EXPECT_TRUE(ApplicationClosing());
  EXPECT_FALSE(window->Showing());
  // The message loop is told to end.
  EXPECT_TRUE(TakeQuit());
  // A closed window asks nothing more.
  events.log.clear();
  SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(events.log.empty());
}

TEST_F(Win32Window, SessionEndAsksTheCloseProtocolAndThenEndsTheLogic) {
  int ended = 0;
  window->SetSessionEnd([&ended] { ++ended; });
  events.allowClose = false;
  EXPECT_EQ(SendMessageW(window->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
  SendMessageW(window->Handle(), WM_ENDSESSION, FALSE, 0);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(window->ClosedForGood());

  events.allowClose = true;
  events.log.clear();
  EXPECT_EQ(SendMessageW(window->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(events.log, (std::vector<std::string>{"closequery", "close"}));
  SendMessageW(window->Handle(), WM_ENDSESSION, TRUE, 0);
  SendMessageW(window->Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(TakeQuit());
}

TEST_F(Win32Window, TimerRunsFromCreationAndRestartsWithItsInterval) {
  EXPECT_EQ(window->TimerInterval(), 1000);
  window->SetTimerInterval(30);
  EXPECT_EQ(window->TimerInterval(), 30);
  const int before = events.ticks;
  ASSERT_TRUE(PumpUntil([&] { return events.ticks >= before + 3; }));
  window->SetTimerInterval(0);
  PumpPending();
  const int stopped = events.ticks;
  for (int i = 0; i < 10; ++i) PumpMessages(30);
  EXPECT_EQ(events.ticks, stopped);
}

TEST_F(Win32Window, MouseDownsCarryTheAreaButtonAndPosition) {
  events.log.clear();
  HoldModifiers(true, false, false);
  SendMessageW(Area(TPaintBox::Kayrat), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(12, 34));
  HoldModifiers(false, true, false);
  SendMessageW(Area(TPaintBox::Palkit), WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, MAKELPARAM(5, 6));
  HoldModifiers(false, false, false);
  SendMessageW(Area(TPaintBox::Kayrat), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 2));
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"mouse 1 0 1 12 34", "mouse 0 2 4 5 6", "mouse 1 1 0 300 2"}));
}

std::string MenuText(HMENU menu, UINT position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  return WideToUtf8(text);
}

const std::vector<TMenuItemDef>& MenuItems() {
  static const std::vector<TMenuItemDef> items = {
      {"popPaivita", "&Päivitä", "Päivitetään hinnat netistä", vkF5, ""},
      {"N1", "-", "", 0, ""},
      {"Asetukset1", "A&setukset", "", 0, ""},
      {"popYlapalkkiAdd", "Yläpalkki &lisää", "", scAlt + 'A', "Asetukset1"},
      {"popVarttihinnat", "&Varttihinnat", "", scAlt + 'Q', "Asetukset1"},
      {"popClose", "Sulje", "", scAlt + vkF4, ""},
  };
  return items;
}

TEST_F(Win32Window, MenuShowsAccessLettersShortcutLabelsChecksAndASubmenu) {
  window->DefineMenu(MenuItems());
  HMENU menu = window->Menu().Handle();
  ASSERT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(MenuText(menu, 0), "&Päivitä\tF5");
  EXPECT_NE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  EXPECT_EQ(MenuText(menu, 2), "A&setukset");
  EXPECT_EQ(MenuText(menu, 3), "Sulje\tAlt+F4");
  HMENU submenu = GetSubMenu(menu, 2);
  ASSERT_NE(submenu, nullptr);
  ASSERT_EQ(GetMenuItemCount(submenu), 2);
  EXPECT_EQ(MenuText(submenu, 0), "Yläpalkki &lisää\tAlt+A");
  EXPECT_EQ(MenuText(submenu, 1), "&Varttihinnat\tAlt+Q");

  const UINT vartti = window->Menu().CommandOf("popVarttihinnat");
  window->SetMenuChecked("popVarttihinnat", true);
  EXPECT_TRUE(window->MenuChecked("popVarttihinnat"));
  EXPECT_NE(GetMenuState(menu, vartti, MF_BYCOMMAND) & MF_CHECKED, 0u);
  window->SetMenuChecked("popVarttihinnat", false);
  EXPECT_FALSE(window->MenuChecked("popVarttihinnat"));
  EXPECT_EQ(GetMenuState(menu, vartti, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(Win32Window, RightClickOpensThePopupMenuAfterItsEventAndReportsTheChoiceAfterClosing) {
  window->DefineMenu(MenuItems());
  events.log.clear();
  RECT bounds;
  GetWindowRect(window->Handle(), &bounds);
  // A right click on an area: the context menu message that follows the button's release.
  SendMessageW(Area(TPaintBox::Kayrat), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Area(TPaintBox::Kayrat)),
               MAKELPARAM(bounds.left + 20, bounds.top + 50));
  // The popup event runs at once; the menu opens after the caller has returned.
  EXPECT_EQ(events.log, std::vector<std::string>{"menupopup"});
  const UINT_PTR chooser = SetTimer(nullptr, 0, 100, ChooseFirstItem);
  const bool chosen = PumpUntil([this] { return events.log.size() >= 2; });
  KillTimer(nullptr, chooser);
  if (!chosen) EndMenu();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(events.log, (std::vector<std::string>{"menupopup", "menuclick popPaivita"}));
  EXPECT_EQ(FindWindowW(L"#32768", nullptr) == nullptr || !IsWindowVisible(FindWindowW(L"#32768", nullptr)),
            true);
}

std::string TooltipText(HWND tooltip, HWND owner, HWND area) {
  wchar_t text[512] = {};
  TTTOOLINFOW tool = {};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(area);
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  return WideToUtf8(text);
}

TEST_F(Win32Window, EachAreaHasItsMultiLineTooltip) {
  window->SetHint(TPaintBox::Palkit,
                  "Kuluvan ja 3:n seuraavan tunnin hinnat.\nYläreunassa kuluvan tunnin minuuttiviiva");
  window->SetHint(TPaintBox::Kayrat, "13:00-13:15\n7.5 / 8.1");
  EXPECT_EQ(TooltipText(window->Tooltip(), window->Handle(), Area(TPaintBox::Palkit)),
            "Kuluvan ja 3:n seuraavan tunnin hinnat.\r\nYläreunassa kuluvan tunnin minuuttiviiva");
  EXPECT_EQ(TooltipText(window->Tooltip(), window->Handle(), Area(TPaintBox::Kayrat)),
            "13:00-13:15\r\n7.5 / 8.1");
  EXPECT_EQ(window->Hint(TPaintBox::Kayrat), "13:00-13:15\n7.5 / 8.1");
  // Line breaks need a maximum width.
  EXPECT_GT(SendMessageW(window->Tooltip(), TTM_GETMAXTIPWIDTH, 0, 0), 0);
}

// Closes the message box as its close button does, once it is up and the count at boxTicks has
// reached boxTicksWanted, and notes who owns it. The count is waited for until boxGiveUpAt (a guard
// against a window that stopped ticking: the box then closes and the test fails instead of hanging).
HWND boxOwner = nullptr;
const int* boxTicks = nullptr;
int boxTicksWanted = 0;
ULONGLONG boxGiveUpAt = 0;
VOID CALLBACK CloseTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = FindWindowW(L"#32770", L"Orvanti");
  if (box == nullptr) return;
  if (*boxTicks < boxTicksWanted && GetTickCount64() < boxGiveUpAt) return;
  KillTimer(nullptr, timer);
  boxOwner = GetWindow(box, GW_OWNER);
  PostMessageW(box, WM_CLOSE, 0, 0);
}

TEST_F(Win32Window, MessageBoxIsOwnedByTheWindowWhichKeepsTicking) {
  struct Case {
    int flags;
    int expected;
  };
  // The close button reports Cancel where there is one, OK in a box with OK alone.
  const Case cases[] = {{kMbOkCancel + kMbIconQuestion, kIdCancel}, {kMbOk, kIdOk}};
  window->SetTimerInterval(50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    boxOwner = nullptr;
    const int ticksBefore = events.ticks;
    // The box stays open until the window has ticked three times behind it.
    boxTicks = &events.ticks;
    boxTicksWanted = ticksBefore + 3;
    boxGiveUpAt = GetTickCount64() + 30000;
    const UINT_PTR closer = SetTimer(nullptr, 0, 20, CloseTheBox);
    EXPECT_EQ(PlatformMessageBox("Orvanti", "Suljetaan ohjelma.", c.flags), c.expected);
    KillTimer(nullptr, closer);
    EXPECT_EQ(boxOwner, window->Handle());
    EXPECT_GE(events.ticks, ticksBefore + 3);
  }
}

TEST_F(Win32Window, PumpHandsOnWaitingMessages) {
  const int before = events.ticks;
  PostMessageW(window->Handle(), WM_TIMER, 1, 0);
  PumpMessages(5000);
  EXPECT_EQ(events.ticks, before + 1);
}

// Moved to a screen of another resolution, the window takes the place and size Windows suggests and
// both areas are drawn again. (This test program does not declare itself aware of the resolution,
// so its scale stays 1.)
TEST_F(Win32Window, AnotherScreensResolutionTakesTheSuggestedSizeAndRepaints) {
  const int paintsBefore[2] = {events.paints[0], events.paints[1]};
  RECT suggested = {60, 50, 60 + 500, 50 + 320};
  SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
  RECT bounds;
  GetWindowRect(window->Handle(), &bounds);
  EXPECT_EQ(bounds.left, 60);
  EXPECT_EQ(bounds.top, 50);
  EXPECT_EQ(bounds.right - bounds.left, 500);
  EXPECT_EQ(bounds.bottom - bounds.top, 320);
  EXPECT_TRUE(
      PumpUntil([&] { return events.paints[0] > paintsBefore[0] && events.paints[1] > paintsBefore[1]; }));
  // The chart fills the new client area below the strip.
  RECT client;
  GetClientRect(window->Handle(), &client);
  EXPECT_EQ(window->PaintBoxWidth(TPaintBox::Kayrat), client.right);
  EXPECT_EQ(window->PaintBoxHeight(TPaintBox::Kayrat), client.bottom - 45);
}

// The smallest client area: a smaller window grows to it at once, and the user's sizing stops at
// the frame around it.
TEST_F(Win32Window, TheSmallestClientAreaGrowsASmallerWindowAndLimitsSizing) {
  window->SetWidth(200);
  window->SetHeight(100);
  window->SetMinClientSize(361, 137);
  RECT client;
  GetClientRect(window->Handle(), &client);
  EXPECT_EQ(client.right, 361);
  EXPECT_EQ(client.bottom, 137);
  MINMAXINFO limits = {};
  SendMessageW(window->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  RECT frame = {0, 0, 361, 137};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window->Handle(), GWL_STYLE)), FALSE, 0);
  EXPECT_EQ(limits.ptMinTrackSize.x, frame.right - frame.left);
  EXPECT_EQ(limits.ptMinTrackSize.y, frame.bottom - frame.top);
  // A larger window keeps its size.
  window->SetWidth(600);
  window->SetMinClientSize(361, 137);
  EXPECT_EQ(window->Width(), 600);
}

TEST_F(Win32Window, PlacementIsTheOuterWindowAndTheState) {
  EXPECT_EQ(window->Left(), 40);
  EXPECT_EQ(window->Top(), 30);
  EXPECT_EQ(window->Width(), 386);
  EXPECT_EQ(window->Height(), 256);
  // The frame and the caption are outside the areas.
  EXPECT_LT(window->PaintBoxWidth(TPaintBox::Kayrat), 386);
  EXPECT_EQ(window->ScreenWidth(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(window->ScreenHeight(), GetSystemMetrics(SM_CYSCREEN));
  window->SetWidth(1000000);
  EXPECT_LE(window->Width(), GetSystemMetrics(SM_CXVIRTUALSCREEN));

  EXPECT_EQ(window->WindowState(), TWindowState::wsNormal);
  window->SetWindowState(TWindowState::wsMaximized);
  EXPECT_TRUE(PumpUntil([this] { return window->WindowState() == TWindowState::wsMaximized; }));
  window->SetWindowState(TWindowState::wsNormal);
  EXPECT_TRUE(PumpUntil([this] { return window->WindowState() == TWindowState::wsNormal; }));
}

}  // namespace
