// File names: their parts by the platform's separator, and the running program's own.
#pragma once

#include <string>

// The directory separator of the platform: backslash on Windows, slash elsewhere. The helpers
// below take it as an argument so both forms can be tested everywhere.
extern const char kPathSeparator;
// True where the system takes two names that differ only in case for the same file (Windows).
extern const bool kFileNamesIgnoreCase;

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
