// The shell services on Windows: the shell's "open" and default actions (ShellExecuteExW), the
// wait for a started process while the window's messages flow, the environment, the executable's
// own path and the console of the batch run.
//
// Text: the program's 8-bit strings that name files and commands (settings, page-file names, the
// command lines) are in the ANSI code page, the one the C runtime's narrow file functions use, so
// they are converted with CP_ACP; the messages shown to the user are UTF-8 and are left to the
// message box handler. The Windows calls themselves are the wide (UTF-16) ones.
#include <windows.h>
// The shell's calls; after <windows.h>, which they build on.
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <functional>
#include <string>

#include "KvDialogs.h"
#include "KvWin.h"

namespace {

const char kStartError[] = "Virhe ohjelmankäynnistyksessä";

// The longest the wait blocks without new messages before the shutdown query is asked again. The
// end of the process and every new message end a block at once.
constexpr DWORD kMaxBlockMs = 250;

std::wstring Widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr,
                      nullptr);
  return text;
}

// The shell may hand an action to an extension that needs COM on the calling thread; each call
// initialises it for its own duration (a thread that already has COM keeps its own).
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

// The shell's show codes for the show modes 0 (minimised), 1 (normal) and 2 (maximised); any other
// value is a show code of its own.
int ShowCode(int showMode) {
  switch (showMode) {
    case 0:
      return SW_SHOWMINIMIZED;
    case 1:
      return SW_SHOW;
    case 2:
      return SW_SHOWMAXIMIZED;
    default:
      return showMode;
  }
}

// Ends when the process has ended or the application is closing, dispatching the window's
// messages meanwhile. It blocks on the process and the message queue together, so the end of the
// process is noticed at once and a new message is handled at once, without polling.
// True when the process has ended; false when the wait was given up because the application closes.
bool WaitPumping(HANDLE process, PlatformServices& services) {
  for (;;) {
    services.PumpMessages(0);
    // The handle, not the exit code, tells whether the process has ended: a program may end with
    // the code 259 (STILL_ACTIVE) itself.
    if (WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return true;
    // The program goes on running when the application closes; it is not waited for any more.
    if (services.Closing()) return false;
    MsgWaitForMultipleObjects(1, &process, FALSE, kMaxBlockMs, QS_ALLINPUT);
  }
}

}  // namespace

std::string GetEnvironment(const std::string& name) {
  const std::wstring wideName = Widen(name);
  // The size first; the value may change between the two calls, so the read is repeated until
  // it fits.
  DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  while (size > 0) {
    std::wstring value(size, L'\0');
    const DWORD got = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    if (got < size) {
      value.resize(got);
      return Narrow(value);
    }
    size = got;
  }
  return std::string();
}

TProcessResult ExecuteAndWait(PlatformServices& services, const std::string& program,
                              const std::string& parameters) {
  TProcessResult result;
  const ComScope com;
  const std::wstring file = Widen(program);
  const std::wstring params = Widen(parameters);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The process handle is wanted; the shell's own error box is not, the runner shows its message.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.hwnd = GetActiveWindow();
  info.lpFile = file.c_str();
  info.lpParameters = params.empty() ? nullptr : params.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (program.empty() || !ShellExecuteExW(&info)) {
    ShowInfo(services, "", kStartError, kMbOk);
    return result;
  }
  result.Started = true;
  // A document handed to a program that was already running: nothing to wait for; the shell did
  // what was asked.
  if (info.hProcess == nullptr) {
    result.ExitStatus = 0;
    return result;
  }

  bool ended = true;
  if (services.HasMessagePump()) {
    ended = WaitPumping(info.hProcess, services);
  } else {
    // No window to keep alive (the batch run): a plain wait.
    WaitForSingleObject(info.hProcess, INFINITE);
  }
  // The shell starts the program with its own console, so its error output is not ours to read:
  // only the exit status is known here.
  DWORD code = 0;
  if (ended && GetExitCodeProcess(info.hProcess, &code)) result.ExitStatus = static_cast<int>(code);
  CloseHandle(info.hProcess);
  return result;
}

void ShellOpen(const std::string& program, const std::string& parameters, int showMode) {
  const ComScope com;
  const std::wstring file = Widen(program);
  const std::wstring params = Widen(parameters);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // Nothing is reported, whatever happens.
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.lpParameters = params.empty() ? nullptr : params.c_str();
  info.nShow = ShowCode(showMode);
  if (!program.empty()) ShellExecuteExW(&info);
}

std::string ExecutablePath() {
  // Paths may be longer than MAX_PATH: the buffer grows until the whole name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return std::string();
    if (got < path.size()) {
      path.resize(got);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

void UseParentConsole() {
  // A GUI program started from a console gets no console of its own, and its standard handles
  // are empty unless they were redirected. The empty ones are connected to the parent's console
  // (when there is one); redirected ones stay where they point.
  auto missing = [](DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
  };
  const bool outputMissing = missing(STD_OUTPUT_HANDLE);
  const bool errorMissing = missing(STD_ERROR_HANDLE);
  if (!outputMissing && !errorMissing) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (outputMissing) std::freopen("CONOUT$", "w", stdout);
  if (errorMissing) std::freopen("CONOUT$", "w", stderr);
}
