#include "KvFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

namespace {

std::string SystemReason(int errorNumber) {
  return std::generic_category().message(errorNumber);
}

}  // namespace

TReadStatus ReadFileBytes(const std::string& fileName, std::string& bytes, std::uintmax_t maxBytes,
                          std::string* error) {
  bytes.clear();
  auto fail = [error](const std::string& reason) {
    if (error != nullptr) *error = reason;
    return TReadStatus::Unreadable;
  };
  if (fileName.empty()) return TReadStatus::Missing;
  std::error_code code;
  const fs::path path = SystemPath(fileName);
  const fs::file_status status = fs::status(path, code);
  if (code || !fs::exists(status)) {
    // A name below something that is no folder, or a dangling link, is missing as well; any other
    // failure to look at the name is the system's.
    if (code && code != std::errc::no_such_file_or_directory && code != std::errc::not_a_directory)
      return fail(code.message());
    return TReadStatus::Missing;
  }
  // A folder where a file is expected is there all the same, just not readable as a file.
  if (fs::is_directory(status)) return fail("is a folder");
  // A device or a pipe has no size to judge and could give bytes for ever.
  if (!fs::is_regular_file(status)) return fail("not a regular file");
  const std::uintmax_t size = fs::file_size(path, code);
  if (code) return fail(code.message());
  if (size > maxBytes) return TReadStatus::TooLarge;
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) return fail(SystemReason(errno));
  char buffer[65536];
  std::size_t count;
  // The limit holds even for a file that grows while it is read.
  while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
    bytes.append(buffer, count);
    if (bytes.size() > maxBytes) {
      std::fclose(file);
      bytes.clear();
      return TReadStatus::TooLarge;
    }
  }
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    bytes.clear();
    return fail(SystemReason(readError));
  }
  return TReadStatus::Read;
}

bool ReadTextLines(const std::string& fileName, std::vector<std::string>& lines) {
  lines.clear();
  std::string bytes;
  if (ReadFileBytes(fileName, bytes) != TReadStatus::Read) return false;
  lines = SplitTextLines(bytes);
  return true;
}

