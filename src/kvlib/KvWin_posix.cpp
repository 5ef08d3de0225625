// The shell services on POSIX: programs start directly with an argument vector (never through a
// shell that would read the whole command line), documents and web addresses open with the
// desktop's default handler through xdg-open.
#include <errno.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "KvDialogs.h"
#include "KvWin.h"

extern char** environ;

namespace {

// The pump waits this long for a window event before the exit status is read again, so the end
// of the program is noticed within this time.
constexpr int kPumpWaitMs = 50;
// A pump that returned sooner than this (it had events, or it does not block at all) is followed
// by a short sleep, so the wait never spins.
constexpr auto kMinRound = std::chrono::milliseconds(10);

const char kStartError[] = "Virhe ohjelmankäynnistyksessä";

// Spawns argv[0] (searched on PATH when it has no slash) with argv; 0 or the error number.
int Spawn(const std::vector<std::string>& args, pid_t& pid) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
}

// Waits for a child that ends at once on its own (the short-lived launcher shell).
void Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Runs a short shell script with the given positional arguments, which the script quotes itself:
// the arguments are never pasted into the script's text. The script puts its real work in the
// background and ends, and it is reaped here, so no zombie is left behind; the background
// program is adopted by init.
void LaunchDetached(const char* script, const std::vector<std::string>& arguments) {
  std::vector<std::string> args = {"/bin/sh", "-c", script, "sh"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  pid_t pid = 0;
  if (Spawn(args, pid) == 0) Reap(pid);
}

// A web address or another URI with a scheme: letters, digits, "+", "-" or "." after a first
// letter, then ":" — but not a one-letter drive such as C:.
bool LooksLikeUri(const std::string& s) {
  std::string::size_type colon = s.find(':');
  if (colon == std::string::npos || colon < 2) return false;
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!isAlpha(s[0])) return false;
  for (std::string::size_type i = 1; i < colon; ++i) {
    char c = s[i];
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

std::string GetEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::string(value) : std::string();
}

void ExecuteAndWait(const std::string& program, const std::string& parameters) {
  pid_t pid = 0;
  int error = ENOENT;
  if (!program.empty()) {
    std::vector<std::string> args = SplitArguments(parameters);
    args.insert(args.begin(), program);
    error = Spawn(args, pid);
  }
  if (error != 0) {
    ShowInfo("", kStartError, kMbOk);
    return;
  }

  const std::function<void(int)> pump = InstalledMessagePump();
  const std::function<bool()> shuttingDown = InstalledShutdownQuery();
  if (!pump) {
    // No window to keep alive: a plain blocking wait.
    Reap(pid);
    return;
  }
  for (;;) {
    const auto roundStart = std::chrono::steady_clock::now();
    pump(kPumpWaitMs);
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    // The program goes on running when the application closes; it is not waited for any more.
    if (shuttingDown && shuttingDown()) return;
    const auto spent = std::chrono::steady_clock::now() - roundStart;
    if (spent < kMinRound) std::this_thread::sleep_for(kMinRound - spent);
  }
}

void ShellOpen(const std::string& program, const std::string& parameters, int showMode) {
  (void)showMode;  // the desktop decides how a new window shows
  if (program.empty()) return;

  const char kOpenScript[] = "xdg-open \"$1\" >/dev/null 2>&1 &";
  const char kStartScript[] = "\"$@\" </dev/null >/dev/null 2>&1 &";

  if (LooksLikeUri(program)) {
    LaunchDetached(kOpenScript, {program});
    return;
  }
  struct stat st;
  if (stat(program.c_str(), &st) == 0 &&
      (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode) || access(program.c_str(), X_OK) != 0)) {
    // A document or a folder: its default handler opens it. A name that begins with "-" would
    // read as an option of the opener.
    LaunchDetached(kOpenScript, {program[0] == '-' ? "./" + program : program});
    return;
  }
  // An executable file, or a program name to be found on the search path. An executable in the
  // current folder named without a folder would otherwise be looked up on the search path only.
  std::vector<std::string> args = SplitArguments(parameters);
  const bool localFile = program.find('/') == std::string::npos && stat(program.c_str(), &st) == 0;
  args.insert(args.begin(), localFile ? "./" + program : program);
  LaunchDetached(kStartScript, args);
}

std::string ExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

void UseParentConsole() {}
