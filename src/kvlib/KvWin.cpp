// The portable half of the shell services: the hooks the window installs and the argument
// splitting. What differs per platform is in KvWin_posix.cpp and KvWin_win.cpp.
#include "KvWin.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::function<void(int)>& MessagePump() {
  static std::function<void(int)> pump;
  return pump;
}

std::function<bool()>& ShutdownQuery() {
  static std::function<bool()> query;
  return query;
}

bool IsArgumentBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

void SetMessagePump(std::function<void(int maxWaitMs)> pump) {
  MessagePump() = std::move(pump);
}

void SetShutdownQuery(std::function<bool()> query) {
  ShutdownQuery() = std::move(query);
}

std::function<void(int maxWaitMs)> InstalledMessagePump() {
  return MessagePump();
}

std::function<bool()> InstalledShutdownQuery() {
  return ShutdownQuery();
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
