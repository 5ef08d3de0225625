#include "KvFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "KvStrNum.h"
#include "KvWin.h"

namespace fs = std::filesystem;

#ifdef _WIN32
const char kPathSeparator = '\\';
#else
const char kPathSeparator = '/';
#endif

std::string IniFileName;
TIniFile IniFile;

// ---- Text lines ----

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  constexpr char kEndOfFile = 26;
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == kEndOfFile) break;
    if (c == '\r') {
      lines.push_back(line);
      line.clear();
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool ReadTextLines(const std::string& fileName, std::vector<std::string>& lines) {
  lines.clear();
  std::error_code error;
  // A directory can be opened for reading on POSIX but gives no bytes: only regular files count.
  if (fileName.empty() || !fs::is_regular_file(fs::path(fileName), error)) return false;
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return false;
  std::string bytes;
  char buffer[65536];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  lines = SplitTextLines(bytes);
  return true;
}

namespace {

// A name beside fileName that no other save is using at the same time.
std::string TemporaryNameFor(const std::string& fileName) {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  std::string suffix;
  uint64_t bits = generator();
  for (int i = 0; i < 12; ++i, bits >>= 4) suffix += kHex[bits & 15];
  return fileName + ".tmp" + suffix;
}

bool WriteAll(std::FILE* file, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
    if (std::fwrite("\r\n", 1, 2, file) != 2) return false;
  }
  return true;
}

}  // namespace

