// File names: their parts by the platform's separator, and the running program's own.
#pragma once

#include <string>

// The platform's separator, kPathSeparator, comes from the OS seam; the helpers below take it as
// an argument so both forms can be tested everywhere.
#include "OsEnv.h"

// The directory part ending in exactly one separator; "." + separator for a bare name.
std::string DirectoryOf(const std::string& path, char separator = kPathSeparator);
// The file name without directory and last extension.
std::string BaseNameOf(const std::string& path, char separator = kPathSeparator);
// From the last period of the whole name to the end, or empty.
std::string ExtensionOf(const std::string& name);
// The name with everything from its last period replaced by "." + newExtension (no period
// doubled); an empty newExtension only cuts.
std::string ChangeExtension(const std::string& name, const std::string& newExtension);
// The full path of the running executable, and its directory.
std::string ProgramPath();
std::string ProgramDirectory();
