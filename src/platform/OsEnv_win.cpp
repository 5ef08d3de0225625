// The OS seam on Windows: the shell's "open" action (ShellExecuteExW), programs started and
// waited for while the window's messages flow (CreateProcessW, without a console window, the error
// output kept), the environment, the executable's own path, the console of the batch run, the
// user's data folder, file names by their wide names and locks as named mutexes. The settings file
// lives beside the program, so there is no settings folder here.
//
// Text: the program keeps file names, command lines and messages as UTF-8, whatever the ANSI code
// page; text that is no valid UTF-8 (an older settings file written in the ANSI code page) is read
// in the ANSI code page. The Windows calls themselves are the wide (UTF-16) ones, the files are
// opened by their wide names, and a console is written with the wide console call.
#include <windows.h>
// The shell's calls; after <windows.h>, which they build on.
#include <objbase.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "LastLine.h"
#include "OsEnv.h"
#include "WideText.h"

namespace {

// The longest the wait blocks without new messages before the shutdown query is asked again. The
// end of the process and every new message end a block at once.
constexpr DWORD kMaxBlockMs = 250;

// File names, command lines and messages as the wide calls take them.
std::wstring Widen(const std::string& text) {
  return Utf8ToWide(text, TInvalidUtf8::AnsiCodePage);
}

// How much of text ends on a whole UTF-8 character: a character cut between two writes is kept
// back until its rest arrives.
std::size_t WholeCharacters(const std::string& text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const unsigned char c = static_cast<unsigned char>(text[size - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return needed > back ? size - back : size;
  }
  return size;
}

// A stream buffer that writes to a console with WriteConsoleW, so the console shows the program's
// UTF-8 right whatever its code page; the bytes of a redirected stream stay as they are.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    if (pending_.size() >= 4096) Write();
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    if (pending_.size() >= 4096) Write();
    return count;
  }
  int sync() override {
    Write();
    return 0;
  }

 private:
  void Write() {
    const std::size_t whole = WholeCharacters(pending_);
    const std::wstring wide = Widen(pending_.substr(0, whole));
    pending_.erase(0, whole);
    DWORD written = 0;
    if (!wide.empty())
      WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  }

  HANDLE console_;
  std::string pending_;
};

// Points stream at the console behind handle when there is one. The buffer is never freed: the
// standard streams are flushed at the very end of the process, after every static object is gone.
void WriteToConsoleWide(std::ostream& stream, DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return;
  stream.flush();
  stream.rdbuf(new ConsoleBuffer(handle));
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

// The error output of a started program: a temporary file that the program and its own children
// write through an inherited handle, read back once the program has ended. A file rather than a
// pipe, so nothing has to read while the program runs, and a child left running by the program
// (which keeps the handle) cannot hold the wait. The system deletes the file with its last handle.
class ErrorCapture {
 public:
  ErrorCapture() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"orv", 0, name) == 0) return;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    handle_ = CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
      handle_ = nullptr;
      DeleteFileW(name);
    }
  }
  ~ErrorCapture() {
    if (handle_) CloseHandle(handle_);
  }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  // The handle for the program's standard error; nullptr when no file could be made.
  HANDLE Handle() const { return handle_; }

  // Copies what the program wrote to this program's own error output (when it has one) and returns
  // its last non-empty line.
  std::string Drain() const {
    if (!handle_) return std::string();
    const HANDLE ownError = GetStdHandle(STD_ERROR_HANDLE);
    TLastLine line;
    char buffer[4096];
    // The file position is shared with the program's handles: every read names its offset.
    unsigned long long offset = 0;
    for (;;) {
      OVERLAPPED at = {};
      at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
      at.OffsetHigh = static_cast<DWORD>(offset >> 32);
      DWORD got = 0;
      if (!ReadFile(handle_, buffer, sizeof buffer, &got, &at) || got == 0) break;
      offset += got;
      DWORD written = 0;
      if (ownError != nullptr && ownError != INVALID_HANDLE_VALUE)
        WriteFile(ownError, buffer, got, &written, nullptr);
      line.Take(buffer, got);
    }
    return line.Line();
  }

 private:
  HANDLE handle_ = nullptr;
};

// An inheritable handle to the null device, for the standard handles the program gets none of ours.
HANDLE NullDevice() {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  const HANDLE handle = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, OPEN_EXISTING, 0, nullptr);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// An inheritable copy of one of this program's standard handles, or nullptr when it has none.
HANDLE InheritableStdHandle(DWORD which) {
  const HANDLE own = GetStdHandle(which);
  if (own == nullptr || own == INVALID_HANDLE_VALUE) return nullptr;
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

// Starts an executable file directly, the way the command prompt would: found on the search path,
// with no console window (a console program runs without one, a window program starts minimised
// and without the focus), its standard error into errorOutput. The process handle, or nullptr when
// program names no executable that could be started (a document, an address, nothing at all).
HANDLE StartProgram(const std::wstring& program, const std::wstring& parameters, HANDLE errorOutput) {
  // The name as the search finds it (an .exe may be left out); a quote in it never names a file.
  if (program.find(L'"') != std::wstring::npos) return nullptr;
  const DWORD size = SearchPathW(nullptr, program.c_str(), L".exe", 0, nullptr, nullptr);
  if (size == 0) return nullptr;
  std::wstring path(size, L'\0');
  const DWORD got = SearchPathW(nullptr, program.c_str(), L".exe", size, path.data(), nullptr);
  if (got == 0 || got >= size) return nullptr;
  path.resize(got);

  // The program word is the first argument as typed, quoted when it holds a blank.
  std::wstring line = program.find_first_of(L" \t") == std::wstring::npos ? program : L"\"" + program + L"\"";
  if (!parameters.empty()) line += L" " + parameters;

  const HANDLE null = NullDevice();
  const HANDLE output = InheritableStdHandle(STD_OUTPUT_HANDLE);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_SHOWMINNOACTIVE;
  startup.hStdInput = null;
  startup.hStdOutput = output != nullptr ? output : null;
  startup.hStdError = errorOutput != nullptr ? errorOutput : null;
  PROCESS_INFORMATION process = {};
  const BOOL started =
      CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, TRUE,
                     CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &process);
  if (null) CloseHandle(null);
  if (output) CloseHandle(output);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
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

const char kPathSeparator = '\\';
const bool kFileNamesIgnoreCase = true;

std::string ConfigFolder() {
  return std::string();
}

std::filesystem::path DataFolder(std::string& whyNone) {
  // The folder by its wide name: a user folder may hold any character.
  const wchar_t* localAppData = _wgetenv(L"LOCALAPPDATA");
  if (localAppData == nullptr || localAppData[0] == L'\0') {
    whyNone = "LOCALAPPDATA is not set";
    return std::filesystem::path();
  }
  whyNone.clear();
  return std::filesystem::path(localAppData) / L"Orvanti";
}

std::string RuntimeFolder() {
  return std::string();
}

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
      return WideToUtf8(value);
    }
    size = got;
  }
  return std::string();
}

