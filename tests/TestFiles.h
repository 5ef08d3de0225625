// File helpers shared by the tests: a fresh temporary folder per test, byte-exact reading and
// writing of files, and the environment of the test process.
#pragma once

#include <stdlib.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A fresh folder under the system's temporary folder for one test, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
      path_ = base / ("orvanti-test-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path() const { return path_.string(); }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

  // The names in the folder, to see that no temporary file was left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Whether a program may make symbolic links here: Windows asks for a privilege that a test does not
// have, and Wine has none.
inline bool SymbolicLinksWork() {
  TempFolder folder;
  std::error_code error;
  std::filesystem::create_symlink("target", folder.Path("link"), error);
  return !error;
}

// The whole file, or "<missing>" when it cannot be opened.
inline std::string ReadBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& fileName, const std::string& bytes) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes once it exists and can be read (waiting at most about ten seconds), or
// "<never written>". For files that a program started without waiting writes some time later; such
// programs write under another name and rename, so the bytes are whole. On Windows the renaming
// program may still hold the file open for a moment after the new name appears, and an open then
// fails, so a file that cannot be opened yet is tried again.
inline std::string AwaitBytes(const std::string& fileName) {
  for (int i = 0; i < 1000; ++i) {
    std::ifstream in(fileName, std::ios::binary);
    if (in) return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "<never written>";
}

// Waits at most 30 seconds for a file that another program makes; true once it exists.
inline bool WaitForFile(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Sets an environment variable of the test process, which the programs it starts inherit.
inline void SetEnvironment(const std::string& name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name.c_str(), value.c_str());
#else
  setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void UnsetEnvironment(const std::string& name) {
#ifdef _WIN32
  // An empty value removes the variable.
  _putenv_s(name.c_str(), "");
#else
  unsetenv(name.c_str());
#endif
}

#ifndef _WIN32
// While it lives no new file can be opened: the soft limit of open files is 0, so an open that
// finds the file there fails (EMFILE), whoever the process runs as. A cause of a failing open that
// holds for root as well as for a user, unlike permission bits.
class NoFileOpens {
 public:
  NoFileOpens() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_NOFILE, &none);
  }
  ~NoFileOpens() { setrlimit(RLIMIT_NOFILE, &saved_); }
  NoFileOpens(const NoFileOpens&) = delete;
  NoFileOpens& operator=(const NoFileOpens&) = delete;

 private:
  rlimit saved_{};
};
#endif

// Restores an environment variable when the test ends.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(std::string name) : name_(std::move(name)) {
    const char* value = std::getenv(name_.c_str());
    had_ = value != nullptr;
    if (had_) old_ = value;
  }
  ~EnvironmentGuard() {
    if (had_) {
      SetEnvironment(name_, old_);
    } else {
      UnsetEnvironment(name_);
    }
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};
