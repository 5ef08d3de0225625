#include "KvIniFile.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "KvFileNames.h"
#include "KvStrNum.h"
#include "KvTextFiles.h"

namespace fs = std::filesystem;

std::string IniFileName;
TIniFile IniFile;

namespace {

const char kBlanks[] = " \t";
// UTF-8's byte-order mark, which Notepad writes before the first line.
const char kByteOrderMark[] = "\xEF\xBB\xBF";
// The line end of a file that has none yet.
const char kDefaultLineEnd[] = "\r\n";

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsBlankLine(const std::string& text) {
  return text.find_first_not_of(kBlanks) == std::string::npos;
}

// The length of a stored line without its line end.
std::size_t TextLength(const std::string& line) {
  std::size_t length = line.size();
  if (length > 0 && line[length - 1] == '\n') --length;
  if (length > 0 && line[length - 1] == '\r') --length;
  return length;
}

std::string TextOf(const std::string& line) {
  return line.substr(0, TextLength(line));
}

std::string EndOf(const std::string& line) {
  return line.substr(TextLength(line));
}

// The line text with the file's line end, so that it stays a line of its own beside the lines
// around it (empty: none): a CR that ends one line and an LF that starts the next read as one line
// end, so a line that would end in a lone CR before a line that starts with an LF, or start with
// an LF after a line that ends in a lone CR, takes CR LF instead.
std::string LineBetween(const std::string& text, const std::string& end, const std::string& previous,
                        const std::string& next) {
  std::string line = text + end;
  const bool afterCr = !previous.empty() && previous.back() == '\r';
  const bool beforeLf = !next.empty() && next.front() == '\n';
  if ((afterCr && line.front() == '\n') || (beforeLf && line.back() == '\r')) line = text + "\r\n";
  return line;
}

bool IsComment(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first != std::string::npos && text[first] == ';';
}

// The trimmed name of a header line; false for any other line.
bool HeaderName(const std::string& text, std::string& name) {
  const std::size_t open = text.find_first_not_of(kBlanks);
  if (open == std::string::npos || text[open] != '[') return false;
  const std::size_t close = text.find(']', open + 1);
  if (close == std::string::npos) return false;
  name = Trimmed(text.substr(open + 1, close - open - 1));
  return !name.empty();
}

// Where the key and the value of a key line stand, blanks around each left out: the key is
// text[KeyStart, KeyEnd), the value text[ValueStart, ValueEnd) (both at the end when it is empty).
struct TKeyLine {
  std::size_t KeyStart = 0;
  std::size_t KeyEnd = 0;
  std::size_t ValueStart = 0;
  std::size_t ValueEnd = 0;
};

// False for a line without "=" or without a key before it.
bool KeyLineOf(const std::string& text, TKeyLine& parts) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  parts.KeyStart = text.find_first_not_of(kBlanks);
  if (parts.KeyStart == equals) return false;
  parts.KeyEnd = text.find_last_not_of(kBlanks, equals - 1) + 1;
  parts.ValueStart = text.find_first_not_of(kBlanks, equals + 1);
  if (parts.ValueStart == std::string::npos) {
    parts.ValueStart = parts.ValueEnd = text.size();
  } else {
    parts.ValueEnd = text.find_last_not_of(kBlanks) + 1;
  }
  return true;
}

// Moves the cursor back over the blank lines before it, so that a line inserted there goes right
// after the last non-blank line and the blank lines keep separating what follows.
void BackOverBlankLines(TLista& lines) {
  while (!lines.IsFirst()) {
    lines.Prev();
    if (!IsBlankLine(TextOf(lines.Current()))) {
      lines.Next();
      return;
    }
  }
}

}  // namespace

bool IsSectionHeader(const std::string& line) {
  std::string name;
  return HeaderName(line, name);
}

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
  byteOrderMark_.clear();
  lineEnd_ = kDefaultLineEnd;
  std::string bytes;
  // One more try at once: another program may be just replacing the file.
  if (ReadFileBytes(fileName_, bytes) == TReadStatus::Read ||
      ReadFileBytes(fileName_, bytes) == TReadStatus::Read) {
    if (bytes.compare(0, sizeof kByteOrderMark - 1, kByteOrderMark) == 0) {
      byteOrderMark_ = kByteOrderMark;
      bytes.erase(0, byteOrderMark_.size());
    }
    for (const std::string& line : SplitLinesKeepingEnds(bytes)) lines_.Append(line);
    for (const std::string& line : lines_.Lines()) {
      if (!EndOf(line).empty()) {
        lineEnd_ = EndOf(line);
        break;
      }
    }
  }
  lines_.SetNone();
  modified_ = false;
}