namespace {

// The file a save really replaces: a symbolic link is followed to the file it names (which need
// not exist yet), so the link itself stays. A loop of links is given up after a few rounds.
fs::path SaveTarget(const fs::path& name) {
  constexpr int kMaxLinks = 40;
  fs::path target = name;
  std::error_code error;
  for (int i = 0; i < kMaxLinks && fs::is_symlink(fs::symlink_status(target, error)); ++i) {
    const fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// True when an existing file must not be replaced: nobody may write it, or this program cannot
// open it for writing. Opening to append changes nothing in the file.
bool IsReadOnly(const fs::path& target, const fs::file_status& status) {
  // The permission bits first: the administrator could open any file, but a file its owner made
  // read-only is meant to stay as it is.
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return true;
  std::FILE* file = OpenFile(target, "ab");
  if (file == nullptr) return true;
  std::fclose(file);
  return false;
}

}  // namespace

bool WriteFileBytes(const std::string& fileName, const std::string& bytes, std::string* error) {
  auto fail = [error](const std::string& reason) {
    if (error != nullptr) *error = reason;
    return false;
  };
  if (fileName.empty()) return fail("no file name");
  const fs::path target = SaveTarget(SystemPath(fileName));
  std::error_code code;
  const fs::file_status old = fs::status(target, code);
  const bool exists = !code && fs::exists(old);
  if (exists && fs::is_directory(old)) return fail("is a folder");
  if (exists && fs::is_regular_file(old) && IsReadOnly(target, old)) return fail("the file is read-only");
  // The old file is replaced only by a complete new one: a full disk or a crash half-way leaves
  // the old contents in place. One fixed name, so a leftover of a cut-off save is replaced by the
  // next one instead of piling up.
  fs::path temporary = target;
  temporary += ".tmp";
  std::FILE* file = OpenFile(temporary, "wb");
  if (file == nullptr) return fail(SystemReason(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    const std::string reason = SystemReason(written ? errno : writeError);
    fs::remove(temporary, code);
    return fail(reason);
  }
  // The replacement keeps the old file's permissions (a settings file may be private).
  if (exists && fs::is_regular_file(old)) fs::permissions(temporary, old.permissions(), code);
  fs::rename(temporary, target, code);
  if (code) {
    const std::string reason = code.message();
    fs::remove(temporary, code);
    return fail(reason);
  }
  return true;
}

bool WriteTextLines(const std::string& fileName, const std::vector<std::string>& lines, std::string* error) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return WriteFileBytes(fileName, bytes, error);
}

bool FileExists(const std::string& fileName) {
  std::error_code error;
  if (fileName.empty()) return false;
  const fs::file_status status = fs::status(SystemPath(fileName), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

bool FileWriteTime(const std::string& fileName, TDateTime& time) {
  std::time_t seconds = 0;
  if (fileName.empty() || !FileWriteSeconds(SystemPath(fileName), seconds)) return false;
  time = LocalDateTime(seconds);
  return true;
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

namespace {

// Another program's save holds the settings lock for milliseconds; one that holds it longer has
// hung, and is passed by rather than waited for.
constexpr int kSettingsLockWaitMs = 2000;

}  // namespace

void TIniFile::Open(const std::string& fileName) {
  fileName_ = fileName.empty() ? IniFileName : fileName;
  lock_.reset();
  lock_ = std::make_unique<TProcessLock>(FileLockKey(fileName_));
  lock_->Acquire(kSettingsLockWaitMs);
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
    const fs::path folder = SystemPath(fileName_).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::exists(folder, error)) fs::create_directories(folder, error);
    WriteTextLines(fileName_, std::vector<std::string>(lines_.Lines().begin(), lines_.Lines().end()));
    modified_ = false;
  }
  lines_.Clear();
  lock_.reset();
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

// ---- Command runner ----

// Command lines are typed the way the command prompt takes them: split into program and
// parameters, then handed to the runner.
namespace {

bool IsQuotedWord(const std::string& word, char quote) {
  // A word that is one quote character alone begins and ends with it too.
  return !word.empty() && word.front() == quote && word.back() == quote;
}

}  // namespace

void SplitCommandLine(const std::string& commandLine, std::string& program, std::string& parameters,
                      int& showMode) {
  std::string rest = commandLine;
  std::string word;
  program.clear();
  // Every round takes at least one character off rest (a word, or the blank in front of an empty
  // word), so the loop ends; when only dropped words were there, program stays empty.
  while (!rest.empty()) {
    SplitFirstWord(rest, word);
    if (word.empty()) continue;
    const std::string upper = UpperCaseNordic(word);
    if (upper == "START") continue;
    if (IsQuotedWord(word, '"') || IsQuotedWord(word, '\'')) continue;
    if (upper == "/MIN") {
      showMode = 0;
      continue;
    }
    program = word;
    break;
  }
  parameters = rest;

  const std::string extension = UpperCaseNordic(ExtensionOf(program));
  if (extension == ".BAT" || extension == ".CMD") {
    parameters = "/C " + program + " " + parameters;
    program = GetEnvironment("comspec");
  }
}

void RunCommand(TProcessRunner& runner, const std::string& commandLine, int showMode) {
  std::string program;
  std::string parameters;
  SplitCommandLine(commandLine, program, parameters, showMode);
  runner.Open(program, parameters, showMode);
}

TProcessResult RunCommandAndWait(TProcessRunner& runner, const std::string& commandLine) {
  std::string program;
  std::string parameters;
  int showMode = 1;
  SplitCommandLine(commandLine, program, parameters, showMode);
  // A line without a program word starts nothing; ExecuteAndWait reports that like any program
  // that cannot be started, so the user learns that the fetch did not run.
  return runner.RunAndWait(program, parameters);
}
