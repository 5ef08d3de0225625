// On Windows the page files live in the current folder, as the program has always kept them; the
// installer's "start with Windows" entry, which cannot name a working folder, asks for the user's
// own data folder instead.
#include <cwchar>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "OrvantiDataDir.h"

namespace {

const char kDataDirOption[] = "--data-dir";

}  // namespace

bool TakeDataDirOption(std::vector<std::string>& params) {
  if (params.empty() || params[0] != kDataDirOption) return true;
  params.erase(params.begin());
  // The folder by its wide name: a user folder may hold any character.
  const wchar_t* localAppData = _wgetenv(L"LOCALAPPDATA");
  if (localAppData == nullptr || localAppData[0] == L'\0') {
    std::cerr << "orvanti: no folder for the page files (LOCALAPPDATA is not set)\n";
    return false;
  }
  const std::filesystem::path dir = std::filesystem::path(localAppData) / L"Orvanti";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error) std::filesystem::current_path(dir, error);
  if (error) {
    std::cerr << "orvanti: cannot use the folder for the page files: " << error.message() << "\n";
    return false;
  }
  return true;
}
