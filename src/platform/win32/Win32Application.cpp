// The program's entry into the Win32 window: the message loop, the message box, the message pump
// while a command runs, and the shutdown query.
#include <algorithm>

#include "FormApplication.h"
#include "WideText.h"
#include "Win32Api.h"
#include "Win32FormWindow.h"
#include "Win32WindowDoor.h"

bool DisplayAvailable() {
  // A Windows session always has its desktop.
  return true;
}

int RunForm(int, char**, const std::string& applicationName, const std::string& doorAddress,
            const FormFactory& createForm) {
  // The tooltip class lives in the common controls.
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  Win32FormWindow window(applicationName);
  std::unique_ptr<FormEvents> form = createForm(window);
  window.SetEvents(form.get());
  // At the end of the session the process may end before the loop returns: the logic's end (which
  // saves the placement) runs then.
  bool destroyed = false;
  window.SetSessionEnd([&form, &destroyed] {
    form->OnDestroy();
    destroyed = true;
  });
  StartForm(*form, window);
  // A later start of the same settings file brings this window to the front instead.
  OpenWindowDoor(window.Handle(), doorAddress);

  int status = 0;
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      status = static_cast<int>(message.wParam);
      break;
    }
    if (got == -1) {
      status = 1;
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CloseWindowDoor(window.Handle(), doorAddress);
  if (!destroyed) form->OnDestroy();
  window.SetSessionEnd(nullptr);
  window.SetEvents(nullptr);
  return status;
}

int PlatformMessageBox(const std::string& caption, const std::string& message, int flags) {
  Win32FormWindow* window = Win32FormWindow::Main();
  HWND owner = window != nullptr && !window->ClosedForGood() ? window->Handle() : nullptr;
  const std::wstring text = Utf8ToWide(message);
  const std::wstring title = Utf8ToWide(caption);
  MSGBOXPARAMSW box = {};
  box.cbSize = sizeof box;
  box.hwndOwner = owner;
  box.lpszText = text.c_str();
  box.lpszCaption = title.c_str();
  box.dwStyle = static_cast<DWORD>(flags) | MB_APPLMODAL;
  // A box without an icon of its own (the About box) shows the program's.
  if ((flags & kMbIconMask) == 0 &&
      FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId), RT_GROUP_ICON) != nullptr) {
    box.dwStyle |= MB_USERICON;
    box.hInstance = GetModuleHandleW(nullptr);
    box.lpszIcon = MAKEINTRESOURCEW(kProgramIconId);
  }
  const int pressed = MessageBoxIndirectW(&box);
  // A box with OK alone has nothing but OK to report, also when it was closed by its close button
  // (Wine reports Cancel then).
  if ((flags & kMbButtonsMask) == kMbOk && pressed == IDCANCEL) return kIdOk;
  return pressed;
}

void PumpMessages(int maxWaitMs) {
  // Sleeps until a message arrives or the time is up; input already waiting counts as arrived.
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max(0, maxWaitMs)), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The message loop of RunForm must still see it.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool ApplicationClosing() {
  const Win32FormWindow* window = Win32FormWindow::Main();
  return window != nullptr && window->ClosedForGood();
}
