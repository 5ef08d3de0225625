// The desktop entry's data folder: a program started from a menu would otherwise fetch its page
// files into the home folder.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "OrvantiDataDir.h"

namespace {

const char kDataDirOption[] = "--data-dir";

// $XDG_DATA_HOME/orvanti, by default ~/.local/share/orvanti; empty when neither is known.
std::filesystem::path DataDirectory() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The XDG rules: a relative or empty value is ignored.
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "orvanti";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "orvanti";
  return std::filesystem::path();
}

}  // namespace

bool TakeDataDirOption(std::vector<std::string>& params) {
  if (params.empty() || params[0] != kDataDirOption) return true;
  params.erase(params.begin());
  const std::filesystem::path dir = DataDirectory();
  std::error_code error;
  if (dir.empty()) {
    std::cerr << "orvanti: no folder for the page files (neither XDG_DATA_HOME nor HOME is set)\n";
    return false;
  }
  std::filesystem::create_directories(dir, error);
  if (!error) std::filesystem::current_path(dir, error);
  if (error) {
    std::cerr << "orvanti: cannot use " << dir.string() << " for the page files: " << error.message() << "\n";
    return false;
  }
  return true;
}
