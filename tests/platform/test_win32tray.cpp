// The Win32 window's notification-area icon on a real display (Wine on a virtual X server, whose
// Explorer keeps a notification area): the icon in the shell's area with its picture at the
// small-icon size of each DPI, added again when Explorer starts anew, taken away with the window;
// the clicks and the popup menu; and the window's hiding, bringing to the front, activation and
// minimising.
#include "Win32Api.h"
// Win32Api.h first: the names it undefines must stay undefined for the headers below, and the
// notification area's header needs <windows.h>.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WideText.h"
#include "Win32Canvas.h"
#include "Win32FormWindow.h"
#include "Win32TrayHost.h"
#include "Win32WindowTesting.h"

namespace {

constexpr TColor kBackground = 0x3366CC;
constexpr TColor kMark = 0xFFCC00;

// What the window told its logic about closing and the menu.
class MenuEvents : public FormEvents {
 public:
  std::vector<std::string> log;
  bool allowClose = true;

  void OnCreate() override {}
  void OnShow() override {}
  void OnActivate() override {}
  bool OnCloseQuery() override { return allowClose; }
  void OnClose(TCloseAction&) override {}
  void OnDestroy() override {}
  void OnPaint(TPaintBox, Canvas&) override {}
  void OnMouseDown(TPaintBox, TMouseButton, TShiftState, int, int) override {}
  void OnKeyDown(uint16_t&, TShiftState) override {}
  void OnTimer() override {}
  void OnMenuPopup() override { log.push_back("menupopup"); }
  void OnMenuClick(const std::string& item) override { log.push_back("menuclick " + item); }
};

// The icon's clicks, each with whether the window counted as active while it was handled.
class ClickEvents : public TrayEvents {
 public:
  const FormHost* window = nullptr;
  std::vector<bool> activeAtClick;

  void OnTrayClick() override { activeAtClick.push_back(window->IsActive()); }
};

// True when the shell holds the icon of that message window (a change of nothing succeeds only
// then).
bool ShellHolds(HWND iconWindow) {
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = iconWindow;
  data.uID = Win32TrayHost::kIconId;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// What the shell forgets when Explorer ends.
void ShellForgets(HWND iconWindow) {
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = iconWindow;
  data.uID = Win32TrayHost::kIconId;
  Shell_NotifyIconW(NIM_DELETE, &data);
}

// An icon's colour picture and its mask, read back through its parts, as 0xRRGGBB.
struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> color;
  std::vector<uint32_t> mask;
  TColor At(int x, int y) const { return color[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF; }
  bool MaskHidesNothing() const {
    for (uint32_t m : mask)
      if ((m & 0xFFFFFF) != 0) return false;
    return !mask.empty();
  }
};

std::vector<uint32_t> ReadBitmap(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width * height));
  HDC screen = GetDC(nullptr);
  const int rows =
      GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return rows == height ? pixels : std::vector<uint32_t>();
}

IconPicture ReadIcon(HICON icon) {
  IconPicture picture;
  ICONINFO parts = {};
  if (icon == nullptr || !GetIconInfo(icon, &parts)) return picture;
  BITMAP color = {};
  if (parts.hbmColor && GetObjectW(parts.hbmColor, sizeof color, &color)) {
    picture.width = color.bmWidth;
    picture.height = color.bmHeight;
    picture.color = ReadBitmap(parts.hbmColor, color.bmWidth, color.bmHeight);
    picture.mask = ReadBitmap(parts.hbmMask, color.bmWidth, color.bmHeight);
  }
  if (parts.hbmColor) DeleteObject(parts.hbmColor);
  if (parts.hbmMask) DeleteObject(parts.hbmMask);
  return picture;
}

