/*
 * Cuts file names into directory, base name and extension by searching the text alone, and builds
 * the default settings path. DefaultIniFileName prefers ConfigFolder; without one, ProgramPath
 * supplies both the directory and the base name.
 */
#include "KvFileNames.h"

#include "KvIniFile.h"
#include "OsEnv.h"

std::string DirectoryOf(const std::string& path, char separator) {
  std::size_t k = path.rfind(separator);
  if (k == std::string::npos) return std::string(".") + separator;
  // A run of separators before the name ends the directory in exactly one of them.
  while (k > 0 && path[k - 1] == separator) --k;
  // k is now the run's first separator, which k + 1 keeps: with '/', "a//b" gives "a/" and "/b"
  // gives "/".
  return path.substr(0, k + 1);
}

std::string BaseNameOf(const std::string& path, char separator) {
  const std::size_t slash = path.rfind(separator);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Searched after the directory is cut off, so a period in a folder's name is never taken.
  const std::size_t period = name.rfind('.');
  if (period != std::string::npos) name.erase(period);
  return name;
}

std::string ExtensionOf(const std::string& name) {
  const std::size_t period = name.rfind('.');
  return period == std::string::npos ? std::string() : name.substr(period);
}

std::string ChangeExtension(const std::string& name, const std::string& newExtension) {
  std::string result = name;
  const std::size_t period = result.rfind('.');
  if (period != std::string::npos) result.erase(period);
  if (newExtension.empty()) return result;
  // "ini" and ".ini" thus give the same result.
  if (newExtension[0] != '.') result += '.';
  return result + newExtension;
}

std::string ProgramPath() {
  return ExecutablePath();
}

std::string ProgramDirectory() {
  return DirectoryOf(ProgramPath());
}

std::string DefaultIniFileName() {
  const std::string folder = ConfigFolder();
  // No settings folder (Windows, or no home): the settings stay beside the executable.
  if (folder.empty()) return ProgramDirectory() + BaseNameOf(ProgramPath()) + ".ini";
  return folder + "/orvanti.ini";
}
