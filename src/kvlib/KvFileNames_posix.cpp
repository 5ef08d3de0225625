// File names on POSIX: slash-separated, case-sensitive, settings under the user's config folder.
#include <cstdlib>

#include "KvFileNames.h"
#include "KvIniFile.h"

const char kPathSeparator = '/';
const bool kFileNamesIgnoreCase = false;

std::string DefaultIniFileName() {
  // The XDG base directory rules: a relative or empty XDG_CONFIG_HOME is ignored.
  auto withoutTrailingSlashes = [](std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
  };
  std::string folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config != nullptr && config[0] == '/') {
    folder = withoutTrailingSlashes(config);
  } else if (home != nullptr && home[0] != '\0') {
    folder = withoutTrailingSlashes(home) + "/.config";
  } else {
    // Without a home there is no user folder: the settings stay beside the executable.
    return ProgramDirectory() + BaseNameOf(ProgramPath()) + ".ini";
  }
  return folder + "/orvanti/orvanti.ini";
}
