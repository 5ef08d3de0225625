// The Win32 window on a real display (Wine on a virtual X server) through every state a user can
// bring it into: resized step by step, maximised, restored, minimised and back, hidden and brought
// back as from the notification-area icon, moved to a screen of another resolution. Each time both
// areas show what a window opened in that state shows, pixel for pixel. And Alt+F4 reaches the
// logic as a key, wherever the keyboard focus is, also after the window was hidden and brought back.
#include "Win32Api.h"
// Win32Api.h first: the names it undefines must stay undefined for the headers below.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FormApplication.h"
#include "Win32Canvas.h"
#include "Win32FormWindow.h"
#include "Win32WindowTesting.h"

namespace {

// A logic whose picture scales with the area, as the strip's and the chart's do: a box an eighth in
// from every edge, the two diagonals, a line every eighth of the width and the size as text in the
// middle. Keys and close requests are recorded.
class PictureEvents : public FormEvents {
 public:
  std::vector<std::string> log;
  int paints = 0;
  bool allowClose = false;

  void OnCreate() override {}
  void OnShow() override {}
  void OnActivate() override {}
  bool OnCloseQuery() override {
    log.push_back("closequery");
    return allowClose;
  }
  void OnClose(TCloseAction&) override {}
  void OnDestroy() override {}
  void OnPaint(TPaintBox box, Canvas& c) override {
    ++paints;
    const int w = c.Width();
    const int h = c.Height();
    c.SetPenColor(clBlack);
    c.SetBrushColor(box == TPaintBox::Palkit ? 0xDDFF00 : 0xC0E0FF);
    c.Rectangle(w / 8, h / 8, w * 7 / 8, h * 7 / 8);
    c.SetPenColor(clBlue);
    c.MoveTo(0, 0);
    c.LineTo(w, h);
    c.MoveTo(w, 0);
    c.LineTo(0, h);
    c.SetPenColor(clRed);
    for (int i = 1; i < 8; ++i) {
      c.MoveTo(i * w / 8, 0);
      c.LineTo(i * w / 8, h);
    }
    c.SetBrushColor(clWhite);
    c.SetFontColor(clBlack);
    c.SetFontHeight(-12);
    c.SetFontName("Arial");
    c.TextOut(w / 2, h / 2, std::to_string(w) + "x" + std::to_string(h));
  }
  void OnMouseDown(TPaintBox, TMouseButton, TShiftState, int, int) override {}
  void OnKeyDown(uint16_t& key, TShiftState shift) override {
    log.push_back("key " + std::to_string(key) + " " + std::to_string(shift));
  }
  void OnTimer() override {}
  void OnMenuPopup() override {}
  void OnMenuClick(const std::string&) override {}
};

// The pixels an area shows, read back from its window, row by row.
struct Shown {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

Shown ShownPixels(HWND area) {
  Shown shown;
  RECT client;
  GetClientRect(area, &client);
  shown.width = client.right;
  shown.height = client.bottom;
  if (shown.width <= 0 || shown.height <= 0) return shown;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shown.width;
  info.bmiHeader.biHeight = -shown.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(area);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, shown.width, shown.height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const uint32_t*>(bits);
  shown.pixels.assign(first, first + static_cast<size_t>(shown.width) * shown.height);
  for (uint32_t& p : shown.pixels) p &= 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(area, screen);
  return shown;
}

// How many pixels differ; every pixel when the sizes differ.
size_t Differing(const Shown& a, const Shown& b) {
  if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size()) + 1;
  size_t count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i] != b.pixels[i]) ++count;
  return count;
}

// A window of the picture logic at the given outer bounds (device pixels) and state, shown.
struct OpenWindow {
  PictureEvents events;
  std::unique_ptr<Win32FormWindow> window;

  OpenWindow(const RECT& bounds, TWindowState state) {
    window = std::make_unique<Win32FormWindow>("Orvanti");
    window->SetEvents(&events);
    SetWindowPos(window->Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    window->SetPaintBoxHeight(TPaintBox::Palkit, 45);
    window->SetWindowState(state);
    window->Show();
  }
  ~OpenWindow() {
    window->SetEvents(nullptr);
    window.reset();
    TakeQuit();
  }
  HWND Area(TPaintBox box) const { return window->PaintBox(box).Handle(); }
  // Nothing left to paint or lay out.
  bool Settled() const {
    PumpPending();
    return events.paints > 0 && !GetUpdateRect(window->Handle(), nullptr, FALSE) &&
           !GetUpdateRect(Area(TPaintBox::Palkit), nullptr, FALSE) &&
           !GetUpdateRect(Area(TPaintBox::Kayrat), nullptr, FALSE);
  }
};

RECT BoundsOf(HWND hwnd) {
  RECT bounds;
  GetWindowRect(hwnd, &bounds);
  return bounds;
}

class Win32Repaint : public ::testing::Test {
 protected:
  void SetUp() override {
    live = std::make_unique<OpenWindow>(RECT{40, 30, 40 + 386, 30 + 256}, TWindowState::wsNormal);
    ASSERT_NE(live->window->Handle(), nullptr) << "no window: run through run_on_display.sh";
    ASSERT_TRUE(PumpUntil([this] { return live->Settled(); }));
  }
  void TearDown() override { live.reset(); }

