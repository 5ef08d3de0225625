// A small program that the lock tests start beside themselves, the same on every platform:
//   lock_helper save FILE NAME ROUNDS   each round opens the settings store FILE, reads the count
//                                       under key NAME of section "Orvanti", writes it back one
//                                       higher with a long value of its own (so that a save takes
//                                       a while) and releases the store
//   lock_helper read FILE TIMES         reads the store FILE TIMES times; exit status 5 when a
//                                       read is not whole (see Read)
//   lock_helper hold KEY READY GO       takes the process lock KEY, creates the file READY, waits
//                                       until the file GO exists, then ends without letting the
//                                       lock go (the system must)
//   lock_helper count KEY FILE ROUNDS   each round takes the process lock KEY, reads the number in
//                                       FILE, writes it back one higher and lets the lock go; exit
//                                       status 6 when the lock could not be had
// Two savers without a lock between them would lose counts or mix their files.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "KvIniFile.h"
#include "KvStrNum.h"
#include "KvTextFiles.h"
#include "KvWin.h"

namespace {

int Save(const std::string& file, const std::string& name, int rounds) {
  const std::string fill(20000, name.empty() ? 'x' : name[0]);
  for (int i = 0; i < rounds; ++i) {
    IniFile.Open(file);
    int count = 0;
    IniFile.ReadInteger("Orvanti", name, 0, count);
    IniFile.WriteInteger("Orvanti", name, count + 1);
    IniFile.WriteString("Orvanti", "Fill" + name, fill);
    IniFile.Release();
    // A save that did not land is told by the exit status, with the reason a plain save gives.
    int saved = 0;
    IniFile.Open(file);
    IniFile.ReadInteger("Orvanti", name, 0, saved);
    IniFile.Release();
    if (saved != count + 1) {
      std::string error;
      WriteFileBytes(file + ".probe", "x", &error);
      std::fprintf(stderr, "round %d: saved %d, not %d (%s)\n", i, saved, count + 1, error.c_str());
      return 4;
    }
  }
  return 0;
}

// Reads the store times times as the program reads it: the section and whole keys of the savers
// (a count or the long value of A or B), never a piece of a save.
int Read(const std::string& file, int times) {
  for (int i = 0; i < times; ++i) {
    IniFile.Open(file);
    const std::vector<std::string> lines = IniFile.Lines();
    IniFile.Release();
    if (lines.empty() || lines[0] != "[Orvanti]") return 5;
    for (std::size_t k = 1; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      const bool count = (line.rfind("A=", 0) == 0 || line.rfind("B=", 0) == 0) && line.size() <= 5;
      const bool fill =
          line == "FillA=" + std::string(20000, 'A') || line == "FillB=" + std::string(20000, 'B');
      if (!count && !fill) {
        std::fprintf(stderr, "read %d, line %d: %.40s\n", i, static_cast<int>(k), line.c_str());
        return 5;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

int Hold(const std::string& key, const std::string& ready, const std::string& go) {
  TProcessLock lock(key);
  if (!lock.TryAcquire()) return 3;
  std::ofstream(ready).put('1');
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(go) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // No destructor, no Release: the lock must go with the process.
  std::_Exit(0);
}

int Count(const std::string& key, const std::string& file, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    TProcessLock lock(key);
    if (!lock.Acquire(30000)) return 6;
    int count = 0;
    std::ifstream(file) >> count;
    std::ofstream(file, std::ios::trunc) << count + 1;
    lock.Release();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "save" && argc == 5) return Save(argv[2], argv[3], TextToInt(argv[4]));
  if (mode == "read" && argc == 4) return Read(argv[2], TextToInt(argv[3]));
  if (mode == "hold" && argc == 5) return Hold(argv[2], argv[3], argv[4]);
  if (mode == "count" && argc == 5) return Count(argv[2], argv[3], TextToInt(argv[4]));
  return 2;
}
