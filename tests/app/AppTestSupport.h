// Shared pieces of the window tests: a working folder of its own for each test (the page files are
// read from the current folder), settings files, fixture pages with a date of the test's choosing,
// a stand-in fetch command that copies pages and logs each run, and a fake window.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "FakeHosts.h"
#include "FakeServices.h"
#include "FormHost.h"
#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvForms.h"
#include "KvWin.h"
#include "RecordingCanvas.h"
#include "TestFiles.h"

inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (std::string::size_type at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The page date of each fixture scenario.
inline std::string ScenarioDate(const std::string& scenario) {
  if (scenario == "both" || scenario == "afternoon") return "16.12.";
  if (scenario == "today-only") return "15.12.";
  if (scenario == "negative") return "21.12.";
  return std::string();
}

// A fixture page (Orvanti.html, Orvanti1.html ...) of a scenario, its date text replaced by date
// when one is given.
inline std::string FixturePage(const std::string& scenario, const std::string& name,
                               const std::string& date = "") {
  const std::string bytes = ReadBytes(std::string(ORVANTI_FIXTURES) + "/" + scenario + "/" + name);
  EXPECT_FALSE(bytes.empty()) << scenario << "/" << name;
  return date.empty() ? bytes : Replace(bytes, ScenarioDate(scenario), date);
}

inline const std::vector<std::string>& PageNames() {
  static const std::vector<std::string> names = {"Orvanti.html", "Orvanti1.html", "Orvanti2.html",
                                                 "Orvanti3.html", "Orvanti4.html"};
  return names;
}

// A fresh folder made the current one for the test's lifetime; settings and placements go to a file
// in it. The previous folder is restored and the folder removed afterwards.
class WorkFolder {
 public:
  WorkFolder() : path_(folder_.Path()) {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    IniFileName = Path("orvanti.ini");
    PlacementFile = IniFileName;
  }
  ~WorkFolder() {
    std::error_code error;
    std::filesystem::current_path(previous_, error);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  std::string Path(const std::string& name) const { return (path_ / name).string(); }

  // Every page of a scenario into the folder (or into its "next" folder, where the stand-in fetch
  // command takes them from), dated date when given.
  void PutPages(const std::string& scenario, const std::string& date = "",
                const std::string& into = ".") const {
    std::filesystem::create_directories(path_ / into);
    for (const std::string& name : PageNames())
      WriteBytes(Path(into + "/" + name), FixturePage(scenario, name, date));
  }
  void PutNextPages(const std::string& scenario, const std::string& date = "") const {
    PutPages(scenario, date, "next");
  }

  // A fetch command for both settings keys: it logs its arguments, waits while a file named "hold"
  // exists (so a test can act during the fetch), then copies the pages of "next" into the folder.
  std::string FetchCommand() const {
#ifdef _WIN32
    // The same as a batch file; a page-file name arrives in quotes. ping is the interpreter's only
    // way to pause (about a second a round).
    const std::string batch = Path("fetch.cmd");
    WriteBytes(batch,
               "@echo off\r\n"
               "if \"%~1\"==\"\" (>>\"" +
                   Path("fetch.log") + "\" echo run) else >>\"" + Path("fetch.log") +
                   "\" echo run %~1\r\n"
                   "set n=0\r\n"
                   ":hold\r\n"
                   "if not exist \"" +
                   Path("hold") +
                   "\" goto copy\r\n"
                   "set /a n+=1\r\n"
                   "ping -n 2 127.0.0.1 >nul\r\n"
                   "if %n% lss 30 goto hold\r\n"
                   ":copy\r\n"
                   "if exist \"" +
                   Path("next") + "\\*.html\" copy /y \"" + Path("next") + "\\*.html\" . >nul\r\n");
    return batch;
#else
    const std::string script = Path("fetch.sh");
    WriteBytes(script,
               "#!/bin/sh\n"
               "echo run \"$@\" >> '" +
                   Path("fetch.log") +
                   "'\n"
                   "n=0\n"
                   "while [ -e '" +
                   Path("hold") +
                   "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
                   "if [ -d '" +
                   Path("next") + "' ]; then cp '" + Path("next") + "'/*.html . ; fi\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
#endif
  }

  // The runs of the fetch command so far, one line each.
  std::vector<std::string> FetchRuns() const {
    std::vector<std::string> runs;
    std::ifstream in(Path("fetch.log"));
    for (std::string line; std::getline(in, line);) runs.push_back(line);
    return runs;
  }

 private:
  TempFolder folder_;
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Stand-in fetch commands that fail or succeed as a download can, in the platform's command
// interpreter; each gets the page-file name appended, as Hae appends it.
struct StandInFetches {
  // Writes curl's line for a host that cannot be found on its error output and ends with 6.
  std::string unresolved;
  // Writes an HTTP error page over the page file.
  std::string errorPage;
  // Does nothing and succeeds.
  std::string succeeds;
};

inline StandInFetches MakeStandInFetches(const WorkFolder& folder) {
#ifdef _WIN32
  WriteBytes(folder.Path("unresolved.cmd"),
             "@echo curl: (6) Could not resolve host: yle.fi>&2\r\n@exit /b 6\r\n");
  WriteBytes(folder.Path("errorpage.cmd"), "@echo ^<html^>502 Bad Gateway^</html^>> %1\r\n");
  return {folder.Path("unresolved.cmd"), folder.Path("errorpage.cmd"), "cmd /c rem"};
#else
  (void)folder;
  return {"sh -c 'echo \"curl: (6) Could not resolve host: yle.fi\" >&2; exit 6'",
          "sh -c 'printf \"<html>502 Bad Gateway</html>\" > \"$0\"'", "true"};
#endif
}

// The nine window settings and the model's key, so that nothing is written back at start-up.
struct Settings {
  std::string vaakapalkkeja = "4";
  std::string rajaH = "20";
  std::string rajaM = "12";
  std::string rajaL = "5";
  std::string hakukomento;
  std::string hakukomentoQ;
  std::string hakuaika = "14";
  std::string vartti = "0";
  std::string staticDate = "0";
};

inline std::string SettingsText(const Settings& s) {
  return "[Orvanti]\r\nVaakapalkkeja=" + s.vaakapalkkeja + "\r\nRajaH=" + s.rajaH + "\r\nRajaM=" + s.rajaM +
         "\r\nRajaL=" + s.rajaL + "\r\n\r\n[Hinnat]\r\nHakukomento=" + s.hakukomento +
         "\r\nHakukomentoQ=" + s.hakukomentoQ + "\r\nHakuaika=" + s.hakuaika + "\r\nVartti=" + s.vartti +
         "\r\n\r\n[Laskenta]\r\nStaticDate=" + s.staticDate + "\r\nJuoksevaPoikkeama=0\r\n";
}
