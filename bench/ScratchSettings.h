// A settings file of the benchmark's own, in a temporary folder removed when the program ends.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "KvFiles.h"

// The models read their window offset from the settings store when constructed; keep that away
// from the user's own settings file, in a folder removed when the program ends.
class ScratchSettings {
 public:
  ScratchSettings() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::filesystem::path folder;
    do {
      folder = base / ("orvanti-bench-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(folder));
    folder_ = folder.string();
    IniFileName = (folder / "orvanti.ini").string();
  }
  ~ScratchSettings() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};
