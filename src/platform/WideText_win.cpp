/*
 * Each conversion calls Windows twice, first without a buffer to learn the length, then into a
 * string of that size. The source size is passed explicitly, so embedded null characters are
 * converted and no terminator is counted. Empty text returns early because the calls reject a size
 * of zero.
 */
#include "WideText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

std::wstring Utf8ToWide(const std::string& text, TInvalidUtf8 invalid) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  UINT codePage = CP_UTF8;
  // The strict flag makes invalid bytes yield 0, which leads to the ANSI reading below.
  int length = MultiByteToWideChar(CP_UTF8, invalid == TInvalidUtf8::AnsiCodePage ? MB_ERR_INVALID_CHARS : 0,
                                   text.data(), size, nullptr, 0);
  if (length <= 0 && invalid == TInvalidUtf8::AnsiCodePage) {
    codePage = CP_ACP;
    length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  }
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string WideToUtf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::wstring TruncateUtf16(const std::wstring& text, std::size_t maxUnits) {
  if (text.size() <= maxUnits) return text;
  // With maxUnits 3 and a pair at indexes 2 and 3, text[2] is a high surrogate and two units
  // remain.
  std::size_t length = maxUnits;
  // A high surrogate at the cut would be left without its low half.
  if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
  return text.substr(0, length);
}
