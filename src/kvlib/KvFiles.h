// The file services in one include: text files, file names, the settings store and the command
// runner, each declared in its own header.
#pragma once

#include "KvCommand.h"
#include "KvFileNames.h"
#include "KvIniFile.h"
#include "KvTextFiles.h"