TProcessResult StartAndWait(PlatformServices& services, const std::string& program,
                            const std::string& parameters) {
  TProcessResult result;
  const std::wstring file = Widen(program);
  const std::wstring params = Widen(parameters);
  const ErrorCapture errorOutput;
  HANDLE process = program.empty() ? nullptr : StartProgram(file, params, errorOutput.Handle());
  bool viaShell = false;
  if (process == nullptr && !program.empty()) {
    // What is no executable (a document, an address, a name only the shell's registry knows) goes
    // to the shell, shown minimised without taking the focus.
    const ComScope com;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // The process handle is wanted; the shell's own error box is not, the runner shows its message.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = GetActiveWindow();
    info.lpFile = file.c_str();
    info.lpParameters = params.empty() ? nullptr : params.c_str();
    info.nShow = SW_SHOWMINNOACTIVE;
    if (ShellExecuteExW(&info)) {
      viaShell = true;
      // A document handed to a program that was already running: nothing to wait for; the shell
      // did what was asked.
      if (info.hProcess == nullptr) {
        result.Started = true;
        result.ExitStatus = 0;
        return result;
      }
      process = info.hProcess;
    }
  }
  if (process == nullptr) return result;
  result.Started = true;

  bool ended = true;
  if (services.HasMessagePump()) {
    ended = WaitPumping(process, services);
  } else {
    // No window to keep alive (the batch run): a plain wait.
    WaitForSingleObject(process, INFINITE);
  }
  DWORD code = 0;
  if (ended && GetExitCodeProcess(process, &code)) result.ExitStatus = static_cast<int>(code);
  CloseHandle(process);
  // A program the shell started has its error output elsewhere.
  if (ended && !viaShell) result.LastErrorLine = errorOutput.Drain();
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
      return WideToUtf8(path);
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
  if ((outputMissing || errorMissing) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (outputMissing) std::freopen("CONOUT$", "w", stdout);
    if (errorMissing) std::freopen("CONOUT$", "w", stderr);
  }
  WriteToConsoleWide(std::cout, STD_OUTPUT_HANDLE);
  WriteToConsoleWide(std::cerr, STD_ERROR_HANDLE);
}

std::filesystem::path SystemPath(const std::string& fileName) {
  return std::filesystem::path(Widen(fileName));
}

std::string FileNameOf(const std::filesystem::path& path) {
  return WideToUtf8(path.wstring());
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  return _wfopen(path.c_str(), Widen(mode).c_str());
}

bool FileWriteSeconds(const std::filesystem::path& path, std::time_t& seconds) {
  struct _stat64 status {};
  if (_wstat64(path.c_str(), &status) != 0) return false;
  seconds = static_cast<std::time_t>(status.st_mtime);
  return true;
}

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
  LocalFree(wide);
  return args;
}

std::string QuoteArgument(const std::string& text) {
  // Double quotes: a file name cannot hold a double quote.
  std::string quoted = "\"" + text;
  // Backslashes before the closing quote would escape it.
  std::string::size_type trailing = 0;
  while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\') ++trailing;
  quoted.append(trailing, '\\');
  return quoted + "\"";
}

// ---- Locks between processes ----

struct TProcessLock::Handle {
  HANDLE mutex = nullptr;
};

TProcessLock::TProcessLock(const std::string& key) : handle_(std::make_unique<Handle>()) {
  // A named mutex of this session; the system destroys it with the last process that has it open.
  const std::string name = "Local\\" + ProcessLockName(key);
  const std::wstring wide(name.begin(), name.end());
  handle_->mutex = CreateMutexW(nullptr, FALSE, wide.c_str());
}

TProcessLock::~TProcessLock() {
  Release();
  if (handle_->mutex != nullptr) CloseHandle(handle_->mutex);
}

bool TProcessLock::TryAcquire() {
  if (held_ || handle_->mutex == nullptr) return true;
  // An abandoned mutex (its holder ended without letting it go) is taken over as it is.
  const DWORD wait = WaitForSingleObject(handle_->mutex, 0);
  held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  return held_;
}

void TProcessLock::Release() {
  if (!held_) return;
  ReleaseMutex(handle_->mutex);
  held_ = false;
}

std::string WindowDoorAddress(const std::string& key) {
  return ProcessLockName(key);
}
