// The half of the OS seam that is the same everywhere: the XDG rule, argument splitting, the names
// of locks and the waits. What differs per platform is in OsEnv_posix.cpp and OsEnv_win.cpp.
#include "OsEnv.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

bool IsArgumentBlank(char c) {
  return c == ' ' || c == '\t';
}

// A wait for another process tries again this often.
constexpr int kWaitRoundMs = 20;

}  // namespace

std::string XdgFolder(const char* value, const std::string& home, const char* underHome,
                      const std::string& name) {
  std::string folder;
  if (value != nullptr && value[0] == '/') {
    folder = value;
  } else if (!home.empty() && underHome != nullptr) {
    folder = home;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    folder += std::string("/") + underHome;
  } else {
    return std::string();
  }
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  // The root itself: its name is the slash that "/name" begins with.
  if (name.empty()) return folder.empty() ? std::string("/") : folder;
  return folder + "/" + name;
}

std::int64_t NowUtcMilliseconds() {
  // The system clock counts UTC since 1970 on every platform; no local time is asked for.
  return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::vector<std::string> SplitArguments(const std::string& parameters) {
  std::vector<std::string> args;
  std::string current;
  // A word exists once any character or any pair of quotes was seen, so "" gives an empty
  // argument while blanks alone give none.
  bool inWord = false;
  const std::string::size_type n = parameters.size();
  std::string::size_type i = 0;
  while (i < n) {
    char c = parameters[i];
    if (IsArgumentBlank(c)) {
      if (inWord) {
        args.push_back(current);
        current.clear();
        inWord = false;
      }
      ++i;
    } else if (c == '\'') {
      inWord = true;
      ++i;
      while (i < n && parameters[i] != '\'') current += parameters[i++];
      if (i < n) ++i;  // the closing quote; an unclosed quote runs to the end
    } else if (c == '"') {
      inWord = true;
      ++i;
      while (i < n && parameters[i] != '"') {
        char d = parameters[i];
        if (d == '\\' && i + 1 < n) {
          char e = parameters[i + 1];
          if (e == '\\' || e == '"' || e == '$' || e == '`') {
            current += e;
            i += 2;
            continue;
          }
        }
        current += d;
        ++i;
      }
      if (i < n) ++i;
    } else if (c == '\\') {
      inWord = true;
      // A backslash keeps the next character; a backslash at the very end stays itself.
      if (i + 1 < n) {
        current += parameters[i + 1];
        i += 2;
      } else {
        current += c;
        ++i;
      }
    } else {
      inWord = true;
      current += c;
      ++i;
    }
  }
  if (inWord) args.push_back(current);
  return args;
}

std::string ProcessLockName(const std::string& key) {
  // FNV-1a: short, stable across processes and platforms; the names only need to differ.
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : key) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string name = "orvanti-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xF];
  return name;
}

std::string FileLockKey(const std::string& fileName) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(SystemPath(fileName), error);
  if (error) path = SystemPath(fileName);
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  std::string key = error ? path.u8string() : resolved.u8string();
  if (kFileNamesIgnoreCase) {
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return key;
}

bool WaitUntil(PlatformServices& services, const std::function<bool()>& ready, int maxWaitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxWaitMs);
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= deadline || services.Closing()) return false;
    const auto roundStart = std::chrono::steady_clock::now();
    if (services.HasMessagePump()) services.PumpMessages(kWaitRoundMs);
    // A pump that returned early (it had events) is not allowed to make the wait spin.
    const auto spent = std::chrono::steady_clock::now() - roundStart;
    if (spent < std::chrono::milliseconds(kWaitRoundMs)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kWaitRoundMs) - spent);
    }
  }
  return true;
}

bool TProcessLock::Acquire(int maxWaitMs) {
  return WaitUntil(
      ConsoleServices(), [this] { return TryAcquire(); }, maxWaitMs);
}
