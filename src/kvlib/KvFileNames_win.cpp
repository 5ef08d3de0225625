// File names on Windows: backslash-separated, compared without regard to case, settings beside the
// program.
#include "KvFileNames.h"
#include "KvIniFile.h"

const char kPathSeparator = '\\';
const bool kFileNamesIgnoreCase = true;

std::string DefaultIniFileName() {
  return ProgramDirectory() + BaseNameOf(ProgramPath()) + ".ini";
}
