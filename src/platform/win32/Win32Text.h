// Text at the edge of the Win32 API: the program keeps UTF-8, the wide functions take UTF-16.
// Invalid UTF-8 becomes U+FFFD; nothing here fails or throws.
#pragma once

#include <string>

// UTF-8 to UTF-16.
std::wstring Utf8ToWide(const std::string& text);
// UTF-16 to UTF-8.
std::string WideToUtf8(const std::wstring& text);
