// The shell services the system needs: open a document or web address with its default handler,
// start a program and wait for its end, read an environment variable. The portable part is in
// KvWin.cpp; one file per platform holds the rest (KvWin_posix.cpp, KvWin_win.cpp).
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlatformServices.h"

// Opens program (an executable, a document or a web address) with parameters and returns at
// once. showMode: 0 minimised, 1 normal, 2 maximised (a hint; ignored where the desktop has none).
// Failures are not reported.
void ShellOpen(const std::string& program, const std::string& parameters, int showMode);

// How a program run by ExecuteAndWait ended.
struct TProcessResult {
  // False when the program could not be started (the start error was shown).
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
// say the application is closing. When the program cannot be started, shows "Virhe
// ohjelmankäynnistyksessä" through the services and returns. The program's error output still
// reaches this program's own error output (the terminal; on Windows once the program has ended);
// its last line is kept in the result as well. On Windows the program never takes the keyboard
// focus: a console program runs without a console window, a window program is shown minimised and
// not activated.
TProcessResult ExecuteAndWait(PlatformServices& services, const std::string& program,
                              const std::string& parameters);

// How the program starts other programs: the shell opener and the run-and-wait above, or a stand-in
// in tests. The window logic and the models take one at start-up.
class TProcessRunner {
 public:
  virtual ~TProcessRunner() = default;
  // As ShellOpen.
  virtual void Open(const std::string& program, const std::string& parameters, int showMode) = 0;
  // As ExecuteAndWait.
  virtual TProcessResult RunAndWait(const std::string& program, const std::string& parameters) = 0;
  // Waits for another process as RunAndWait waits for its program (see WaitUntil); this base waits
  // without a window, a stand-in of the tests included.
  virtual bool WaitUntil(const std::function<bool()>& ready, int maxWaitMs);
};

// The runner of this platform: ShellOpen, and ExecuteAndWait with the given services, which must
// outlive it.
class TSystemRunner final : public TProcessRunner {
 public:
  explicit TSystemRunner(PlatformServices& services) : services_(services) {}
  void Open(const std::string& program, const std::string& parameters, int showMode) override;
  TProcessResult RunAndWait(const std::string& program, const std::string& parameters) override;
  bool WaitUntil(const std::function<bool()>& ready, int maxWaitMs) override;

 private:
  PlatformServices& services_;
};

// The value of an environment variable, empty when unset (names compared without regard to case
// on Windows).
std::string GetEnvironment(const std::string& name);

// The full path of the running executable as the system reports it (backslashes on Windows), or
// empty when it cannot be known.
std::string ExecutablePath();

// The program keeps file names and command lines as 8-bit text: UTF-8 on Windows, whatever the
// ANSI code page (text that is no valid UTF-8, as from an older settings file, is read in the ANSI
// code page); the bytes as they are elsewhere. These turn such text into what the system takes.

// The system's path of a file name. Never throws.
std::filesystem::path SystemPath(const std::string& fileName);
// std::fopen of a system path; on Windows the wide call, so every character of the name counts.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
// The time a file was last written, in seconds since 1970 UTC; false when it cannot be told.
bool FileWriteSeconds(const std::filesystem::path& path, std::time_t& seconds);
// The command-line parameters after the program's name, as text of the program (on Windows read
// from the wide command line, so characters beyond the ANSI code page survive).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// For a run without a window from a console: on Windows a GUI program's standard output and error
// are connected to the console of the program that started it, each only when it was not
// redirected, and what the program writes there as UTF-8 is shown right whatever the console's
// code page (850, 437, ...). Elsewhere nothing to do.
void UseParentConsole();

// POSIX: the parameters of a command line as an argument vector, by the shell's quote rules
// (single quotes keep everything, double quotes keep all but backslash escapes of \ " $ `,
// a backslash outside quotes keeps the next character). No expansion of any kind.
std::vector<std::string> SplitArguments(const std::string& parameters);

// ---- Locks between processes ----

// Tries ready() every few milliseconds until it holds or maxWaitMs have passed, running the
// services' message pump meanwhile when they have one, and giving up once they say the application
// is closing. True when ready() held.
bool WaitUntil(PlatformServices& services, const std::function<bool()>& ready, int maxWaitMs);

// The name of the lock, or of a window's door, that belongs to key: "orvanti-" and 16 hexadecimal
// digits of a hash of key. The same key gives the same name in every process.
std::string ProcessLockName(const std::string& key);

// The key of a file for a lock: its full path with every symbolic link resolved (so a settings
// file reached through a link shares the lock of its target), without regard to case on Windows.
std::string FileLockKey(const std::string& fileName);

// The address at which the window of the settings file key answers a second start: a socket in
// the lock folder on POSIX, a window property name on Windows. Empty when no lock folder can be
// had.
std::string WindowDoorAddress(const std::string& key);

// A lock that two processes of this user never hold at once, named by key. The system releases it
// when the process ends in any way, so a process that died never keeps it. On POSIX it is a locked
// file named ProcessLockName(key) in a folder only this user can enter: $XDG_RUNTIME_DIR, else
// orvanti-<uid> in $TMPDIR or /tmp, else orvanti in the user's cache folder; a folder there that
// is not private (a link, not a folder, another user's, open to others) is passed over, which is
// told once on the error output. The file is removed as the lock is let go, so only held locks
// (and those of processes that were killed, until their key is used again) have one. Where no
// lock can be made (no safe folder at all) nothing is locked: TryAcquire then succeeds at once, so
// saves and fetches go on as without the lock. Not a lock between threads.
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
