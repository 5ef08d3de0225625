// The data folder on request: a program started from a menu (Linux) or at sign-in (Windows) would
// otherwise fetch its page files into whatever folder it was started in.
#include "OrvantiDataDir.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "OsEnv.h"

namespace {

const char kDataDirOption[] = "--data-dir";

}  // namespace

bool TakeDataDirOption(std::vector<std::string>& params) {
  if (params.empty() || params[0] != kDataDirOption) return true;
  params.erase(params.begin());
  std::string whyNone;
  const std::filesystem::path dir = DataFolder(whyNone);
  if (dir.empty()) {
    std::cerr << "orvanti: no folder for the page files (" << whyNone << ")\n";
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error) std::filesystem::current_path(dir, error);
  if (error) {
    std::cerr << "orvanti: cannot use " << FileNameOf(dir) << " for the page files: " << error.message()
              << "\n";
    return false;
  }
  return true;
}
