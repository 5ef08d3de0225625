// The OS seam on POSIX: the XDG folders, file names as bytes, programs started directly with an
// argument vector (never through a shell that would read the whole command line), documents and
// web addresses opened with the desktop's default handler through xdg-open, and locks as locked
// files in a private folder.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "LastLine.h"
#include "OsEnv.h"

extern char** environ;

namespace {

// The pump waits this long for a window event before the exit status is read again, so the end
// of the program is noticed within this time.
constexpr int kPumpWaitMs = 50;
// A pump that returned sooner than this (it had events, or it does not block at all) is followed
// by a short sleep, so the wait never spins.
constexpr auto kMinRound = std::chrono::milliseconds(10);

// Spawns argv[0] (searched on PATH when it has no slash) with argv; 0 or the error number.
int Spawn(const std::vector<std::string>& args, pid_t& pid) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
}

// Exit status of a program ended by a signal, as shells report it.
constexpr int kSignalStatusBase = 128;

// Spawns like Spawn, with the child's standard error on errorFd when that is a descriptor.
int SpawnWithErrorOutput(const std::vector<std::string>& args, int errorFd, pid_t& pid) {
  if (errorFd < 0) return Spawn(args, pid);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

// Reads a child's error output from a pipe without blocking, copies it to this program's error
// output and remembers its last non-empty line.
class ErrorOutputTee {
 public:
  explicit ErrorOutputTee(int fd) : fd_(fd) {
    if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  ~ErrorOutputTee() {
    if (fd_ >= 0) close(fd_);
  }
  ErrorOutputTee(const ErrorOutputTee&) = delete;
  ErrorOutputTee& operator=(const ErrorOutputTee&) = delete;

  // Waits at most ms for output or the end of the pipe (no pipe: just sleeps).
  void WaitForOutput(int ms) {
    if (fd_ < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return;
    }
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, ms) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0 && (p.revents & POLLIN) == 0) {
      // The pipe has ended: from now on only the exit status is waited for.
      close(fd_);
      fd_ = -1;
    }
  }

  void CopyAvailable() {
    if (fd_ < 0) return;
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got > 0) {
        Take(buffer, static_cast<std::size_t>(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) {
        close(fd_);
        fd_ = -1;
      }
      return;
    }
  }

  std::string LastLine() const { return line_.Line(); }

 private:
  void Take(const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
      const ssize_t w = write(STDERR_FILENO, data + written, size - written);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;  // nowhere to copy to: the line is still kept
      written += static_cast<std::size_t>(w);
    }
    line_.Take(data, size);
  }

  int fd_;
  TLastLine line_;
};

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

// $HOME as it is set, for the settings and data folders; empty when unset.
std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::string(home) : std::string();
}

}  // namespace

const char kPathSeparator = '/';
const bool kFileNamesIgnoreCase = false;

std::string ConfigFolder() {
  return XdgFolder(std::getenv("XDG_CONFIG_HOME"), Home(), ".config", "orvanti");
}

std::filesystem::path DataFolder(std::string& whyNone) {
  const std::string folder = XdgFolder(std::getenv("XDG_DATA_HOME"), Home(), ".local/share", "orvanti");
  whyNone = folder.empty() ? "neither XDG_DATA_HOME nor HOME is set" : "";
  return std::filesystem::path(folder);
}

std::string GetEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::string(value) : std::string();
}

TProcessResult StartAndWait(PlatformServices& services, const std::string& program,
                            const std::string& parameters) {
  TProcessResult result;
  pid_t pid = 0;
  int error = ENOENT;
  // The child's error output goes through a pipe that is copied on to this program's own error
  // output, so the terminal still shows it and its last line can be told to the user.
  int errorPipe[2] = {-1, -1};
  if (!program.empty()) {
    std::vector<std::string> args = SplitArguments(parameters);
    args.insert(args.begin(), program);
    if (pipe(errorPipe) == 0) {
      // Only the child's standard error is the pipe: the spare ends must not stay open in the
      // child (or in anything it leaves running), or the end of the output would never show.
      fcntl(errorPipe[0], F_SETFD, FD_CLOEXEC);
      fcntl(errorPipe[1], F_SETFD, FD_CLOEXEC);
    } else {
      errorPipe[0] = errorPipe[1] = -1;
    }
    error = SpawnWithErrorOutput(args, errorPipe[1], pid);
    if (errorPipe[1] >= 0) close(errorPipe[1]);
  }
  if (error != 0) {
    if (errorPipe[0] >= 0) close(errorPipe[0]);
    return result;
  }
  result.Started = true;
  ErrorOutputTee tee(errorPipe[0]);

  const bool pump = services.HasMessagePump();
  for (;;) {
    const auto roundStart = std::chrono::steady_clock::now();
    // With a window its events are handled while waiting; without one the wait is for output.
    if (pump) {
      services.PumpMessages(kPumpWaitMs);
    } else {
      tee.WaitForOutput(kPumpWaitMs);
    }
    tee.CopyAvailable();
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      // What the program wrote just before it ended; a program it left running in the background
      // may hold the pipe open, so this takes only what is there now.
      tee.CopyAvailable();
      if (WIFEXITED(status)) result.ExitStatus = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) result.ExitStatus = kSignalStatusBase + WTERMSIG(status);
      break;
    }
    if (r < 0 && errno != EINTR) break;
    // The program goes on running when the application closes; it is not waited for any more.
    if (services.Closing()) break;
    const auto spent = std::chrono::steady_clock::now() - roundStart;
    if (pump && spent < kMinRound) std::this_thread::sleep_for(kMinRound - spent);
  }
  result.LastErrorLine = tee.LastLine();
  return result;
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

