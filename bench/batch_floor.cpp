// The floor of the batch run: reads the four quarter-hour page files (base + "1.html" .. "4.html")
// and writes a file of the given size, as the export does, with nothing else. No toolkit, no parsing.
//
//   batch_floor BASE OUTPUT BYTES
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::size_t read = 0;
  for (int n = 1; n <= 4; ++n) {
    std::ifstream page(std::string(argv[1]) + std::to_string(n) + ".html", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    read += text.size();
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << std::string(std::strtoul(argv[3], nullptr, 10), read > 0 ? 'x' : '-');
  return out ? 0 : 1;
}
