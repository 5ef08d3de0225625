// Page files as a download may leave them: any bytes. Each input goes the whole way of a reload in
// both price models (page reader and character references, parser, statistics), then through the
// day shift, the export file, the bar strip, the chart and the chart's read-out.
//
// The input is the hourly page file. Split at its form feeds (byte 12) it also gives the
// quarter-hour sub-pages 1 to 4; sub-pages it does not reach are missing files. Its last byte
// picks the window offset of the statistics that the models are made with: 0 for a page that ends
// in a line feed, as real pages do.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FuzzFolder.h"
#include "KvFiles.h"
#include "KvStrNum.h"
#include "OrvantiDisplay.h"
#include "OrvantiReadOut.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"

namespace {

constexpr char kSubPageBreak = '\f';

// The canvas keeps the pen, brush and font; this one draws nothing, since recording every call
// would make each run many times slower.
class StateCanvas : public Canvas {
 public:
  StateCanvas(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void TextOut(int, int, const std::string&) override {}

 private:
  int width_, height_;
};

int OffsetFor(const std::string& page) {
  if (page.empty()) return 0;
  const auto picked = static_cast<int8_t>(static_cast<unsigned char>(page.back()) ^ '\n');
  // The two ends of the byte stand for the ends of what the settings file can hold.
  if (picked == INT8_MAX) return INT_MAX;
  if (picked == INT8_MIN) return INT_MIN;
  return picked;
}

void Draw(TPorssihinnat& model, std::size_t variant) {
  struct Size {
    int width, height;
  };
  static const Size kSizes[] = {{386, 256}, {0, 0}, {25, 20}, {1, 1}, {4000, 3000}};
  const Size size = kSizes[variant % (sizeof(kSizes) / sizeof(kSizes[0]))];

  TOrvantiDisplay display;
  display.Input.SlotsPerDay = model.JaksojaPaivassa;
  display.Input.PriceModel = &model;
  // The window keeps the strip at 1 to 24 hours and the top limit at 1 or more; the clock gives
  // hours 0 to 23.
  display.Input.CurrentHour = static_cast<int>(variant % 24);
  display.Input.CurrentMinute = static_cast<int>(variant % 60);
  display.Input.CurrentQuarter = display.Input.CurrentHour * 4 + display.Input.CurrentMinute / 15;
  display.Input.Vaakapalkkeja = 1 + static_cast<int>(variant % 24);
  display.Input.RajaH = variant % 7 == 0 ? INT_MAX : 20;
  display.Input.RajaM = variant % 5 == 0 ? INT_MIN : 12;
  display.Input.RajaL = variant % 3 == 0 ? -5 : 5;

  StateCanvas strip(size.width, size.height);
  display.PaintBoxPalkitPaint(strip);
  StateCanvas chart(size.width, size.height);
  display.PaintBoxKayratPaint(chart);
  for (int x :
       {0, ChartLeftMargin, ChartLeftMargin + 1, size.width / 2, size.width - 1, size.width, INT_MAX}) {
    ChartHintAt(display, x, size.width);
  }
}

// One reload as the window does it, then the day shift and the export.
void Reload(TPorssihinnat& model, const std::string& baseName, std::size_t variant) {
  model.PerusNimi = baseName;
  model.Tyhjenna();
  bool parsed = false;
  for (const std::string& name : model.PageFiles()) {
    if (model.LueSivu(name)) parsed = model.Tulkitse();
  }
  if (parsed) model.Laske();
  Draw(model, variant);
  model.VieTsv("");
  model.Paivays = "1.1.";
  model.SiirraPaiva();
  model.Laske();
  Draw(model, variant + 1);
  model.VieTsv(baseName + "-shifted.tsv");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  const std::string baseName = FuzzPath("Orvanti");
  TOrvantiSettings settings;
  settings.JuoksevaPoikkeama = OffsetFor(page);

  WriteFuzzFile(PageFileNames(baseName, 24).front(), page);
  const std::vector<std::string> subPages = PageFileNames(baseName, 96);
  std::size_t from = 0;
  for (int n = 1; n <= 4; ++n) {
    const std::string& name = subPages[n - 1];
    if (from > page.size()) {
      RemoveFuzzFile(name);
      continue;
    }
    // The fourth sub-page takes the rest, form feeds and all.
    const std::size_t end = n == 4 ? std::string::npos : page.find(kSubPageBreak, from);
    WriteFuzzFile(name, page.substr(from, end == std::string::npos ? std::string::npos : end - from));
    from = end == std::string::npos ? page.size() + 1 : end + 1;
  }

  TPorssihinnat hourly(settings);
  Reload(hourly, baseName, size);
  TPorssihinnatQ quarters(settings);
  Reload(quarters, baseName, size);
  return 0;
}
