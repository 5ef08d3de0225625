#include "KvTextFiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "OsEnv.h"

namespace fs = std::filesystem;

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

std::vector<std::string> SplitLinesKeepingEnds(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      end = bytes.size();
    } else {
      if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
      ++end;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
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
  time = FinnishTimeOfUtc(static_cast<TUtcSeconds>(seconds)).Local;
  return true;
}
