// What the operating system gives the program, behind one interface: the user's folders, file
// names and times, the environment and the program's own arguments, starting programs, locks
// between processes and the address of the window's door. CMake builds one implementation,
// OsEnv_posix.cpp or OsEnv_win.cpp; what both share is in OsEnv.cpp. No toolkit type here, and
// nothing above this header tests for a platform.
//
// Text: the program keeps file names, command lines and environment values as 8-bit text: UTF-8 on
// Windows (text that is no valid UTF-8, as from an older settings file, is read in the ANSI code
// page), the bytes as they are elsewhere. The functions below turn such text into what the system
// takes and back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlatformServices.h"

// ---- Folders ----

// The XDG base directory rule, for any of its folders: the folder value names when it is an
// absolute path (a relative or empty value is ignored, as the rule says); else underHome inside
// home when both are given and home is not empty; else none. name is appended as "/name" (nothing
// when name is empty). Trailing slashes of the folder are dropped, so no slash is doubled. Empty
// when there is no folder. Pure: reads nothing but its arguments.
std::string XdgFolder(const char* value, const std::string& home, const char* underHome,
                      const std::string& name);

// The folder of the program's settings file, made of nothing but the environment (it may not
// exist yet). POSIX: $XDG_CONFIG_HOME/orvanti, by default $HOME/.config/orvanti. Empty where the
// settings file lives beside the executable: always on Windows, and on POSIX without a home.
std::string ConfigFolder();

// The user's folder for the program's data files: $XDG_DATA_HOME/orvanti, by default
// $HOME/.local/share/orvanti, on POSIX; %LOCALAPPDATA%\Orvanti on Windows. It may not exist yet.
// Empty when the environment names none; whyNone then says which variables are missing.
std::filesystem::path DataFolder(std::string& whyNone);

// POSIX: the folder of the locks and doors, one only this user can enter: $XDG_RUNTIME_DIR; else
// orvanti-<uid> in the shared temporary folder ($TMPDIR, else /tmp), made private; else orvanti in
// the user's cache folder ($XDG_CACHE_HOME, by default ~/.cache), made private. A folder that is
// there but not private (a link, a file, another user's, open to others) is never used: whatever
// anyone can put there could take or break the locks. Passing one over is told once on the error
// output. Empty when no folder is safe. Windows: always empty (its locks and doors are named
// objects of the session, not files).
std::string RuntimeFolder();

// ---- File names and times ----

// The directory separator of the platform: backslash on Windows, slash elsewhere.
extern const char kPathSeparator;
// True where the system takes two names that differ only in case for the same file (Windows).
extern const bool kFileNamesIgnoreCase;

// The system's path of a file name. Never throws.
std::filesystem::path SystemPath(const std::string& fileName);
// The file name of a system path, as text of the program (the inverse of SystemPath).
std::string FileNameOf(const std::filesystem::path& path);
// std::fopen of a system path; on Windows the wide call, so every character of the name counts.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
// The time a file was last written, in seconds since 1970 UTC; false when it cannot be told.
bool FileWriteSeconds(const std::filesystem::path& path, std::time_t& seconds);

// ---- Environment and the program itself ----

// The value of an environment variable, empty when unset (names compared without regard to case
// on Windows).
std::string GetEnvironment(const std::string& name);

// The full path of the running executable as the system reports it (backslashes on Windows), or
// empty when it cannot be known.
std::string ExecutablePath();

// The command-line parameters after the program's name, as text of the program (on Windows read
// from the wide command line, so characters beyond the ANSI code page survive).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// For a run without a window from a console: on Windows a GUI program's standard output and error
// are connected to the console of the program that started it, each only when it was not
// redirected, and what the program writes there as UTF-8 is shown right whatever the console's
// code page (850, 437, ...). Elsewhere nothing to do.
void UseParentConsole();

// The system clock: milliseconds since 1970 UTC (never the machine's time zone).
std::int64_t NowUtcMilliseconds();

// ---- Starting programs ----

