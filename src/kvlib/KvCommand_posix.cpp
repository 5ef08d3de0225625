// Command-line arguments for sh.
#include "KvCommand.h"

std::string QuoteArgument(const std::string& text) {
  // Single quotes by the POSIX rules: an embedded ' is written '\''.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}
