// A small program that the runner tests start, the same on every platform:
//   runner_helper args FILE [ARG...]   writes each ARG as "[ARG]" into FILE
//   runner_helper late MS FILE TEXT    sleeps MS milliseconds, then writes TEXT into FILE
//   runner_helper gate GATE FILE TEXT  waits until the file GATE exists, then writes TEXT into FILE
//   runner_helper exit CODE            ends with the exit code CODE
//   runner_helper fail CODE [LINE...]  writes each LINE on its error output, ends with CODE
//   runner_helper window FILE          Windows: writes "show=N console=V" into FILE, N the show
//                                      code it was started with, V 1 when it has a visible
//                                      console window, else 0
// FILE is written under a temporary name and renamed, so a reader never sees half of it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

void WriteWhole(const std::string& fileName, const std::string& text) {
  const std::string temporary = fileName + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::error_code error;
  std::filesystem::rename(temporary, fileName, error);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "args" && argc > 2) {
    std::string text;
    for (int i = 3; i < argc; ++i) text += std::string("[") + argv[i] + "]";
    WriteWhole(argv[2], text);
    return 0;
  }
  if (mode == "late" && argc == 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    WriteWhole(argv[3], argv[4]);
    return 0;
  }
  if (mode == "gate" && argc == 5) {
    // Bounded, so a test that fails before opening the gate leaves no program running for long.
    for (int i = 0; i < 3000 && !std::filesystem::exists(argv[2]); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    WriteWhole(argv[3], argv[4]);
    return 0;
  }
  if (mode == "exit" && argc == 3) return std::atoi(argv[2]);
  if (mode == "fail" && argc >= 3) {
    for (int i = 3; i < argc; ++i) std::cerr << argv[i] << "\n";
    return std::atoi(argv[2]);
  }
#ifdef _WIN32
  if (mode == "window" && argc == 3) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
    const HWND console = GetConsoleWindow();
    const bool visible = console != nullptr && IsWindowVisible(console);
    WriteWhole(argv[2], "show=" + std::to_string(show) + " console=" + (visible ? "1" : "0"));
    return 0;
  }
#endif
  return 2;
}
