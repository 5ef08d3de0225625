#include "KvCommand.h"

#include "KvFileNames.h"
#include "KvString.h"

// Command lines are typed the way the command prompt takes them: split into program and
// parameters, then handed to the runner.
namespace {

bool IsQuotedWord(const std::string& word, char quote) {
  // A word that is one quote character alone begins and ends with it too.
  return !word.empty() && word.front() == quote && word.back() == quote;
}

}  // namespace

void SplitCommandLine(const std::string& commandLine, std::string& program, std::string& parameters,
                      int& showMode) {
  std::string rest = commandLine;
  std::string word;
  program.clear();
  // Every round takes at least one character off rest (a word, or the blank in front of an empty
  // word), so the loop ends; when only dropped words were there, program stays empty.
  while (!rest.empty()) {
    SplitFirstWord(rest, word);
    if (word.empty()) continue;
    const std::string upper = UpperCaseNordic(word);
    if (upper == "START") continue;
    if (IsQuotedWord(word, '"') || IsQuotedWord(word, '\'')) continue;
    if (upper == "/MIN") {
      showMode = 0;
      continue;
    }
    program = word;
    break;
  }
  parameters = rest;

  const std::string extension = UpperCaseNordic(ExtensionOf(program));
  if (extension == ".BAT" || extension == ".CMD") {
    parameters = "/C " + program + " " + parameters;
    program = GetEnvironment("comspec");
  }
}

void RunCommand(TProcessRunner& runner, const std::string& commandLine, int showMode) {
  std::string program;
  std::string parameters;
  SplitCommandLine(commandLine, program, parameters, showMode);
  runner.Open(program, parameters, showMode);
}

TProcessResult RunCommandAndWait(TProcessRunner& runner, const std::string& commandLine) {
  std::string program;
  std::string parameters;
  int showMode = 1;
  SplitCommandLine(commandLine, program, parameters, showMode);
  // A line without a program word starts nothing; ExecuteAndWait reports that like any program
  // that cannot be started, so the user learns that the fetch did not run.
  return runner.RunAndWait(program, parameters);
}
