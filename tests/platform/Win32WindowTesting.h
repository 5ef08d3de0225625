// What the tests of the Win32 window share: the message pump until a condition holds, the end of
// a closed window's message loop, and the popup menu's first item chosen while it runs.
#pragma once

#include <chrono>
#include <functional>

#include "FormApplication.h"
#include "Win32Api.h"

// Processes messages until the condition holds; false if it never does within a generous limit.
inline bool PumpUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    PumpMessages(20);
  }
  return true;
}

// The resolution the test thread works at: per monitor, as Orvanti.exe declares in its manifest,
// where Windows has it; the one it had before on destruction.
class DpiAware {
 public:
  DpiAware() {
    if (setContext_ != nullptr) before_ = setContext_(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
  ~DpiAware() {
    if (setContext_ != nullptr && before_ != nullptr) setContext_(before_);
  }
  DpiAware(const DpiAware&) = delete;
  DpiAware& operator=(const DpiAware&) = delete;

 private:
  using SetContextCall = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
  const SetContextCall setContext_ = reinterpret_cast<SetContextCall>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
  DPI_AWARENESS_CONTEXT before_ = nullptr;
};

// The screen's dots per inch (Wine's LogPixels).
inline int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Processes what is waiting now.
inline void PumpPending() {
  for (int i = 0; i < 5; ++i) PumpMessages(0);
}

// Removes a WM_QUIT that a closed window left, so that it cannot end a later test's pump.
inline bool TakeQuit() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// A timer procedure that, while the popup menu runs its own loop, chooses its first item with the
// keyboard (an open menu does not always answer the mouse under a virtual X server).
inline VOID CALLBACK ChooseFirstItem(HWND, UINT, UINT_PTR timer, DWORD) {
  if (HWND menu = FindWindowW(L"#32768", nullptr)) {
    KillTimer(nullptr, timer);
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  }
}
