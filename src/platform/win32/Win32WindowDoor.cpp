#include "Win32WindowDoor.h"

#include "../FormApplication.h"
#include "WideText.h"

namespace {

// The running window's answer to a show request.
constexpr LRESULT kShowRequestAnswer = 0x4F52;

struct Search {
  std::wstring property;
  HWND found = nullptr;
};

BOOL CALLBACK FindDoor(HWND window, LPARAM context) {
  Search& search = *reinterpret_cast<Search*>(context);
  if (GetPropW(window, search.property.c_str()) == nullptr) return TRUE;
  search.found = window;
  return FALSE;
}

// The window that answers at doorAddress, or none.
HWND FindDoorWindow(const std::string& doorAddress) {
  Search search;
  search.property = Utf8ToWide(doorAddress);
  EnumWindows(FindDoor, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

UINT ShowRequestMessage() {
  static const UINT message = RegisterWindowMessageW(L"Orvanti.ShowWindow");
  return message;
}

void OpenWindowDoor(HWND window, const std::string& doorAddress) {
  if (window == nullptr || doorAddress.empty()) return;
  SetPropW(window, Utf8ToWide(doorAddress).c_str(), reinterpret_cast<HANDLE>(1));
}

void CloseWindowDoor(HWND window, const std::string& doorAddress) {
  if (window == nullptr || doorAddress.empty()) return;
  RemovePropW(window, Utf8ToWide(doorAddress).c_str());
}

LRESULT ShowOnRequest(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  return kShowRequestAnswer;
}

bool AskWindowToShow(const std::string& doorAddress, int maxWaitMs) {
  if (doorAddress.empty() || maxWaitMs <= 0) return false;
  const HWND found = FindDoorWindow(doorAddress);
  if (found == nullptr) return false;
  // Windows lets a process take the foreground only when the one in front allows it.
  DWORD process = 0;
  GetWindowThreadProcessId(found, &process);
  AllowSetForegroundWindow(process);
  // Sent, not posted: the window of a process that is just ending may still be listed, but only a
  // live one answers. The request waits in the window's queue and is never read by a blocking
  // call there; a window that does not take it in time (stopped, hung) is not waited for longer.
  DWORD_PTR answer = 0;
  const LRESULT sent = SendMessageTimeoutW(found, ShowRequestMessage(), 0, 0, SMTO_ABORTIFHUNG,
                                           static_cast<UINT>(maxWaitMs), &answer);
  return sent != 0 && answer == static_cast<DWORD_PTR>(kShowRequestAnswer);
}

bool AskWindowToClose(const std::string& doorAddress, int maxWaitMs) {
  if (doorAddress.empty() || maxWaitMs <= 0) return false;
  const DWORD start = GetTickCount();
  const HWND window = FindDoorWindow(doorAddress);
  if (window == nullptr) return false;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // Opened before the close, so that the process cannot end unseen (and its number be reused).
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (process == nullptr) return false;
  // The title bar's close: the same allowed close as the menu's, which saves the placement. Sent
  // with a time limit, so that a stopped or hung window does not hold up the caller; programs of
  // every version close on it.
  DWORD_PTR answer = 0;
  const bool heard = SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG,
                                         static_cast<UINT>(maxWaitMs), &answer) != 0;
  const DWORD spent = GetTickCount() - start;
  const DWORD left = spent < static_cast<DWORD>(maxWaitMs) ? static_cast<DWORD>(maxWaitMs) - spent : 0;
  const bool ended = heard && WaitForSingleObject(process, left) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}
