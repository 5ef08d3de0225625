// A full paint of the window's two areas (the bar strip and the day chart, from the fixture pages)
// on the Qt canvas into images, next to the floor: the same drawing calls turned into QPainter's own
// calls (drawRect, drawLine with a dash pattern, drawText) on images of the same size. The ratio of
// the medians, canvas over floor, is printed at the end for each window size.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OrvantiDisplay.h"
#include "OrvantiTextQ.h"
#include "QtCanvas.h"

namespace {

const std::string kPages = std::string(ORVANTI_FIXTURES) + "/both/Orvanti";
constexpr int kStripHeight = 4 * 14;  // four rows of the default strip

QColor ToQColor(TColor c) {
  return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The floor: each drawing call as the one QPainter call nearest to it, no pixel rules of its own.
class PainterCanvas : public Canvas {
 public:
  PainterCanvas(QImage& image) : image_(image) {}
  void Begin() { painter_.begin(&image_); }
  void End() { painter_.end(); }
  QPainter& Painter() { return painter_; }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }

  void Rectangle(int left, int top, int right, int bottom) override {
    UsePen();
    painter_.setBrush(ToQColor(BrushColor()));
    painter_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
  }
  void Ellipse(int left, int top, int right, int bottom) override {
    UsePen();
    painter_.setBrush(ToQColor(BrushColor()));
    painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  }
  void MoveTo(int x, int y) override { at_ = QPoint(x, y); }
  void LineTo(int x, int y) override {
    UsePen();
    painter_.drawLine(at_, QPoint(x, y));
    at_ = QPoint(x, y);
  }
  void TextOut(int x, int y, const std::string& text) override {
    QFont font(QString::fromStdString(FontName()));
    font.setPixelSize(std::max(1, std::abs(FontHeight())));
    painter_.setFont(font);
    const QString s = QString::fromUtf8(text.c_str());
    const QFontMetrics metrics = painter_.fontMetrics();
    painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(BrushColor()));
    painter_.setPen(ToQColor(FontColor()));
    painter_.drawText(x, y + metrics.ascent(), s);
  }

 private:
  void UsePen() {
    QPen pen(ToQColor(PenColor()));
    pen.setWidth(0);
    if (PenStyle() == TPenStyle::Dot) pen.setDashPattern({3, 3});
    painter_.setPen(pen);
  }

  QImage& image_;
  QPainter painter_;
  QPoint at_;
};

// The price model of the fixture pages and a display showing it at 13:20.
struct Scene {
  TPorssihinnatQ model;
  TOrvantiDisplay display;

  Scene() {
    model.PerusNimi = kPages;
    model.Tyhjenna();
    bool parsed = false;
    for (int n = 1; n <= 4; ++n)
      if (model.LueSivu(model.PerusNimi + std::to_string(n) + ".html")) parsed = model.Tulkitse();
    if (parsed) model.Laske();
    display.Input.PriceModel = &model;
    display.Input.SlotsPerDay = model.JaksojaPaivassa;
    display.Input.CurrentHour = 13;
    display.Input.CurrentMinute = 20;
    display.Input.CurrentQuarter = 13 * 4 + 1;
  }
  bool Ready() const { return !model.Paivays.empty(); }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void EnsureApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_paint";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

// The window's areas at that window size.
struct Areas {
  QImage strip;
  QImage chart;
  Areas(int width, int height)
      : strip(width, kStripHeight, QImage::Format_RGB32),
        chart(width, height - kStripHeight, QImage::Format_RGB32) {}
};

void BM_PaintCanvas(benchmark::State& state) {
  EnsureApplication();
  Scene& scene = TheScene();
  if (!scene.Ready()) return state.SkipWithError("fixture pages not found or not parsed");
  Areas areas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QtPainterCanvas strip;
  QtPainterCanvas chart;
  for (auto _ : state) {
    // As the window's paint: a painter on each area, which starts on white.
    QPainter stripPainter(&areas.strip);
    QPainter chartPainter(&areas.chart);
    stripPainter.fillRect(areas.strip.rect(), Qt::white);
    chartPainter.fillRect(areas.chart.rect(), Qt::white);
    strip.Attach(&stripPainter, areas.strip.width(), areas.strip.height());
    chart.Attach(&chartPainter, areas.chart.width(), areas.chart.height());
    scene.display.PaintBoxPalkitPaint(strip);
    scene.display.PaintBoxKayratPaint(chart);
    strip.Detach();
    chart.Detach();
    benchmark::DoNotOptimize(areas.chart.constBits());
    benchmark::ClobberMemory();
  }
}

void BM_PaintQPainter(benchmark::State& state) {
  EnsureApplication();
  Scene& scene = TheScene();
  if (!scene.Ready()) return state.SkipWithError("fixture pages not found or not parsed");
  Areas areas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PainterCanvas strip(areas.strip);
  PainterCanvas chart(areas.chart);
  for (auto _ : state) {
    strip.Begin();
    chart.Begin();
    strip.Painter().fillRect(areas.strip.rect(), Qt::white);
    chart.Painter().fillRect(areas.chart.rect(), Qt::white);
    scene.display.PaintBoxPalkitPaint(strip);
    scene.display.PaintBoxKayratPaint(chart);
    strip.End();
    chart.End();
    benchmark::DoNotOptimize(areas.chart.constBits());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_PaintCanvas)
    ->Name("PaintCanvas")
    ->Args({386, 256})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintQPainter)
    ->Name("PaintQPainter")
    ->Args({386, 256})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// Keeps the CPU time of each run (the median when repetitions are asked for) to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      std::string name = run.benchmark_name();
      name = name.substr(0, name.find("_median"));
      const std::size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      cpu_[name.substr(slash + 1)][name.substr(0, slash)] = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [size, times] : cpu_) {
      const auto canvas = times.find("PaintCanvas");
      const auto floor = times.find("PaintQPainter");
      if (canvas == times.end() || floor == times.end() || floor->second <= 0) continue;
      std::printf("ratio canvas/QPainter at %s: %.2f\n", size.c_str(), canvas->second / floor->second);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
