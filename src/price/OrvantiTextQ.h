// The quarter-hour price model: 96 slots a day from the four sub-pages of teletext page 189.
#pragma once

#include "OrvantiText.h"

// The quarter-hour fetch command, run unchanged.
extern std::string HakukomentoQ;
std::string DefaultHakukomentoQ();

class TPorssihinnatQ : public TPorssihinnat {
 public:
  TPorssihinnatQ();
  TFetchReport Hae() override;
  bool Tulkitse() override;
};
