// The last non-empty line of a started program's error output, taken in pieces as they come: what
// TProcessResult::LastErrorLine (OsEnv.h) holds. For the OS seam's implementations only.
#pragma once

#include <cstddef>
#include <string>

class TLastLine {
 public:
  // Takes the next size bytes of the output; a line end is "\n" or "\r".
  void Take(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == '\n' || c == '\r') {
        if (!current_.empty()) last_ = current_;
        current_.clear();
      } else if (current_.size() < kMaxLineKept) {
        current_ += c;
      }
    }
  }
  // The last non-empty line so far, without its line end (a line not yet ended counts).
  std::string Line() const { return current_.empty() ? last_ : current_; }

 private:
  // A line is kept up to this many characters.
  static constexpr std::size_t kMaxLineKept = 1000;
  std::string current_;
  std::string last_;
};
