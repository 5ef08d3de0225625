// Text at the edge of the Windows API: the program keeps UTF-8, the wide functions take UTF-16.
// The one conversion of the program, for the window backend and the shell services alike; built
// on Windows only. Nothing here fails or throws.
#pragma once

#include <cstddef>
#include <string>

// What becomes of bytes that are no valid UTF-8.
enum class TInvalidUtf8 {
  Replace,       // each bad sequence becomes U+FFFD
  AnsiCodePage,  // the whole text is read in the ANSI code page (an older file written in it)
};

// UTF-8 to UTF-16.
std::wstring Utf8ToWide(const std::string& text, TInvalidUtf8 invalid = TInvalidUtf8::Replace);
// UTF-16 to UTF-8.
std::string WideToUtf8(const std::wstring& text);
// The first maxUnits UTF-16 units of text at most, never cut between the two halves of a
// character beyond the basic plane (a surrogate pair).
std::wstring TruncateUtf16(const std::wstring& text, std::size_t maxUnits);
