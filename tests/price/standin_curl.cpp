// A stand-in for curl in the fetch tests where no real one can run (Wine has none). It takes the
// options of the fetch commands: "-o FILE" names the output file; the word that starts with
// "http" is the address, and the last part of its path names the page. Each run appends its
// arguments as one line to $FAKE_CURL_LOG when that is set, then serves from the folder
// $FAKE_CURL_PAGES:
//   PAGE exists        its bytes into FILE, exit status 0;
//   PAGE.cut exists    its bytes into FILE, then exit status 18, as curl after a transfer that
//                      broke off mid-way;
//   neither            nothing written, exit status 22, as curl --fail after an HTTP error;
//   no folder given    nothing written, exit status 7, as curl when the server cannot be reached.
// $FAKE_CURL_FAIL, when set to a number, fails every download with that status and nothing written
// (6: the host cannot be resolved, 28: timed out, ...).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Fail(int status, const std::string& message) {
  std::cerr << "curl: (" << status << ") " << message << "\n";
  return status;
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
  std::ofstream(output, std::ios::binary | std::ios::trunc) << ReadAll(broken ? cut : page);
  return broken ? Fail(18, "transfer closed with outstanding read data remaining") : 0;
}
