// Text at the edge of the Win32 API: the program keeps UTF-8, the wide functions take UTF-16.
// Invalid UTF-8 becomes U+FFFD; nothing here fails or throws.
#pragma once

#include <cstddef>
#include <string>

// UTF-8 to UTF-16.
std::wstring Utf8ToWide(const std::string& text);
// UTF-16 to UTF-8.
std::string WideToUtf8(const std::wstring& text);
// The first maxUnits UTF-16 units of text at most, never cut between the two halves of a
// character beyond the basic plane (a surrogate pair).
std::wstring TruncateUtf16(const std::wstring& text, std::size_t maxUnits);