  // Both areas of the live window against a window opened at its bounds.
  void ExpectAsAFreshWindow(const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(PumpUntil([this] { return live->Settled(); }));
    const Shown liveStrip = ShownPixels(live->Area(TPaintBox::Palkit));
    const Shown liveChart = ShownPixels(live->Area(TPaintBox::Kayrat));
    // A window opened at the same outer bounds has areas of the same size, also where the live one
    // is maximised (its frame then lies beyond the screen's edges).
    OpenWindow fresh(BoundsOf(live->window->Handle()), TWindowState::wsNormal);
    ASSERT_TRUE(PumpUntil([&] { return fresh.Settled(); }));
    const Shown freshStrip = ShownPixels(fresh.Area(TPaintBox::Palkit));
    const Shown freshChart = ShownPixels(fresh.Area(TPaintBox::Kayrat));
    ASSERT_GT(freshChart.width, 0);
    ASSERT_GT(freshChart.height, 0);
    EXPECT_EQ(Differing(liveStrip, freshStrip), 0u)
        << "strip " << liveStrip.width << "x" << liveStrip.height << " against " << freshStrip.width << "x"
        << freshStrip.height;
    EXPECT_EQ(Differing(liveChart, freshChart), 0u)
        << "chart " << liveChart.width << "x" << liveChart.height << " against " << freshChart.width << "x"
        << freshChart.height;
  }

  void SetSize(int width, int height) {
    SetWindowPos(live->window->Handle(), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // As while dragging: each size is painted before the next comes.
    ASSERT_TRUE(PumpUntil([this] { return live->Settled(); }));
  }

  std::unique_ptr<OpenWindow> live;
};

TEST_F(Win32Repaint, EveryStateAUserCanReachShowsWhatAFreshWindowShows) {
  const HWND hwnd = live->window->Handle();
  // Dragged larger in three steps, each one shown before the next.
  for (const auto& [w, h] : {std::pair{470, 300}, std::pair{555, 350}, std::pair{640, 400}}) {
    SetSize(w, h);
    ExpectAsAFreshWindow(("enlarged to " + std::to_string(w) + "x" + std::to_string(h)).c_str());
  }
  // And smaller again, in one dimension at a time.
  SetSize(500, 400);
  ExpectAsAFreshWindow("narrower");
  SetSize(500, 280);
  ExpectAsAFreshWindow("lower");

  live->window->SetWindowState(TWindowState::wsMaximized);
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(hwnd) != FALSE; }));
  ExpectAsAFreshWindow("maximised");
  live->window->SetWindowState(TWindowState::wsNormal);
  ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(hwnd); }));
  ExpectAsAFreshWindow("restored");

  live->window->SetWindowState(TWindowState::wsMinimized);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(hwnd) != FALSE; }));
  live->window->SetWindowState(TWindowState::wsNormal);
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(hwnd); }));
  ExpectAsAFreshWindow("minimised and restored");

  // Hidden and brought back as a click on the notification-area icon does.
  live->window->Hide();
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(hwnd); }));
  live->window->BringToFront();
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(hwnd) != FALSE; }));
  ExpectAsAFreshWindow("hidden and brought back");

  // Moved to a screen of another resolution: the size Windows suggests there. (This program does
  // not declare itself aware of the resolution; its scale stays 1, its size changes.)
  RECT suggested = BoundsOf(hwnd);
  suggested.right = suggested.left + 600;
  suggested.bottom = suggested.top + 375;
  SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
  ExpectAsAFreshWindow("on a screen of 120 dpi");
}

// Presses keys as the keyboard does: into the input queue, to whichever window has the focus.
void Press(std::initializer_list<WORD> keys) {
  std::vector<INPUT> input;
  for (WORD key : keys) {
    INPUT down = {};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    input.push_back(down);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT up = {};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(up);
  }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

TEST_F(Win32Repaint, AltF4ReachesTheLogicAsAKeyWhereverTheFocusIs) {
  const HWND hwnd = live->window->Handle();
  std::vector<std::string>& log = live->events.log;
  // Alt, then F4 with Alt held, then the close request that meets the logic's answer.
  const std::vector<std::string> asked = {"key 18 2", "key 115 2", "closequery"};

  struct Case {
    const char* what;
    // Brings the window into the state; the focus where a user's action leaves it.
    std::function<void()> reach;
  };
  const Case cases[] = {
      {"in front", [&] { live->window->BringToFront(); }},
      {"hidden and brought back as from the icon",
       [&] {
         live->window->Hide();
         ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(hwnd); }));
         live->window->BringToFront();
       }},
      {"minimised and brought back",
       [&] {
         live->window->SetWindowState(TWindowState::wsMinimized);
         ASSERT_TRUE(PumpUntil([&] { return IsIconic(hwnd) != FALSE; }));
         live->window->BringToFront();
       }},
      {"the focus on the chart",
       [&] {
         live->window->BringToFront();
         ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == hwnd; }));
         SetFocus(live->Area(TPaintBox::Kayrat));
       }},
      {"the focus on the strip",
       [&] {
         live->window->BringToFront();
         ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == hwnd; }));
         SetFocus(live->Area(TPaintBox::Palkit));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.reach();
    ASSERT_TRUE(
        PumpUntil([&] { return IsWindowVisible(hwnd) && !IsIconic(hwnd) && GetForegroundWindow() == hwnd; }));
    PumpPending();
    log.clear();
    Press({VK_MENU, VK_F4});
    // The close request follows the key at once; the key alone would be missing the question.
    ASSERT_TRUE(PumpUntil([&] { return !log.empty() && log.back() == "closequery"; }));
    PumpPending();
    EXPECT_EQ(log, asked);
    EXPECT_FALSE(live->window->ClosedForGood());
  }
}

}  // namespace
