// Files: the text line reader, file-name helpers, the settings store and the command runner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Clock.h"
#include "KvString.h"
#include "KvWin.h"

// ---- Text lines ----

// Splits file bytes into lines: a CR ends a line and an LF right after it belongs to that line
// end; a lone LF ends a line too (files written by Linux editors); a byte 26 ends the text; a last
// line without a line end is kept; lines may be of any length.
std::vector<std::string> SplitTextLines(const std::string& bytes);

// How reading a whole file went.
enum class TReadStatus {
  Read,
  Missing,     // nothing of that name
  TooLarge,    // larger than the limit asked for: not read at all
  Unreadable,  // exists but cannot be opened or read (no permission, a folder, a device, I/O)
};

// No limit for ReadFileBytes.
constexpr std::uintmax_t kNoSizeLimit = ~std::uintmax_t(0);

// Reads the whole file into bytes (emptied first). A file larger than maxBytes is not read. On
// Unreadable, error (when given) holds the system's reason.
TReadStatus ReadFileBytes(const std::string& fileName, std::string& bytes,
                          std::uintmax_t maxBytes = kNoSizeLimit, std::string* error = nullptr);

// Reads a whole regular file and splits it as above. False (lines emptied) when the file does not
// exist, is not a regular file, or cannot be read.
bool ReadTextLines(const std::string& fileName, std::vector<std::string>& lines);

// Replaces fileName with exactly these bytes, safely: the bytes go into fileName + ".tmp" beside
// the file, which is renamed over it only when everything was written (keeping the old file's
// permissions; a leftover of an earlier save that was cut off is simply replaced). A symbolic link
// is written through: the file it leads to is replaced and the link stays. A file that nobody may
// write (no write permission) is not replaced. False, leaving any old file untouched and no
// temporary file behind, on error, with the reason in error when given. Makes no folders.
bool WriteFileBytes(const std::string& fileName, const std::string& bytes, std::string* error = nullptr);

// Writes each line followed by CR LF, as WriteFileBytes.
bool WriteTextLines(const std::string& fileName, const std::vector<std::string>& lines,
                    std::string* error = nullptr);

// True when something that is not a directory exists under fileName.
bool FileExists(const std::string& fileName);

// The time the file was last written, as local date-time; false (time unchanged) when it cannot be
// told.
bool FileWriteTime(const std::string& fileName, TDateTime& time);

// ---- File names ----

// The directory separator of the platform: backslash on Windows, slash elsewhere. The helpers
// below take it as an argument so both forms can be tested everywhere.
extern const char kPathSeparator;

// The directory part ending in exactly one separator; "." + separator for a bare name.
std::string DirectoryOf(const std::string& path, char separator = kPathSeparator);
// The file name without directory and last extension.
std::string BaseNameOf(const std::string& path, char separator = kPathSeparator);
// From the last period of the whole name to the end, or empty.
std::string ExtensionOf(const std::string& name);
// The name with everything from its last period replaced by "." + newExtension (no period
// doubled); an empty newExtension only cuts.
std::string ChangeExtension(const std::string& name, const std::string& newExtension);
// The full path of the running executable, and its directory.
std::string ProgramPath();
std::string ProgramDirectory();

// ---- Settings store ----

// The INI-style settings file as a line editor: order, comments, unknown sections and keys and
// blank lines all survive a write. Open, read and write, Release; never nested. From Open to
// Release the store holds the file's lock between processes, so two programs saving the same file
// at once save one after the other, each reading what the other saved.
class TIniFile {
 public:
  // Takes the file's lock (waiting up to 2 seconds for another process's save; a lock that is not
  // let go in that time is passed by, as a save without a lock), then loads fileName, or
  // IniFileName when empty. A missing or unreadable file (or a directory) gives an empty store; a
  // failed read is tried once more at once.
  void Open(const std::string& fileName = std::string());
  bool ReadString(const std::string& section, const std::string& key, const std::string& def,
                  std::string& value);
  bool ReadInteger(const std::string& section, const std::string& key, int def, int& value);
  bool ReadBoolean(const std::string& section, const std::string& key, bool def, bool& value);
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBoolean(const std::string& section, const std::string& key, bool value);
  // Saves when modified, even when no value changed (as WriteTextLines: atomically, through a
  // symbolic link, never over a read-only file; a missing folder of the file is made first; a
  // failed save loses the writes of this open, keeps the old file and shows nothing), then drops
  // the lines and lets the lock go.
  void Release();
  // One-shot Open, read or write, Release.
  bool ReadSetting(const std::string& section, const std::string& key, const std::string& def,
                   std::string& value, const std::string& fileName);
  bool WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& fileName);

  bool Modified() const { return modified_; }
  const std::string& FileName() const { return fileName_; }
  const TLista& Lines() const { return lines_; }

 private:
  std::string fileName_;
  TLista lines_;
  bool modified_ = false;
  std::unique_ptr<TProcessLock> lock_;
};

// True for a section header line: 3 characters or more, "[" first, a "]" after it.
bool IsSectionHeader(const std::string& line);

// The default settings file. On Windows <exe dir>\<exe base>.ini; elsewhere
// $XDG_CONFIG_HOME/orvanti/orvanti.ini (default ~/.config/orvanti/orvanti.ini), whose folder is
// created when the file is saved. An empty or relative XDG_CONFIG_HOME is ignored; without HOME
// too the file goes beside the executable as on Windows.
std::string DefaultIniFileName();

// Set once at start-up (tests point it at a file of their own); empty until then.
extern std::string IniFileName;
extern TIniFile IniFile;

// ---- Command runner ----

// Splits a command line into program and parameters: leading START, /MIN and quoted words are
// dropped (/MIN sets showMode 0); a .BAT or .CMD program runs through %COMSPEC% /C.
void SplitCommandLine(const std::string& commandLine, std::string& program, std::string& parameters,
                      int& showMode);
// Opens the command's program (a document or web address too) through runner and returns at once.
void RunCommand(TProcessRunner& runner, const std::string& commandLine, int showMode);
// Runs the command through runner and returns when its process has ended; tells how it ended
// (TProcessRunner::RunAndWait).
TProcessResult RunCommandAndWait(TProcessRunner& runner, const std::string& commandLine);
