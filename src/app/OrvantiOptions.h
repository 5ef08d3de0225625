// The options that only tell about the program, --help (-h) and --version, the cheapest-window
// query --cheapest and --close, which closes the running window. They are taken before anything else and need
// no display; every other argument keeps its meaning.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// True when the first argument is "--help", "-h" or "--version".
bool IsInfoOption(const std::vector<std::string>& args);

// For such arguments: writes the usage (naming settingsFile as the settings file) or
// "orvanti VERSION" to out; returns the exit status, 0.
int WriteInfo(const std::vector<std::string>& args, const std::string& settingsFile, std::ostream& out);

// The exit status of a command line with an unknown option.
constexpr int kUnknownOptionStatus = 2;

// The first argument that starts with "--" and is no option where it stands (only "--data-dir" as
// the first argument is, once --help, --version and --cheapest have been taken); empty when there
// is none.
std::string UnknownOption(const std::vector<std::string>& args);

// Writes one line naming the option and then the usage to err; returns kUnknownOptionStatus.
int WriteUnknownOption(const std::string& option, const std::string& settingsFile, std::ostream& err);

// True when the first argument is "--close".
bool IsCloseOption(const std::vector<std::string>& args);

// True when the first argument is "--cheapest", "--cheapest-total", "--cheapest-spot" or
// "--cheapest-hourly".
bool IsCheapestOption(const std::vector<std::string>& args);

// What --cheapest MINUTES BASENAME [-|+] asks for.
struct TCheapestRequest {
  int Minutes = 0;
  std::string BaseName;
  // "-", "+", or empty when none was given (then nothing is fetched).
  std::string Mode;
  // Which prices are searched: as the setting Naytetaan says (--cheapest, --cheapest-hourly), the
  // price paid (--cheapest-total) or the exchange price (--cheapest-spot).
  enum class TPrices { AsShown, Total, Spot };
  TPrices Prices = TPrices::AsShown;
  // The search runs on the hourly means of those prices, in whole hours (--cheapest-hourly).
  bool HourlyMeans = false;
};

// Reads the arguments of --cheapest, --cheapest-total, --cheapest-spot or --cheapest-hourly (args[0]). True
// with request filled when MINUTES is a whole number from 15 to 1440 in decimal digits, BASENAME is there and
// a fourth argument, if any, is "-" or "+"; otherwise false with error set to one line saying what is wrong.
bool ParseCheapestOptions(const std::vector<std::string>& args, TCheapestRequest& request,
                          std::string& error);
