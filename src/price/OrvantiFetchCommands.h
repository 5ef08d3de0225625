// What the built-in fetch command lines of both platforms share: the server and the curl call.
// The lines themselves, DefaultHakukomento and DefaultHakukomentoQ, are written per platform in
// OrvantiFetchCommands_posix.cpp (sh) and OrvantiFetchCommands_win.cpp (cmd).
#pragma once

#include <string>

#include "OrvantiText.h"

// YLE publishes its teletext pages on this server.
inline const char kPageServer[] = "https://yle.fi";

// curl with its options, before the output file and the address. Certificate verification stays on
// (no -k); --fail keeps an HTTP error page out of the page file; the time limits keep a stalled or
// unreachable server from holding the fetch for long; the size limit keeps a runaway answer from
// filling the disk (a larger page would not be read anyway).
inline std::string CurlCommand() {
  constexpr int kMaxSeconds = 30;
  constexpr int kConnectSeconds = 10;
  return "curl --fail --silent --show-error --max-time " + std::to_string(kMaxSeconds) +
         " --connect-timeout " + std::to_string(kConnectSeconds) + " --max-filesize " +
         std::to_string(kMaxPageBytes);
}
