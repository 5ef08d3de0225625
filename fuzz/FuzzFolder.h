// The one temporary folder of a fuzzing process: every file a target writes (page files, settings,
// the export) lies in it, and it is removed when the process ends normally. A crashed process
// leaves it, with what the last input wrote, until the next fuzzing process starts.
#pragma once

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Where the folder goes: TMPDIR when it is set, else the memory file system when there is one (every
// run writes and renames several files, which on a disk-backed folder makes the fuzzer several
// times slower), else the system's temporary folder.
inline std::filesystem::path FuzzFolderBase() {
  std::error_code error;
  const char* tmpdir = std::getenv("TMPDIR");
  if ((tmpdir == nullptr || tmpdir[0] == '\0') && std::filesystem::is_directory("/dev/shm", error)) {
    return "/dev/shm";
  }
  return std::filesystem::temp_directory_path();
}

// Removes the folders of earlier fuzzing processes that were killed before they could clean up
// (by a signal, or a closed pipe of their output); the process id is part of each folder's name.
inline void RemoveStaleFuzzFolders(const std::filesystem::path& base) {
  const std::string prefix = "orvanti-fuzz-";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

// Made on first use; the settings store and the placements are pointed into it by the targets.
// The name is never freed, so the removal at exit can still read it.
inline const std::string& FuzzFolder() {
  static const std::string* const folder = [] {
    const std::filesystem::path base = FuzzFolderBase();
    RemoveStaleFuzzFolders(base);
    std::string pattern = (base / ("orvanti-fuzz-" + std::to_string(getpid()) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("orvanti fuzz: no temporary folder");
      std::abort();
    }
    auto* name = new std::string(pattern);
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(FuzzFolder(), error);
    });
    return name;
  }();
  return *folder;
}

inline std::string FuzzPath(const std::string& name) {
  return FuzzFolder() + "/" + name;
}

// Writes bytes as they are, replacing the file.
inline void WriteFuzzFile(const std::string& fileName, const std::string& bytes) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void RemoveFuzzFile(const std::string& fileName) {
  std::remove(fileName.c_str());
}
