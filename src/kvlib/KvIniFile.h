// The settings store: an INI-style file edited line by line, and where the default one lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KvString.h"
#include "OsEnv.h"

// The INI-style settings file as a line editor, read as the Windows profile functions and the INI
// editors people know read it: a UTF-8 byte-order mark is passed over; blanks (space, TAB) around
// section names, keys and values do not count; a header may be followed by a comment; a line whose
// first non-blank is ";" is a comment; a section written twice is one section, and of a key written
// twice the later wins. Names compare without letter case (UpperCaseNordic). A write never loses a
// byte the program does not own: the byte-order mark, comments, unknown sections and keys, blank
// lines, the layout of a key line around its value and each line's own line end stay as they were;
// the lines a write adds end as the file's first line end (CR LF in a file that has none).
// Open, read and write, Release; never nested. From Open to Release the store holds the file's
// lock between processes, so two programs saving the same file at once save one after the other,
// each reading what the other saved.
class TIniFile {
 public:
  // Takes the file's lock (waiting up to 2 seconds for another process's save; a lock that is not
  // let go in that time is passed by, as a save without a lock), then loads fileName, or
  // IniFileName when empty. A missing or unreadable file (or a directory) gives an empty store; a
  // failed read is tried once more at once.
  void Open(const std::string& fileName = std::string());
  // The value of the last line of key in any section named section, blanks around it left out;
  // false, value = def, when there is none.
  bool ReadString(const std::string& section, const std::string& key, const std::string& def,
                  std::string& value);
  // ReadString read by TextToInt; a present key that is no number reads as its leading number, or 0.
  bool ReadInteger(const std::string& section, const std::string& key, int def, int& value);
  // ReadInteger's number not 0; def is "1" or "0".
  bool ReadBoolean(const std::string& section, const std::string& key, bool def, bool& value);
  // Sets key to value. The line that ReadString finds gets the new value and the caller's spelling
  // of the key, its blanks, layout and line end kept. A key not there goes after the last non-blank
  // line of the last occurrence of its section; a section not there is added at the end, after a
  // blank line unless the file ends in one. Never adds a header of a section the file holds.
  // Modified becomes true, even when the value stays the same.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBoolean(const std::string& section, const std::string& key, bool value);
  // Saves when modified, even when no value changed (as WriteFileBytes: atomically, through a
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
  // The lines as the reads see them: without their line ends, the first without the byte-order mark.
  std::vector<std::string> Lines() const;

 private:
  // Where a section and a key stand in the lines (indexes; -1 for none).
  struct TPlace {
    int Key = -1;         // the line that answers the key
    int LastHeader = -1;  // the header of the section's last occurrence
    int SectionEnd = -1;  // the line after that occurrence: the next header, or the line count
  };
  TPlace Find(const std::string& section, const std::string& key) const;
  // Puts the cursor on line index.
  void MoveTo(int index);
  // Appends a line of text with the file's line end, after giving the last line one if it had none.
  void AppendLine(const std::string& text);
  // Inserts text as a line before the current one.
  void InsertLineBefore(const std::string& text);

  std::string fileName_;
  // What the file had before its first line, kept for the save.
  std::string byteOrderMark_;
  // The line end of the lines a write adds.
  std::string lineEnd_;
  // Each line with its own line end (none on a last line that had none).
  TLista lines_;
  bool modified_ = false;
  std::unique_ptr<TProcessLock> lock_;
};

// True for a section header line: after any blanks, "[", a name that is not all blanks, and "]";
// anything after the "]" (a comment) does not matter.
bool IsSectionHeader(const std::string& line);

// The default settings file: orvanti.ini in ConfigFolder() (OsEnv.h) where there is one, else
// beside the executable. On Windows <exe dir>\<exe base>.ini; elsewhere
// $XDG_CONFIG_HOME/orvanti/orvanti.ini (default ~/.config/orvanti/orvanti.ini), whose folder is
// created when the file is saved. An empty or relative XDG_CONFIG_HOME is ignored; without HOME
// too the file goes beside the executable as on Windows.
std::string DefaultIniFileName();

// Set once at start-up (tests point it at a file of their own); empty until then.
extern std::string IniFileName;
extern TIniFile IniFile;
