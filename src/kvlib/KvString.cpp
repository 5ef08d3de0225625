#include "KvString.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace {

// Capitals and small letters at the same places: ASCII, the Latin-1 Nordic letters and their
// code-page-437 twins. 42 + 42 bytes, no byte twice.
constexpr char kUpperTable[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xC5\xC4\xD6\xDC\xC9\xC6\xC7\xD1"
    "\x8F\x8E\x99\x9A\x90\x92\x80\xA5"
    "abcdefghijklmnopqrstuvwxyz"
    "\xE5\xE4\xF6\xFC\xE9\xE6\xE7\xF1"
    "\x86\x84\x94\x81\x82\x91\x87\xA4";
constexpr int kHalf = 42;
static_assert(sizeof(kUpperTable) == 2 * kHalf + 1, "the upper-case table has two halves of 42");

// The table turned into a byte map once, so upper-casing is one lookup a byte.
std::array<unsigned char, 256> MakeUpperMap() {
  std::array<unsigned char, 256> map{};
  for (int b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>(b);
  for (int i = 0; i < kHalf; ++i) {
    map[static_cast<unsigned char>(kUpperTable[kHalf + i])] = static_cast<unsigned char>(kUpperTable[i]);
  }
  return map;
}

const std::array<unsigned char, 256>& UpperMap() {
  static const std::array<unsigned char, 256> map = MakeUpperMap();
  return map;
}

}  // namespace

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string UpperCaseNordic(const std::string& text) {
  const auto& map = UpperMap();
  std::string result(text);
  for (char& c : result) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
  return result;
}

std::string SplitFirstWord(std::string& text, std::string& word) {
  std::string first;
  std::string rest;
  const std::size_t blank = text.find_first_of(" \t");
  if (blank == std::string::npos) {
    first = text;
  } else {
    first = text.substr(0, blank);
    rest = TrimLeftBlanks(text.substr(blank + 1));
  }
  text = rest;
  word = first;
  return first;
}

std::string SplitAt(std::string& text, const std::string& separator, std::string& head) {
  std::string first;
  std::string rest;
  // An empty separator is never found, like a search for nothing in the original string routines.
  const std::size_t p = separator.empty() ? std::string::npos : text.find(separator);
  if (p == std::string::npos) {
    first = text;
  } else {
    first = text.substr(0, p);
    rest = text.substr(p + 1);
  }
  text = rest;
  head = first;
  return first;
}

std::string QuotedField(const std::string& text, char separator, int n) {
  if (n < 1) return std::string();
  // Positions count from 1 as in the scanner's description; 64-bit so no count can overflow.
  const int64_t length = static_cast<int64_t>(text.size());
  auto at = [&text](int64_t pos) { return text[static_cast<std::size_t>(pos - 1)]; };
  auto part = [&text](int64_t from, int64_t to) {
    return from > to
               ? std::string()
               : text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
  };

  int64_t field = 1;
  int64_t start = 1;
  int64_t end = 0;
  bool inQuotes = false;
  std::string result;
  for (int64_t p = 1; p <= length && field <= n; ++p) {
    end = p;
    const char c = at(p);
    if (inQuotes && c == '"') {
      if (field == n) result += part(start, p - 1);
      start = p + 1;
      inQuotes = false;
      end = p - 1;
    } else if (p == start && c == '"') {
      // A quote right after a closing one is a doubled quote: it stands for one quote character,
      // which belongs to the wanted field only (an earlier field's quote must not leak into it).
      if (field == n && p > 1 && at(p - 1) == '"') result += '"';
      inQuotes = true;
      start = p + 1;
    } else if (!inQuotes && c == separator) {
      const int64_t separatorPos = p;
      if (separator == ' ') {
        while (p < length && at(p + 1) == ' ') ++p;
      }
      ++field;
      if (field > n) {
        end = separatorPos - 1;
      } else {
        start = p + 1;
      }
    }
  }
  if (field < n) return std::string();
  result += part(start, end);
  return result;
}

std::string SubText(const std::string& text, int start, int length) {
  const int64_t size = static_cast<int64_t>(text.size());
  int64_t first = start;
  if (first == 0) {
    first = 1;
  } else if (first < 0) {
    first = size + first + 1;
  }
  int64_t count = length;
  if (count == 0) {
    count = size;
  } else if (count < 0) {
    count = size + count - first + 1;
  }
  // The wanted range first..first+count-1, clipped to the text's 1..size.
  int64_t last = first + count - 1;
  if (first < 1) first = 1;
  if (last > size) last = size;
  if (count <= 0 || first > last) return std::string();
  return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::string CharString(char c, int n) {
  if (n <= 0) return std::string();
  return std::string(static_cast<std::size_t>(n), c);
}

std::string Spaces(int n) {
  return CharString(' ', n);
}

std::string WordN(const std::string& text, int n) {
  if (n < 1) return std::string();
  int64_t counter = 1;
  bool inWord = false;
  std::size_t wordStart = std::string::npos;
  std::size_t wordEnd = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsBlank(text[i])) {
      if (!inWord && counter == n) wordStart = i;
      inWord = true;
    } else {
      if (inWord) {
        ++counter;
        if (counter > n) {
          wordEnd = i;
          break;
        }
      }
      inWord = false;
    }
  }
  if (wordStart == std::string::npos) return std::string();
  return text.substr(wordStart, wordEnd - wordStart);
}

std::string TrimLeftBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first);
}

TLista::TLista(const TLista& other) : lines_(other.lines_) {
  CopyCursorFrom(other);
}

TLista& TLista::operator=(const TLista& other) {
  if (this != &other) {
    lines_ = other.lines_;
    CopyCursorFrom(other);
  }
  return *this;
}

// A copied cursor must point into this list, not into the other one: it is moved to the same
// place by counting.
void TLista::CopyCursorFrom(const TLista& other) {
  hasCurrent_ = other.hasCurrent_;
  current_ = lines_.end();
  if (!hasCurrent_) return;
  const auto offset =
      std::distance(other.lines_.begin(), std::list<std::string>::const_iterator(other.current_));
  current_ = std::next(lines_.begin(), offset);
}

void TLista::Append(const std::string& text) {
  lines_.push_back(text);
  current_ = std::prev(lines_.end());
  hasCurrent_ = true;
}

void TLista::InsertBefore(const std::string& text) {
  current_ = lines_.insert(hasCurrent_ ? current_ : lines_.end(), text);
  hasCurrent_ = true;
}

bool TLista::Next() {
  if (!hasCurrent_) {
    if (lines_.empty()) return false;
    current_ = lines_.begin();
    hasCurrent_ = true;
    return true;
  }
  if (std::next(current_) == lines_.end()) return false;
  ++current_;
  return true;
}

bool TLista::Prev() {
  if (!hasCurrent_ || current_ == lines_.begin()) return false;
  --current_;
  return true;
}

bool TLista::IsFirst() const {
  return hasCurrent_ && current_ == lines_.begin();
}

void TLista::Clear() {
  lines_.clear();
  current_ = lines_.end();
  hasCurrent_ = false;
}
