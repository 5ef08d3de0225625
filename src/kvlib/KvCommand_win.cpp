// Command-line arguments for Windows programs.
#include "KvCommand.h"

std::string QuoteArgument(const std::string& text) {
  // Double quotes: a file name cannot hold a double quote.
  std::string quoted = "\"" + text;
  // Backslashes before the closing quote would escape it.
  std::string::size_type trailing = 0;
  while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\') ++trailing;
  quoted.append(trailing, '\\');
  return quoted + "\"";
}