// How many pixels of the colour Wine's own notification area shows (the window where Wine puts the
// icons when the X desktop has no notification area); -1 without that window.
int PixelsInWinesArea(TColor colour) {
  HWND area = FindWindowW(L"__winex11_standalone_tray", nullptr);
  RECT bounds;
  if (area == nullptr || !GetWindowRect(area, &bounds)) return -1;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  HDC screen = GetDC(nullptr);
  HDC target = CreateCompatibleDC(screen);
  // The area's pixels copied from the screen into a picture whose bits can be read.
  uint32_t* pixels = nullptr;
  HBITMAP bitmap = MakePicture(screen, width, height, pixels);
  HGDIOBJ initial = SelectObject(target, bitmap);
  BitBlt(target, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
  GdiFlush();
  int count = 0;
  for (int i = 0; i < width * height; ++i)
    if ((pixels[i] & 0xFFFFFF) == colour) ++count;
  SelectObject(target, initial);
  DeleteObject(bitmap);
  DeleteDC(target);
  ReleaseDC(nullptr, screen);
  return count;
}

// The text of the balloon that the notification area shows for a notice now (Wine's area shows it
// as a tooltip window of the balloon style, which gives its text to WM_GETTEXT); empty while none
// shows. The message is sent across processes, as the area is Explorer's.
std::wstring BalloonText() {
  std::wstring text;
  EnumWindows(
      [](HWND hwnd, LPARAM found) -> BOOL {
        wchar_t className[64] = {};
        if (GetClassNameW(hwnd, className, 64) == 0 || lstrcmpiW(className, TOOLTIPS_CLASSW) != 0)
          return TRUE;
        if (!IsWindowVisible(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & TTS_BALLOON) == 0) return TRUE;
        wchar_t shown[1024] = {};
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(shown), SMTO_ABORTIFHUNG,
                                 1000, &length))
          return TRUE;
        reinterpret_cast<std::wstring*>(found)->assign(shown);
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

// A plain top-level window standing in for another program's (or the taskbar's).
HWND OtherWindow(int top) {
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 500, top, 200, 40, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  PumpPending();
  return other;
}

// Where the popup menu opened, noted while it runs, before its first item is chosen.
RECT menuBounds = {};
VOID CALLBACK NoteMenuAndChooseFirstItem(HWND hwnd, UINT message, UINT_PTR timer, DWORD time) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (menu == nullptr || !IsWindowVisible(menu)) return;
  GetWindowRect(menu, &menuBounds);
  ChooseFirstItem(hwnd, message, timer, time);
}

class Win32Tray : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { End(); }

 public:
  // Public: the cases of the tables act on the fixture.
  // A new window with its icon's clicks recorded; the icon not shown yet.
  void Start() {
    End();
    window = std::make_unique<Win32FormWindow>("Orvanti");
    ASSERT_NE(window->Handle(), nullptr) << "no window: run through run_on_display.sh";
    window->SetEvents(&events);
    window->SetLeft(60);
    window->SetTop(40);
    window->SetWidth(386);
    window->SetHeight(256);
    window->DefineMenu({{"popPaivita", "&Päivitä", "", vkF5, ""}, {"popClose", "Sulje", "", 0, ""}});
    clicks = ClickEvents();
    clicks.window = window.get();
    window->Tray().SetEvents(&clicks);
    window->Show();
    PumpPending();
  }
  void End() {
    if (window) {
      window->Tray().SetEvents(nullptr);
      window->SetEvents(nullptr);
    }
    window.reset();
    events = MenuEvents();
    TakeQuit();
  }

  Win32TrayHost& Tray() { return window->Tray(); }
  HWND IconWindow() { return window->Tray().Handle(); }
  void ShowIcon(const std::string& tip = "Orvanti 13.15–13.30: 7.3 c/kWh") { Tray().ShowIcon(painter, tip); }
  // The shell's message about the icon, as version 4 sends it.
  void SendToIcon(UINT event, int x = 0, int y = 0, UINT id = Win32TrayHost::kIconId) {
    SendMessageW(IconWindow(), Win32TrayHost::kCallbackMessage, MAKEWPARAM(x, y), MAKELPARAM(event, id));
  }
  // The window moved to a screen of that DPI (its place and size kept).
  void ChangeDpi(UINT dpi) {
    RECT bounds;
    GetWindowRect(window->Handle(), &bounds);
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&bounds));
  }

  MenuEvents events;
  ClickEvents clicks;
  std::unique_ptr<Win32FormWindow> window;
  // The sizes the icon was painted at, and whether each canvas came white and of that size.
  std::vector<int> painted;
  bool canvasesFresh = true;
  // A solid square with a mark at its bottom right (columns and rows size-4 .. size-2).
  TrayIconPainter painter = [this](Canvas& canvas, int size) {
    const auto& gdi = static_cast<const GdiCanvas&>(canvas);
    if (canvas.Width() != size || canvas.Height() != size || gdi.Pixel(0, 0) != clWhite ||
        gdi.Pixel(size - 1, size - 1) != clWhite)
      canvasesFresh = false;
    painted.push_back(size);
    canvas.SetPenColor(kBackground);
    canvas.SetBrushColor(kBackground);
    canvas.Rectangle(0, 0, size, size);
    canvas.SetPenColor(kMark);
    canvas.SetBrushColor(kMark);
    canvas.Rectangle(size - 4, size - 4, size - 1, size - 1);
  };
};

