// A settings file may hold any bytes: a user edits it by hand, another program may have written
// it. Each input is such a file. The store opens it, reads and writes the program's own keys and
// every section and key name that the file itself shows, saves, and opens the saved file again;
// the window base loads, applies and saves its placement from it; the fetch command lines of the
// file are split into program and arguments (never run).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Clock.h"
#include "FakeHosts.h"
#include "FuzzFolder.h"
#include "KvFiles.h"
#include "KvForms.h"
#include "KvWin.h"

namespace {

// A window whose screen size is the input's choice, with a second screen to the right of the
// primary, on a desktop without a notification area.
void SetScreens(FakeFormHost& host, int width, int height) {
  host.screenWidth = width;
  host.screenHeight = height;
  host.screens = {{0, 0, width, height}, {width, 0, width, height}};
  host.tray.available = false;
  host.caption = "Orvanti";
  host.left = 100;
  host.top = 100;
  host.width = 386;
  host.height = 256;
  host.showing = true;
}

struct Key {
  const char* section;
  const char* key;
};

// The keys the program itself reads and writes.
const Key kProgramKeys[] = {
    {"Orvanti", "Vaakapalkkeja"},
    {"Orvanti", "RajaH"},
    {"Orvanti", "RajaM"},
    {"Orvanti", "RajaL"},
    {"Orvanti", "Paikka"},
    {"Hinnat", "Hakukomento"},
    {"Hinnat", "HakukomentoQ"},
    {"Hinnat", "Hakuaika"},
    {"Hinnat", "Vartti"},
    {"Laskenta", "StaticDate"},
    {"Laskenta", "JuoksevaPoikkeama"},
};

// A bound on the names taken from one file, so that a file of many short lines stays quick.
constexpr std::size_t kMaxNames = 12;

// The section and key names the file's own lines show, and their values.
void CollectNames(const std::vector<std::string>& lines, std::vector<std::string>& sections,
                  std::vector<std::string>& keys, std::vector<std::string>& values) {
  for (const std::string& line : lines) {
    if (IsSectionHeader(line) && sections.size() < kMaxNames) {
      sections.push_back(line.substr(1, line.find(']', 1) - 1));
    }
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos && keys.size() < kMaxNames) {
      keys.push_back(line.substr(0, equals));
      values.push_back(line.substr(equals + 1));
    }
  }
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "orvanti fuzz: %s\n", what);
  std::abort();
}

// A write changes one line, or inserts the key line, or adds a new section (with an empty line
// before it when needed) in one place: every other line stays, in its order.
bool OneEditApart(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::size_t first = 0;
  while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
  if (after.size() == before.size()) {
    return first >= before.size() ||
           std::equal(before.begin() + first + 1, before.end(), after.begin() + first + 1);
  }
  if (after.size() < before.size() || after.size() - before.size() > 3) return false;
  return std::equal(before.begin() + first, before.end(),
                    after.begin() + first + (after.size() - before.size()));
}

void Write(const std::string& section, const std::string& key, const std::string& value) {
  const std::vector<std::string> before = IniFile.Lines();
  IniFile.WriteString(section, key, value);
  Check(OneEditApart(before, IniFile.Lines()), "a write changed more than its own place");
}

void SplitCommand(const std::string& commandLine) {
  std::string program;
  std::string parameters;
  int showMode = 1;
  SplitCommandLine(commandLine, program, parameters, showMode);
  SplitArguments(parameters);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  IniFileName = FuzzPath("orvanti.ini");
  PlacementFile = IniFileName;
  WriteFuzzFile(IniFileName, bytes);

  std::vector<std::string> sections;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  IniFile.Open("");
  CollectNames(IniFile.Lines(), sections, keys, values);
  std::string text;
  int number = 0;
  bool flag = false;
  for (const Key& k : kProgramKeys) {
    IniFile.ReadString(k.section, k.key, "", text);
    SplitCommand(text);
    IniFile.ReadInteger(k.section, k.key, 0, number);
    IniFile.ReadBoolean(k.section, k.key, false, flag);
  }
  for (const std::string& section : sections) {
    for (const std::string& key : keys) IniFile.ReadString(section, key, "", text);
  }
  for (const std::string& value : values) SplitCommand(value);

  // Writes land on found keys, in found sections before the next header, at the end, or in a new
  // section, as the file's shape decides.
  for (std::size_t i = 0; i < sections.size() && i < keys.size(); ++i) {
    Write(sections[i], keys[i], values[i]);
  }
  for (const std::string& section : sections) IniFile.WriteInteger(section, "Uusi", number);
  for (const std::string& key : keys) IniFile.WriteBoolean("Orvanti", key, flag);
  for (const Key& k : kProgramKeys) Write(k.section, k.key, text);
  // Every line keeps its own line end and none holds a CR or LF (they all come from lines read), so
  // the saved file reads back as the same lines.
  const std::vector<std::string> saved = IniFile.Lines();
  IniFile.Release();

  IniFile.Open(IniFileName);
  Check(IniFile.Lines() == saved, "the saved file does not read back as its lines");
  for (const Key& k : kProgramKeys) IniFile.ReadString(k.section, k.key, "", text);
  IniFile.Release();

  struct Screen {
    int width, height;
  };
  static const Screen kScreens[] = {{1920, 1080}, {2560, 1440}, {800, 600}, {0, 0}};
  const Screen screen = kScreens[size % (sizeof(kScreens) / sizeof(kScreens[0]))];
  // The placement of the window whose caption names the section, and of windows named after the
  // file's own sections.
  WriteFuzzFile(IniFileName, bytes);
  FixedClock clock(EncodeDateTime(2025, 12, 16, 14, 2, 0));
  FakeFormHost host;
  SetScreens(host, screen.width, screen.height);
  TKvForm form(host, clock);
  form.FormCreate();
  form.FormActivate();
  form.SavePlacement();
  for (const std::string& section : sections) {
    host.SetCaption(section);
    form.LoadPlacement();
    form.PlacementToText();
  }
  for (const std::string& value : values) form.TextToPlacement(value);
  form.TextToPlacement(bytes);
  form.KeepOnScreen();
  form.SavePlacement();
  return 0;
}
