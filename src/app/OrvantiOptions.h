// The options that only tell about the program: --help (-h) and --version. They are taken before
// anything else and need no display; every other argument keeps its meaning.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// True when the first argument is "--help", "-h" or "--version".
bool IsInfoOption(const std::vector<std::string>& args);

// For such arguments: writes the usage (naming settingsFile as the settings file) or
// "orvanti VERSION" to out; returns the exit status, 0.
int WriteInfo(const std::vector<std::string>& args, const std::string& settingsFile, std::ostream& out);