// One command-line argument that keeps blanks, quotes and shell characters literally: in single
// quotes by the POSIX rules, in double quotes on Windows.
std::string QuoteArgument(const std::string& text);

// POSIX: the parameters of a command line as an argument vector, by the shell's quote rules
// (single quotes keep everything, double quotes keep all but backslash escapes of \ " $ `,
// a backslash outside quotes keeps the next character). No expansion of any kind.
std::vector<std::string> SplitArguments(const std::string& parameters);

// Opens program (an executable, a document or a web address) with parameters and returns at
// once. showMode: 0 minimised, 1 normal, 2 maximised (a hint; ignored where the desktop has none).
// Failures are not reported. POSIX: documents and addresses open with the desktop's default
// handler (xdg-open), programs start from an argument vector (SplitArguments), never through a
// shell reading the whole line. Windows: the shell's "open" action.
void ShellOpen(const std::string& program, const std::string& parameters, int showMode);

// How a started program ended.
struct TProcessResult {
  // False when the program could not be started.
  bool Started = false;
  // The exit status; a program ended by a signal counts 128 + the signal's number, as shells do.
  // -1 when it is not known (the wait was given up at shutdown).
  int ExitStatus = -1;
  // The last non-empty line the program wrote on its error output, without its line end (for a
  // curl download, say "curl: (6) Could not resolve host: yle.fi"); empty when none.
  std::string LastErrorLine;

  bool Succeeded() const { return Started && ExitStatus == 0; }
};

// Starts program with parameters and returns when its process has ended, running the services'
// message pump meanwhile when they have one (without a busy loop) and giving up the wait once they
// say the application is closing (the program goes on running). Shows nothing: a program that
// cannot be started comes back with Started false. The program's error output still reaches this
// program's own error output (the terminal; on Windows once the program has ended); its last line
// is kept in the result as well. On Windows the program never takes the keyboard focus: a console
// program runs without a console window, a window program is shown minimised and not activated;
// what is no executable goes to the shell.
TProcessResult StartAndWait(PlatformServices& services, const std::string& program,
                            const std::string& parameters);

// Tries ready() every few milliseconds until it holds or maxWaitMs have passed, running the
// services' message pump meanwhile when they have one, and giving up once they say the application
// is closing. True when ready() held.
bool WaitUntil(PlatformServices& services, const std::function<bool()>& ready, int maxWaitMs);

// ---- Locks between processes and the window's door ----

// The name of the lock, or of a window's door, that belongs to key: "orvanti-" and 16 hexadecimal
// digits of a hash of key. The same key gives the same name in every process.
std::string ProcessLockName(const std::string& key);

// The key of a file for a lock: its full path with every symbolic link resolved (so a settings
// file reached through a link shares the lock of its target), without regard to case on Windows.
std::string FileLockKey(const std::string& fileName);

// The address at which the window of key answers a later start: a socket in RuntimeFolder() on
// POSIX, a window property name on Windows. Empty when no lock folder can be had.
std::string WindowDoorAddress(const std::string& key);

// A lock that two processes of this user never hold at once, named by key. The system releases it
// when the process ends in any way, so a process that died never keeps it. On POSIX it is a locked
// file named ProcessLockName(key) in RuntimeFolder(); the file is removed as the lock is let go, so
// only held locks (and those of processes that were killed, until their key is used again) have
// one. Where no lock can be made (no safe folder at all) nothing is locked: TryAcquire then
// succeeds at once, so saves and fetches go on as without the lock. On Windows a named mutex of the
// session. Not a lock between threads.
class TProcessLock {
 public:
  explicit TProcessLock(const std::string& key);
  ~TProcessLock();
  TProcessLock(const TProcessLock&) = delete;
  TProcessLock& operator=(const TProcessLock&) = delete;

  // Takes the lock if no other process holds it; true when this one holds it now.
  bool TryAcquire();
  // Takes the lock, waiting at most maxWaitMs (processing no messages) while another process holds
  // it. True when held; false when the wait was given up.
  bool Acquire(int maxWaitMs);
  // Lets the lock go; nothing when not held.
  void Release();

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  bool held_ = false;
};
