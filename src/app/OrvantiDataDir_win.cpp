// On Windows the page files live in the current folder, as the program has always kept them.
#include "OrvantiDataDir.h"

bool TakeDataDirOption(std::vector<std::string>&) {
  return true;
}