std::filesystem::path SystemPath(const std::string& fileName) {
  return std::filesystem::path(fileName);
}

std::string FileNameOf(const std::filesystem::path& path) {
  return path.string();
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool FileWriteSeconds(const std::filesystem::path& path, std::time_t& seconds) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  seconds = status.st_mtime;
  return true;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

std::string QuoteArgument(const std::string& text) {
  // Single quotes by the POSIX rules: an embedded ' is written '\''.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// ---- Locks between processes ----

namespace {

// Why folder cannot hold the locks, or empty when it can: a folder of this user that no one else
// may enter, reached without a symbolic link.
std::string WhyNotPrivate(const std::string& folder) {
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "not a folder";
  if (st.st_uid != getuid()) return "owned by another user";
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) return "open to other users";
  return std::string();
}

// Makes folder private (mode 0700) when it does not exist yet; as WhyNotPrivate.
std::string MakePrivate(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  return WhyNotPrivate(folder);
}

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

// The user's cache folder: $XDG_CACHE_HOME, else ~/.cache; empty when there is no home. The home
// is the account's when $HOME is no absolute path: a lock folder must never depend on the
// current folder.
std::string CacheFolder() {
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  return XdgFolder(std::getenv("XDG_CACHE_HOME"), IsAbsolute(home) ? home : "", ".cache", "");
}

// Says once per process, on the error output, which lock folders were passed over and why.
void TellPassedOver(const std::string& text) {
  static std::mutex mutex;
  static std::string told;
  const std::lock_guard<std::mutex> guard(mutex);
  if (text == told) return;
  told = text;
  std::fprintf(stderr, "orvanti: %s\n", text.c_str());
}

}  // namespace

std::string RuntimeFolder() {
  std::string passedOver;
  auto passOver = [&passedOver](const std::string& what, const std::string& folder, const std::string& why) {
    passedOver += (passedOver.empty() ? "" : ", ") + what + folder + " (" + why + ")";
  };
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder;
  if (runtime != nullptr && runtime[0] != '\0') {
    const std::string named = XdgFolder(runtime, "", nullptr, "");
    const std::string why = named.empty() ? "not an absolute path" : WhyNotPrivate(named);
    if (why.empty()) return named;
    passOver("$XDG_RUNTIME_DIR ", runtime, why);
  }
  const char* temporary = std::getenv("TMPDIR");
  const std::string shared =
      std::string(IsAbsolute(temporary) ? temporary : "/tmp") + "/orvanti-" + std::to_string(getuid());
  std::string why = MakePrivate(shared);
  if (why.empty()) {
    folder = shared;
  } else {
    passOver("", shared, why);
    const std::string cache = CacheFolder();
    if (!cache.empty()) {
      // The cache folder itself may be missing yet; the base directory rules make it private.
      if (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
      } else {
        why = MakePrivate(cache + "/orvanti");
      }
      if (why.empty()) {
        folder = cache + "/orvanti";
      } else {
        passOver("", cache + "/orvanti", why);
      }
    }
  }
  if (!passedOver.empty()) {
    TellPassedOver("not safe for the locks: " + passedOver + "; " +
                   (folder.empty() ? "the program runs without them" : "they are kept in " + folder));
  }
  return folder;
}

struct TProcessLock::Handle {
  // The lock file; empty when no folder can hold it.
  std::string path;
  // The open lock file while the lock is held.
  int fd = -1;
};

TProcessLock::TProcessLock(const std::string& key) : handle_(std::make_unique<Handle>()) {
  const std::string folder = RuntimeFolder();
  if (!folder.empty()) handle_->path = folder + "/" + ProcessLockName(key) + ".lock";
}

TProcessLock::~TProcessLock() {
  Release();
}

bool TProcessLock::TryAcquire() {
  if (held_ || handle_->path.empty()) return true;
  // The holder removes the file as it lets the lock go, so that a key used once leaves nothing
  // behind. A file locked here may therefore be one its holder has just removed: the lock counts
  // only when the file at the name is still the one locked; else the new one there is tried. A
  // file not yet locked stays open between tries, so a waiter is seen waiting on its holder's file.
  for (;;) {
    if (handle_->fd < 0) {
      // Not inherited by the programs this one starts, which would keep the lock after its end.
      const int fd = open(handle_->path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd < 0) {
        if (errno == EINTR) continue;
        return true;  // no lock can be made here: go on as without one
      }
      handle_->fd = fd;
    }
    int rc;
    do {
      rc = flock(handle_->fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return false;
    struct stat locked;
    struct stat named;
    if (fstat(handle_->fd, &locked) == 0 && lstat(handle_->path.c_str(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
      held_ = true;
      return true;
    }
    close(handle_->fd);
    handle_->fd = -1;
  }
}

void TProcessLock::Release() {
  if (held_) {
    // Removed while still locked: whoever locks the removed file later sees it is gone.
    unlink(handle_->path.c_str());
    flock(handle_->fd, LOCK_UN);
  }
  if (handle_->fd >= 0) close(handle_->fd);
  handle_->fd = -1;
  held_ = false;
}

std::string WindowDoorAddress(const std::string& key) {
  const std::string folder = RuntimeFolder();
  return folder.empty() ? std::string() : folder + "/" + ProcessLockName(key) + ".door";
}
