// The portable half of the shell services: the system runner and the argument splitting. What differs per
// platform is in KvWin_posix.cpp and KvWin_win.cpp.
#include "KvWin.h"

#include <string>
#include <vector>

namespace {

bool IsArgumentBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

void TSystemRunner::Open(const std::string& program, const std::string& parameters, int showMode) {
  ShellOpen(program, parameters, showMode);
}

TProcessResult TSystemRunner::RunAndWait(const std::string& program, const std::string& parameters) {
  return ExecuteAndWait(services_, program, parameters);
}

std::vector<std::string> SplitArguments(const std::string& parameters) {
  std::vector<std::string> args;
  std::string current;
  // A word exists once any character or any pair of quotes was seen, so "" gives an empty
  // argument while blanks alone give none.
  bool inWord = false;
  const std::string::size_type n = parameters.size();
  std::string::size_type i = 0;
  while (i < n) {
    char c = parameters[i];
    if (IsArgumentBlank(c)) {
      if (inWord) {
        args.push_back(current);
        current.clear();
        inWord = false;
      }
      ++i;
    } else if (c == '\'') {
      inWord = true;
      ++i;
      while (i < n && parameters[i] != '\'') current += parameters[i++];
      if (i < n) ++i;  // the closing quote; an unclosed quote runs to the end
    } else if (c == '"') {
      inWord = true;
      ++i;
      while (i < n && parameters[i] != '"') {
        char d = parameters[i];
        if (d == '\\' && i + 1 < n) {
          char e = parameters[i + 1];
          if (e == '\\' || e == '"' || e == '$' || e == '`') {
            current += e;
            i += 2;
            continue;
          }
        }
        current += d;
        ++i;
      }
      if (i < n) ++i;
    } else if (c == '\\') {
      inWord = true;
      // A backslash keeps the next character; a backslash at the very end stays itself.
      if (i + 1 < n) {
        current += parameters[i + 1];
        i += 2;
      } else {
        current += c;
        ++i;
      }
    } else {
      inWord = true;
      current += c;
      ++i;
    }
  }
  if (inWord) args.push_back(current);
  return args;
}