TEST_F(Win32Tray, TheIconIsInTheAreaWithItsPictureAtTheSmallIconSizeOfEachDpi) {
  ASSERT_TRUE(Tray().Available()) << "Wine's Explorer has a notification area (Shell_TrayWnd)";
  EXPECT_FALSE(Tray().IconShown());
  EXPECT_EQ(Tray().Icon(), nullptr);
  ShowIcon();
  EXPECT_TRUE(Tray().IconShown());
  EXPECT_TRUE(Tray().InArea());
  EXPECT_TRUE(ShellHolds(IconWindow()));

  struct Case {
    UINT dpi;
    int size;
  };
  // This test program is not aware of the screen's resolution, so its window starts at 96.
  const Case cases[] = {{96, 16}, {120, 20}, {144, 24}, {192, 32}, {96, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi");
    EXPECT_EQ(SmallIconSizeForDpi(c.dpi), c.size);
    const HICON before = Tray().Icon();
    ChangeDpi(c.dpi);
    EXPECT_EQ(Tray().IconSize(), c.size);
    EXPECT_EQ(painted.back(), c.size);
    const IconPicture picture = ReadIcon(Tray().Icon());
    ASSERT_EQ(picture.width, c.size);
    ASSERT_EQ(picture.height, c.size);
    EXPECT_EQ(picture.At(0, 0), kBackground);
    EXPECT_EQ(picture.At(c.size / 2, c.size / 3), kBackground);
    EXPECT_EQ(picture.At(c.size - 4, c.size - 4), kMark);
    EXPECT_EQ(picture.At(c.size - 2, c.size - 2), kMark);
    EXPECT_EQ(picture.At(c.size - 1, c.size - 1), kBackground);
    EXPECT_TRUE(picture.MaskHidesNothing());
    EXPECT_TRUE(ShellHolds(IconWindow()));
    // A new picture replaces the old one, which is destroyed.
    if (Tray().Icon() != before) {
      ICONINFO parts = {};
      EXPECT_FALSE(GetIconInfo(before, &parts));
    }
  }
  EXPECT_TRUE(canvasesFresh);
  // Painted once at the start and once for each change of size.
  EXPECT_EQ(painted, (std::vector<int>{16, 20, 24, 32, 16}));

  // An update paints again at the size of now and keeps the one icon.
  ShowIcon("Orvanti 13.30–13.45: 8.1 c/kWh");
  EXPECT_EQ(painted.back(), 16);
  EXPECT_TRUE(ShellHolds(IconWindow()));
}

TEST_F(Win32Tray, TheShellShowsThePictureAndEachNewOne) {
  // Away from Wine's own area at the top left of the screen.
  window->SetTop(300);
  ShowIcon();
  // The 16-pixel square with its 3 x 3 mark.
  EXPECT_TRUE(PumpUntil([] { return PixelsInWinesArea(kBackground) == 16 * 16 - 9; }))
      << PixelsInWinesArea(kBackground) << " pixels of the picture's colour";
  EXPECT_EQ(PixelsInWinesArea(kMark), 9);

  Tray().ShowIcon(
      [](Canvas& canvas, int size) {
        canvas.SetPenColor(clRed);
        canvas.SetBrushColor(clRed);
        canvas.Rectangle(0, 0, size, size);
      },
      "Orvanti 13.30–13.45: 18 c/kWh");
  EXPECT_TRUE(
      PumpUntil([] { return PixelsInWinesArea(clRed) == 16 * 16 && PixelsInWinesArea(kBackground) == 0; }));

  Tray().RemoveIcon();
  EXPECT_TRUE(PumpUntil([] { return PixelsInWinesArea(clRed) == 0; }));
}

TEST_F(Win32Tray, TipsAndNoticesAreCutToTheirFieldsWithoutSplittingACharacter) {
  EXPECT_EQ(Tray().MaxTipLength(), 127u);
  const std::wstring pair = L"\U0001F50C";  // two UTF-16 units
  struct Case {
    const char* what;
    std::wstring text;
    std::size_t max;
    std::size_t length;
  };
  const Case cases[] = {
      {"short", L"ka 7.2", 127, 6},
      {"exactly the field", std::wstring(127, L'a'), 127, 127},
      {"longer", std::wstring(200, L'a'), 127, 127},
      {"a pair across the cut", std::wstring(126, L'a') + pair + L"b", 127, 126},
      {"a pair right before the cut", std::wstring(125, L'a') + pair + L"b", 127, 127},
      {"nothing", L"abc", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring cut = TruncateUtf16(c.text, c.max);
    EXPECT_EQ(cut, c.text.substr(0, c.length));
  }

  // Texts longer than the fields reach the shell cut.
  std::string longTip;
  while (longTip.size() < 400) longTip += "Halvin 3 h: 02.00–05.00 huomenna · ";
  ShowIcon(longTip);
  EXPECT_TRUE(ShellHolds(IconWindow()));
  Tray().Notify(longTip, longTip + longTip);
  EXPECT_TRUE(ShellHolds(IconWindow()));
}

// A notice reaches the shell as the icon's balloon (NIF_INFO): the area shows a balloon with the
// notice's text, a longer text cut to the field (255 UTF-16 units), each new notice in place of the
// one before.
TEST_F(Win32Tray, ANoticeShowsAsTheIconsBalloon) {
  // Away from Wine's own area at the top left of the screen.
  window->SetTop(300);
  ShowIcon();
  ASSERT_TRUE(Tray().InArea());
  EXPECT_EQ(BalloonText(), L"");
  struct Case {
    const char* what;
    std::string text;
    std::wstring shown;
  };
  const Case cases[] = {
      {"a notice", "Huomisen hinnat: ka 7.9 c/kWh", L"Huomisen hinnat: ka 7.9 c/kWh"},
      {"the next notice, longer than the field", "Halvin 3 h alkaa nyt " + std::string(300, 'x'),
       L"Halvin 3 h alkaa nyt " + std::wstring(255 - 21, L'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tray().Notify("Orvanti", c.text);
    // Wine's area shows a balloon about two seconds after the notice.
    EXPECT_TRUE(PumpUntil([&c] { return BalloonText() == c.shown; }))
        << "the balloon shows \"" << WideToUtf8(BalloonText()) << "\"";
  }
  // The balloon goes with the icon.
  Tray().RemoveIcon();
  EXPECT_TRUE(PumpUntil([] { return BalloonText().empty(); }));
}

TEST_F(Win32Tray, TheIconIsAddedAgainWhenExplorerStartsAnew) {
  ShowIcon();
  ASSERT_TRUE(ShellHolds(IconWindow()));
  // Explorer ended: its area has lost every icon. Its new start tells every top-level window.
  ShellForgets(IconWindow());
  ASSERT_FALSE(ShellHolds(IconWindow()));
  const int paintsBefore = static_cast<int>(painted.size());
  PostMessageW(IconWindow(), Win32TrayHost::TaskbarCreatedMessage(), 0, 0);
  EXPECT_TRUE(PumpUntil([this] { return ShellHolds(IconWindow()); }));
  EXPECT_TRUE(Tray().InArea());
  EXPECT_EQ(static_cast<int>(painted.size()), paintsBefore + 1);

  // The message also comes when nothing was lost: the one icon stays.
  PostMessageW(IconWindow(), Win32TrayHost::TaskbarCreatedMessage(), 0, 0);
  PumpPending();
  EXPECT_TRUE(ShellHolds(IconWindow()));
  EXPECT_TRUE(Tray().InArea());

  // An icon the logic took away stays away.
  Tray().RemoveIcon();
  EXPECT_FALSE(ShellHolds(IconWindow()));
  PostMessageW(IconWindow(), Win32TrayHost::TaskbarCreatedMessage(), 0, 0);
  PumpPending();
  EXPECT_FALSE(ShellHolds(IconWindow()));
  EXPECT_FALSE(Tray().IconShown());
}

TEST_F(Win32Tray, TheIconGoesWithTheWindowAndAtTheSessionsEnd) {
  struct Case {
    const char* what;
    std::function<void(Win32Tray&)> act;
    bool stays;
  };
  // One after the other on one window, which stays; the icon is shown again before each.
  const Case windowStays[] = {
      {"a close refused",
       [](Win32Tray& t) {
         t.events.allowClose = false;
         t.window->Close();
         t.events.allowClose = true;
       },
       true},
      {"a session end called off",
       [](Win32Tray& t) { SendMessageW(t.IconWindow(), WM_ENDSESSION, FALSE, 0); }, true},
      {"the session ends although the window did not close",
       [](Win32Tray& t) { SendMessageW(t.IconWindow(), WM_ENDSESSION, TRUE, 0); }, false},
      {"taken away by the logic", [](Win32Tray& t) { t.Tray().RemoveIcon(); }, false},
  };
  for (const Case& c : windowStays) {
    SCOPED_TRACE(c.what);
    ShowIcon();
    ASSERT_TRUE(ShellHolds(IconWindow()));
    c.act(*this);
    EXPECT_EQ(ShellHolds(IconWindow()), c.stays);
    EXPECT_FALSE(window->ClosedForGood());
  }

  // Each on a window of its own, which goes: the icon never comes back.
  const Case windowGoes[] = {
      {"the window closed from outside",
       [](Win32Tray& t) {
         PostMessageW(t.window->Handle(), WM_CLOSE, 0, 0);
         PumpPending();
       },
       false},
      {"the session ends",
       [](Win32Tray& t) {
         EXPECT_EQ(SendMessageW(t.window->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
         SendMessageW(t.window->Handle(), WM_ENDSESSION, TRUE, 0);
         SendMessageW(t.IconWindow(), WM_ENDSESSION, TRUE, 0);
       },
       false},
  };
  for (const Case& c : windowGoes) {
    SCOPED_TRACE(c.what);
    Start();
    ShowIcon();
    ASSERT_TRUE(ShellHolds(IconWindow()));
    c.act(*this);
    EXPECT_TRUE(window->ClosedForGood());
    EXPECT_FALSE(ShellHolds(IconWindow()));
    ShowIcon();
    EXPECT_FALSE(ShellHolds(IconWindow()));
    EXPECT_FALSE(Tray().IconShown());
  }

  // The window's end takes the icon along.
  Start();
  ShowIcon();
  const HWND iconWindow = IconWindow();
  ASSERT_TRUE(ShellHolds(iconWindow));
  End();
  EXPECT_FALSE(ShellHolds(iconWindow));
}

TEST_F(Win32Tray, EachClickReachesTheLogicOnce) {
  struct Case {
    const char* what;
    std::vector<UINT> events;
    std::size_t clicks;
  };
  // With version 4 a click of the mouse is a press, a release and a choice (in either order);
  // each case starts with its own press, or with none.
  const Case cases[] = {
      {"a click as version 4 tells it", {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}, 1},
      {"the choice before the release", {WM_LBUTTONDOWN, NIN_SELECT, WM_LBUTTONUP}, 1},
      {"the keyboard's choice", {NIN_KEYSELECT}, 1},
      {"two clicks of a shell without version 4",
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP},
       2},
      {"a double click",
       {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDBLCLK, WM_LBUTTONUP, NIN_SELECT},
       2},
      {"a mouse click, then the keyboard's", {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, NIN_KEYSELECT}, 2},
      {"moves and the right button's press", {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP}, 0},
  };
  ShowIcon();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.activeAtClick.clear();
    for (UINT event : c.events) SendToIcon(event, 300, 200);
    EXPECT_EQ(clicks.activeAtClick.size(), c.clicks);
  }
  EXPECT_TRUE(events.log.empty());

  // Another icon's message, and any message while no icon is shown, are nobody's click.
  clicks.activeAtClick.clear();
  SendToIcon(NIN_SELECT, 0, 0, Win32TrayHost::kIconId + 1);
  Tray().RemoveIcon();
  SendToIcon(NIN_KEYSELECT);
  SendToIcon(WM_CONTEXTMENU, 300, 200);
  PumpPending();
  EXPECT_TRUE(clicks.activeAtClick.empty());
  EXPECT_TRUE(events.log.empty());
}

TEST_F(Win32Tray, RightClickOpensTheWindowsMenuAtThePointShownOrHidden) {
  ShowIcon();
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    events.log.clear();
    if (hidden) window->Hide();
    SendToIcon(WM_CONTEXTMENU, 300, 200);
    // The popup event runs at once, the window is in front for the menu, which opens after the
    // message has been handled.
    EXPECT_EQ(events.log, std::vector<std::string>{"menupopup"});
    EXPECT_EQ(GetForegroundWindow(), window->Handle());
    menuBounds = {};
    const UINT_PTR chooser = SetTimer(nullptr, 0, 100, NoteMenuAndChooseFirstItem);
    const bool chosen = PumpUntil([this] { return events.log.size() >= 2; });
    KillTimer(nullptr, chooser);
    if (!chosen) EndMenu();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(events.log, (std::vector<std::string>{"menupopup", "menuclick popPaivita"}));
    EXPECT_EQ(menuBounds.left, 300);
    EXPECT_EQ(menuBounds.top, 200);
    EXPECT_TRUE(clicks.activeAtClick.empty());
  }
}

TEST_F(Win32Tray, TheClickSeesTheActivationItTookAway) {
  ShowIcon();
  window->BringToFront();
  PumpPending();
  ASSERT_EQ(GetForegroundWindow(), window->Handle());
  EXPECT_TRUE(window->IsActive());
  SendToIcon(NIN_SELECT);
  EXPECT_EQ(clicks.activeAtClick, std::vector<bool>{true});

  // The press on the taskbar activates it; the release is the click.
  const HWND taskbar = OtherWindow(700);
  SetForegroundWindow(taskbar);
  PumpPending();
  ASSERT_EQ(GetForegroundWindow(), taskbar);
  EXPECT_FALSE(window->IsActive());
  SendToIcon(WM_LBUTTONUP);
  SendToIcon(NIN_SELECT);
  EXPECT_EQ(clicks.activeAtClick, (std::vector<bool>{true, true}));
  EXPECT_FALSE(window->IsActive());

  // Another program came to the front since: the click did not take the window's activation.
  const HWND other = OtherWindow(600);
  SetForegroundWindow(other);
  PumpPending();
  SendToIcon(NIN_KEYSELECT);
  EXPECT_EQ(clicks.activeAtClick, (std::vector<bool>{true, true, false}));

  // A hidden window is never the active one.
  window->BringToFront();
  PumpPending();
  window->Hide();
  SendToIcon(NIN_KEYSELECT);
  EXPECT_EQ(clicks.activeAtClick, (std::vector<bool>{true, true, false, false}));
  DestroyWindow(other);
  DestroyWindow(taskbar);
}

TEST_F(Win32Tray, HidingBringingToTheFrontAndMinimising) {
  const HWND hwnd = window->Handle();
  window->Hide();
  EXPECT_FALSE(window->Showing());
  EXPECT_FALSE(IsWindowVisible(hwnd));
  window->BringToFront();
  ASSERT_TRUE(PumpUntil([&] { return window->Showing() && GetForegroundWindow() == hwnd; }));
  EXPECT_TRUE(window->IsActive());

  // The platform's own minimising keeps the window on the taskbar.
  window->SetWindowState(TWindowState::wsMinimized);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(hwnd) != FALSE; }));
  EXPECT_TRUE(window->Showing());
  EXPECT_FALSE(window->IsActive());
  window->BringToFront();
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(hwnd) && window->Showing(); }));
  EXPECT_EQ(window->WindowState(), TWindowState::wsNormal);

  // While the icon stands for the window, minimising hides it; bringing it to the front restores.
  window->SetMinimizeHides(true);
  window->SetWindowState(TWindowState::wsMinimized);
  ASSERT_TRUE(PumpUntil([&] { return !window->Showing(); }));
  EXPECT_EQ(window->WindowState(), TWindowState::wsMinimized);
  window->BringToFront();
  ASSERT_TRUE(
      PumpUntil([&] { return window->Showing() && !IsIconic(hwnd) && GetForegroundWindow() == hwnd; }));
  EXPECT_EQ(window->WindowState(), TWindowState::wsNormal);

  // Show brings a window hidden by minimising back restored, too.
  ShowWindow(hwnd, SW_MINIMIZE);
  ASSERT_TRUE(PumpUntil([&] { return !window->Showing(); }));
  window->Show();
  ASSERT_TRUE(PumpUntil([&] { return window->Showing() && !IsIconic(hwnd); }));

  // Without the icon a window hidden by minimising comes back to the taskbar, still minimised.
  ShowWindow(hwnd, SW_MINIMIZE);
  ASSERT_TRUE(PumpUntil([&] { return !window->Showing(); }));
  window->SetMinimizeHides(false);
  ASSERT_TRUE(PumpUntil([&] { return window->Showing(); }));
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_EQ(window->WindowState(), TWindowState::wsMinimized);
  // And minimising is the platform's own again.
  window->BringToFront();
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(hwnd); }));
  ShowWindow(hwnd, SW_MINIMIZE);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(hwnd) != FALSE; }));
  PumpPending();
  EXPECT_TRUE(window->Showing());
}

}  // namespace
