// Text files: reading and splitting lines, whole files in and out (a save replaces a file only
// when complete), and what the system tells of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Clock.h"

// Splits file bytes into lines: a CR ends a line and an LF right after it belongs to that line
// end; a lone LF ends a line too (files written by Linux editors); a byte 26 ends the text; a last
// line without a line end is kept; lines may be of any length.
std::vector<std::string> SplitTextLines(const std::string& bytes);

// Splits file bytes into lines that keep their own line end (CR LF, a lone LF or a lone CR; none on
// a last line without one), so that the lines joined give the bytes back. Every other byte, 26
// included, belongs to its line.
std::vector<std::string> SplitLinesKeepingEnds(const std::string& bytes);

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

// The time the file was last written, as Finnish wall time (FinnishTimeOfUtc), whatever the machine's
// time zone; false (time unchanged) when it cannot be told.
bool FileWriteTime(const std::string& fileName, TDateTime& time);
