// The settings store: an INI-style file edited line by line, and where the default one lives.
#pragma once

#include <memory>
#include <string>

#include "KvString.h"
#include "KvWin.h"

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
