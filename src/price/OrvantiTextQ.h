// The quarter-hour price model: 96 slots a day from the four sub-pages of teletext page 189.
#pragma once

#include "OrvantiText.h"

class TPorssihinnatQ : public TPorssihinnat {
 public:
  // As TPorssihinnat's, with 96 slots a day and the quarter-hour fetch command.
  explicit TPorssihinnatQ(const TOrvantiSettings& settings = TOrvantiSettings());
  // The quarter-hour fetch command, run unchanged.
  std::string HakukomentoQ;
  TFetchReport Hae(TProcessRunner& runner) override;
  bool Tulkitse() override;
};
