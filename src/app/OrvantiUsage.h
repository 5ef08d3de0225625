// The usage that --help prints, and an unknown option after its line: what holds on the platform
// the program is built for, the Linux program's or Orvanti.exe's.
#pragma once

#include <ostream>
#include <string>

// Writes the usage to out, naming settingsFile as the settings file.
void WriteUsage(const std::string& settingsFile, std::ostream& out);
