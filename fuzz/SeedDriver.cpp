// Runs a fuzz target once on each of its seeds where libFuzzer is not there (the test build, with
// gcc): every regular file of the folders named on the command line, and every file named, in the
// order of their paths. Each input lies in a heap block of exactly its size, as libFuzzer hands it
// over, so that the sanitizers see a read past its end. A crash or a broken check of the target ends
// the process; a seed folder that holds no file is an error too, so that a moved folder does not
// leave a test that runs nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool AddSeeds(const fs::path& place, std::vector<fs::path>& seeds) {
  std::error_code error;
  if (fs::is_regular_file(place, error)) {
    seeds.push_back(place);
    return true;
  }
  if (!fs::is_directory(place, error)) {
    std::fprintf(stderr, "seed driver: %s is neither a file nor a folder\n", place.string().c_str());
    return false;
  }
  std::size_t found = 0;
  for (const auto& entry : fs::recursive_directory_iterator(place, error)) {
    if (entry.is_regular_file()) {
      seeds.push_back(entry.path());
      ++found;
    }
  }
  if (error || found == 0) {
    std::fprintf(stderr, "seed driver: no seed file in %s\n", place.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED_FOLDER_OR_FILE...\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> seeds;
  for (int i = 1; i < argc; ++i) {
    if (!AddSeeds(argv[i], seeds)) return 2;
  }
  std::sort(seeds.begin(), seeds.end());

  for (const fs::path& seed : seeds) {
    std::ifstream in(seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "seed driver: cannot read %s\n", seed.string().c_str());
      return 2;
    }
    std::printf("%s (%zu bytes)\n", seed.string().c_str(), bytes.size());
    std::fflush(stdout);
    const std::unique_ptr<uint8_t[]> input(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), input.get());
    LLVMFuzzerTestOneInput(input.get(), bytes.size());
  }
  std::printf("%zu seeds ran\n", seeds.size());
  return 0;
}
