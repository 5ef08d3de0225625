// The window branch of the entry: checks for a display, takes the desktop entry's option, and runs
// the main window on the Qt backend.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "KvFiles.h"
#include "KvForms.h"
#include "OrvantiForm.h"
#include "OrvantiWin.h"
#include "QtApplication.h"

namespace {

// Given by the desktop entry: the page files then live in a folder of their own instead of the
// current folder, which for a program started from a menu is just the home folder.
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

// Makes the data folder the current one, creating it; false, with a line on standard error, when
// that cannot be done.
bool EnterDataDirectory() {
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

}  // namespace

int RunWindow(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::cerr << "orvanti: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set); "
                 "the prices can be exported without one: orvanti BASENAME -\n";
    return 1;
  }
  std::vector<std::string> params;
  for (int i = 1; i < argc; ++i) params.emplace_back(argv[i]);
  if (!params.empty() && params[0] == kDataDirOption) {
    params.erase(params.begin());
    if (!EnterDataDirectory()) return 1;
  }
  if (IniFileName.empty()) IniFileName = DefaultIniFileName();
  PlacementFile = IniFileName;

  const SystemClock clock;
  return RunQtForm(argc, argv, "Orvanti", [&clock, &params](FormHost& host) {
    return std::make_unique<TFormOrvanti>(host, clock, params);
  });
}
