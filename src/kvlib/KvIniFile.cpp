#include "KvIniFile.h"

#include <filesystem>
#include <system_error>

#include "KvFileNames.h"
#include "KvStrNum.h"
#include "KvTextFiles.h"

namespace fs = std::filesystem;

std::string IniFileName;
TIniFile IniFile;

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