std::vector<std::string> TIniFile::Lines() const {
  std::vector<std::string> texts;
  for (const std::string& line : lines_.Lines()) texts.push_back(TextOf(line));
  return texts;
}

TIniFile::TPlace TIniFile::Find(const std::string& section, const std::string& key) const {
  const std::string wantedSection = UpperCaseNordic(Trimmed(section));
  const std::string wantedKey = UpperCaseNordic(Trimmed(key));
  TPlace place;
  bool inSection = false;
  int index = 0;
  TKeyLine parts;
  std::string name;
  for (const std::string& line : lines_.Lines()) {
    const std::string text = TextOf(line);
    if (HeaderName(text, name)) {
      if (inSection) place.SectionEnd = index;
      inSection = UpperCaseNordic(name) == wantedSection;
      if (inSection) place.LastHeader = index;
    } else if (inSection && !IsComment(text) && KeyLineOf(text, parts) &&
               UpperCaseNordic(text.substr(parts.KeyStart, parts.KeyEnd - parts.KeyStart)) == wantedKey) {
      place.Key = index;
    }
    ++index;
  }
  if (inSection) place.SectionEnd = index;
  return place;
}

void TIniFile::MoveTo(int index) {
  lines_.SetNone();
  for (int i = 0; i <= index; ++i) lines_.Next();
}

void TIniFile::AppendLine(const std::string& text) {
  if (!lines_.Empty() && EndOf(lines_.Lines().back()).empty()) {
    MoveTo(static_cast<int>(lines_.Lines().size()) - 1);
    lines_.Current() += lineEnd_;
  }
  lines_.Append(
      LineBetween(text, lineEnd_, lines_.Empty() ? std::string() : lines_.Lines().back(), std::string()));
}

void TIniFile::InsertLineBefore(const std::string& text) {
  const std::string next = lines_.Current();
  std::string previous;
  if (!lines_.IsFirst()) {
    lines_.Prev();
    previous = lines_.Current();
    lines_.Next();
  }
  lines_.InsertBefore(LineBetween(text, lineEnd_, previous, next));
}

bool TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def,
                          std::string& value) {
  const TPlace place = Find(section, key);
  if (place.Key < 0) {
    value = def;
    return false;
  }
  auto line = std::next(lines_.Lines().begin(), place.Key);
  const std::string text = TextOf(*line);
  TKeyLine parts;
  KeyLineOf(text, parts);
  value = text.substr(parts.ValueStart, parts.ValueEnd - parts.ValueStart);
  return true;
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
  const std::string newLine = key + "=" + value;
  const TPlace place = Find(section, key);
  const int lineCount = static_cast<int>(lines_.Lines().size());
  if (place.Key >= 0) {
    MoveTo(place.Key);
    std::string& line = lines_.Current();
    const std::string text = TextOf(line);
    TKeyLine parts;
    KeyLineOf(text, parts);
    line = text.substr(0, parts.KeyStart) + key + text.substr(parts.KeyEnd, parts.ValueStart - parts.KeyEnd) +
           value + text.substr(parts.ValueEnd) + EndOf(line);
  } else if (place.LastHeader < 0) {
    if (!lines_.Empty() && !IsBlankLine(TextOf(lines_.Lines().back()))) AppendLine("");
    AppendLine("[" + section + "]");
    AppendLine(newLine);
  } else if (place.SectionEnd < lineCount) {
    // The next section's header: the key goes before the blank lines that separate the two.
    MoveTo(place.SectionEnd);
    BackOverBlankLines(lines_);
    InsertLineBefore(newLine);
  } else if (!IsBlankLine(TextOf(lines_.Lines().back()))) {
    AppendLine(newLine);
  } else {
    // The section runs to the end of the file, whose blank lines stay at the end.
    MoveTo(lineCount - 1);
    BackOverBlankLines(lines_);
    InsertLineBefore(newLine);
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
    std::string bytes = byteOrderMark_;
    for (const std::string& line : lines_.Lines()) bytes += line;
    WriteFileBytes(fileName_, bytes);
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