bool WriteTextLines(const std::string& fileName, const std::vector<std::string>& lines) {
  if (fileName.empty()) return false;
  // The old file is replaced only by a complete new one: a full disk or a crash half-way leaves
  // the old contents in place.
  const std::string temporary = TemporaryNameFor(fileName);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = WriteAll(file, lines);
  const bool closed = std::fclose(file) == 0;
  std::error_code error;
  if (!written || !closed) {
    fs::remove(temporary, error);
    return false;
  }
  // The replacement keeps the old file's permissions (a settings file may be private).
  const fs::file_status old = fs::status(fileName, error);
  if (!error && fs::is_regular_file(old)) fs::permissions(temporary, old.permissions(), error);
  fs::rename(temporary, fileName, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

bool FileExists(const std::string& fileName) {
  std::error_code error;
  if (fileName.empty()) return false;
  const fs::file_status status = fs::status(fs::path(fileName), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

// ---- File names ----

std::string DirectoryOf(const std::string& path, char separator) {
  std::size_t k = path.rfind(separator);
  if (k == std::string::npos) return std::string(".") + separator;
  // A run of separators before the name ends the directory in exactly one of them.
  while (k > 0 && path[k - 1] == separator) --k;
  return path.substr(0, k + 1);
}

std::string BaseNameOf(const std::string& path, char separator) {
  const std::size_t slash = path.rfind(separator);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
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
  if (newExtension[0] != '.') result += '.';
  return result + newExtension;
}

std::string ProgramPath() {
  return ExecutablePath();
}

std::string ProgramDirectory() {
  return DirectoryOf(ProgramPath());
}

// ---- Settings store ----

bool IsSectionHeader(const std::string& line) {
  return line.size() >= 3 && line[0] == '[' && line.find(']', 1) != std::string::npos;
}

namespace {

// The key of a key line (text before the first "=", which must not be the first character);
// false for any other line. Nothing is trimmed.
bool KeyOf(const std::string& line, std::string& key) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  key = line.substr(0, equals);
  return true;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Moves the cursor back over the empty lines before it, so that a line inserted there goes right
// after the last non-empty line and the empty lines keep separating what follows.
void BackOverEmptyLines(TLista& lines) {
  while (!lines.IsFirst()) {
    lines.Prev();
    if (!lines.Current().empty()) {
      lines.Next();
      return;
    }
  }
}

}  // namespace

void TIniFile::Open(const std::string& fileName) {
  fileName_ = fileName.empty() ? IniFileName : fileName;
  lines_.Clear();
  std::vector<std::string> lines;
  // One more try at once: another program may be just replacing the file.
  if (ReadTextLines(fileName_, lines) || ReadTextLines(fileName_, lines)) {
    for (const std::string& line : lines) lines_.Append(line);
  }
  lines_.SetNone();
  modified_ = false;
}

bool TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def,
                          std::string& value) {
  const std::string wantedHeader = "[" + UpperCaseNordic(section) + "]";
  const std::string wantedKey = UpperCaseNordic(key);
  bool inSection = false;
  std::string lineKey;
  for (const std::string& line : lines_.Lines()) {
    if (line.empty() || line[0] == ';') continue;
    if (!inSection) {
      // Reads want the header alone on its line; writes accept more text after it.
      inSection = UpperCaseNordic(line) == wantedHeader;
      continue;
    }
    if (IsSectionHeader(line)) break;
    if (KeyOf(line, lineKey) && UpperCaseNordic(lineKey) == wantedKey) {
      value = line.substr(lineKey.size() + 1);
      return true;
    }
  }
  value = def;
  return false;
}

bool TIniFile::ReadInteger(const std::string& section, const std::string& key, int def, int& value) {
  std::string text;
  const bool found = ReadString(section, key, IntToText(def), text);
  value = TextToInt(text);
  return found;
}

bool TIniFile::ReadBoolean(const std::string& section, const std::string& key, bool def, bool& value) {
  std::string text;
  const bool found = ReadString(section, key, def ? "1" : "0", text);
  value = TextToInt(text) != 0;
  return found;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  const std::string header = "[" + section + "]";
  const std::string wantedHeader = UpperCaseNordic(header);
  const std::string wantedKey = UpperCaseNordic(key);
  const std::string newLine = key + "=" + value;

  enum class Outcome { kLinesEnded, kKeyFound, kNextSection };
  Outcome outcome = Outcome::kLinesEnded;
  bool sectionFound = false;
  std::string lineKey;
  lines_.SetNone();
  while (lines_.Next()) {
    const std::string& line = lines_.Current();
    if (!sectionFound) {
      sectionFound = StartsWith(UpperCaseNordic(line), wantedHeader);
      continue;
    }
    if (IsSectionHeader(line)) {
      outcome = Outcome::kNextSection;
      break;
    }
    if (KeyOf(line, lineKey) && UpperCaseNordic(lineKey) == wantedKey) {
      outcome = Outcome::kKeyFound;
      break;
    }
  }

  if (!sectionFound) {
    const bool needsGap = !lines_.Empty() && !lines_.Lines().back().empty();
    if (needsGap) lines_.Append("");
    lines_.Append(header);
    lines_.Append(newLine);
  } else if (outcome == Outcome::kKeyFound) {
    lines_.Current() = newLine;
  } else if (outcome == Outcome::kNextSection) {
    BackOverEmptyLines(lines_);
    lines_.InsertBefore(newLine);
  } else if (!lines_.Current().empty()) {
    // The section runs to the end of the file, and the cursor stayed on its last line.
    lines_.Append(newLine);
  } else {
    BackOverEmptyLines(lines_);
    lines_.InsertBefore(newLine);
  }
  modified_ = true;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, IntToText(value));
}

void TIniFile::WriteBoolean(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::Release() {
  if (modified_) {
    // The default settings folder may not exist yet on a fresh account. A folder that cannot be
    // made lets the save below fail: the writes are lost quietly, as any failed save.
    const fs::path folder = fs::path(fileName_).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::exists(folder, error)) fs::create_directories(folder, error);
    WriteTextLines(fileName_, std::vector<std::string>(lines_.Lines().begin(), lines_.Lines().end()));
    modified_ = false;
  }
  lines_.Clear();
}

bool TIniFile::ReadSetting(const std::string& section, const std::string& key, const std::string& def,
                           std::string& value, const std::string& fileName) {
  Open(fileName);
  const bool found = ReadString(section, key, def, value);
  Release();
  return found;
}

bool TIniFile::WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& fileName) {
  Open(fileName);
  WriteString(section, key, value);
  Release();
  return true;
}

std::string DefaultIniFileName() {
#ifdef _WIN32
  return ProgramDirectory() + BaseNameOf(ProgramPath()) + ".ini";
#else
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
#endif
}
