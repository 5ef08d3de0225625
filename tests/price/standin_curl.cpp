// The one stand-in for curl of the tests that run the program's fetch commands without a network
// (the batch run, orvanti --cheapest, the Windows fetch, where Wine has no curl at all), built as
// "curl" (curl.exe) into a folder of its own that a test puts first on the search path. It takes
// the options of the fetch commands: "-o FILE" names the output file; the word that starts with
// "http" is the address, and the last part of its path names the page. Each run appends its
// arguments as one line to $FAKE_CURL_LOG when that is set, then serves from the folder
// $FAKE_CURL_PAGES:
//   PAGE exists        its bytes into FILE, exit status 0;
//   PAGE.cut exists    its bytes into FILE, then exit status 18, as curl after a transfer that
//                      broke off mid-way;
//   neither            nothing written, exit status 22, as curl --fail after an HTTP error;
//   no folder given    nothing written, exit status 7, as curl when the server cannot be reached.
// $FAKE_CURL_FAIL, when set to a number, fails every download with that status and nothing written
// (6: the host cannot be resolved, 28: timed out, ...). $FAKE_CURL_SLOW, when set, writes a page in
// pieces of 512 bytes, 10 ms apart, as over a slow line.
// $FAKE_CURL_GATE, when set, names a gate file that holds one download mid-way, so that a test can
// make something happen while a download is under way: the first download to get there (the one
// that makes the folder GATE.held) writes the first half of its page, makes the file GATE.reached
// and waits until the file GATE exists (at most a minute) before it writes the rest; the other
// downloads pass.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Fail(int status, const std::string& message) {
  std::cerr << "curl: (" << status << ") " << message << "\n";
  return status;
}

// True when this download is the one the gate holds: the first to make the folder GATE.held.
bool HeldAtGate() {
  const char* gate = std::getenv("FAKE_CURL_GATE");
  if (gate == nullptr || gate[0] == '\0') return false;
  std::error_code error;
  return std::filesystem::create_directory(std::string(gate) + ".held", error);
}

// Tells that the download is at the gate, then waits for the gate to open.
void WaitAtGate() {
  const std::string gate = std::getenv("FAKE_CURL_GATE");
  std::ofstream(gate + ".reached", std::ios::binary).close();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!std::filesystem::exists(gate) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::string url;
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    line += (i > 1 ? " " : "") + arg;
    if (arg == "-o" && i + 1 < argc) {
      output = argv[i + 1];
    } else if (arg.rfind("http", 0) == 0) {
      url = arg;
    }
  }
  if (const char* log = std::getenv("FAKE_CURL_LOG")) {
    std::ofstream(log, std::ios::binary | std::ios::app) << line << "\n";
  }
  if (output.empty() || url.empty()) return Fail(2, "no -o or no address");

  if (const char* fail = std::getenv("FAKE_CURL_FAIL"); fail != nullptr && fail[0] != '\0')
    return Fail(std::atoi(fail), "failing as asked");
  const char* pages = std::getenv("FAKE_CURL_PAGES");
  if (pages == nullptr || pages[0] == '\0') return Fail(7, "Failed to connect");
  const std::filesystem::path page = std::filesystem::path(pages) / url.substr(url.rfind('/') + 1);
  std::filesystem::path cut = page;
  cut += ".cut";
  const bool broken = std::filesystem::exists(cut);
  if (!broken && !std::filesystem::exists(page)) return Fail(22, "The requested URL returned error: 404");
  const std::string bytes = ReadAll(broken ? cut : page);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  const char* slow = std::getenv("FAKE_CURL_SLOW");
  const std::size_t piece = slow != nullptr && slow[0] != '\0' ? 512 : bytes.size();
  const bool held = HeldAtGate();
  std::size_t at = 0;
  if (held) {
    at = bytes.size() / 2;
    out.write(bytes.data(), static_cast<std::streamsize>(at));
    out.flush();
    WaitAtGate();
  }
  for (; at < bytes.size(); at += piece) {
    if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    out.write(bytes.data() + at, static_cast<std::streamsize>(std::min(piece, bytes.size() - at)));
    out.flush();
  }
  out.close();
  return broken ? Fail(18, "transfer closed with outstanding read data remaining") : 0;
}
