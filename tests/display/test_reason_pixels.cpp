// Why no prices are shown, on the backend's own canvas (Qt offscreen on Linux, GDI under Wine): at
// the chart's size of the window's design size and of its smallest size, the reasons break into
// lines that stay inside the chart, and a press puts their whole text into the tooltip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CanvasConformance.h"
#include "DisplayTestSupport.h"
#include "OrvantiReadOut.h"
#include "RecordingCanvas.h"

namespace {

// What a fetch without curl.exe leaves: the exit status, then the shell's message with the whole
// command line, whose address is one word wider than any chart.
const std::vector<std::string> kReasons = {
    "Haku epäonnistui (paluukoodi 1).",
    "Can't recognize 'curl --fail --silent --show-error --max-time 30 --connect-timeout 10 "
    "--output Orvanti1.html https://yle.fi/aihe/tekstitv?P=189_0001&kieli=fi&muoto=teksti' as an internal or "
    "external command, operable program or batch file."};

struct Size {
  const char* name;
  int width, height;
};
// The chart's part of a window of 386 x 256 and of the smallest window, 160 x 120, under a strip of
// four hours (56 pixels).
const Size kSizes[] = {{"design size", 386, 200}, {"smallest size", 160, 64}};

std::vector<TColor> Pixels(TestSurface& surface, const Size& size) {
  std::vector<TColor> pixels;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) pixels.push_back(surface.Pixel(x, y));
  return pixels;
}

TEST(ReasonPixels, TheReasonsBreakIntoLinesInsideTheChartAndThePressShowsThemWhole) {
  for (const Size& size : kSizes) {
    for (const bool withDate : {false, true}) {
      SCOPED_TRACE(std::string(size.name) + (withDate ? ", over the empty chart" : ", no page date"));
      std::unique_ptr<TPorssihinnat> model = MakeModel(true);
      if (!withDate) model->Paivays.clear();
      TestDisplay display;
      Attach(display, *model);
      display.Input.NoPricesText = kReasons;

      // The picture without the text: white, or the chart's own steps.
      std::unique_ptr<TestSurface> plain = MakeSurface(size.width, size.height);
      if (withDate) display.DrawChart(plain->Draw());
      const std::vector<TColor> before = Pixels(*plain, size);
      std::unique_ptr<TestSurface> painted = MakeSurface(size.width, size.height);
      display.PaintBoxKayratPaint(painted->Draw());
      const std::vector<TColor> after = Pixels(*painted, size);

      // The letters: where the picture differs. Rows of them separated by blank rows are lines.
      int right = -1, lines = 0, black = 0;
      bool inLine = false;
      for (int y = 0; y < size.height; ++y) {
        bool letters = false;
        for (int x = 0; x < size.width; ++x) {
          const int i = y * size.width + x;
          if (after[i] == before[i]) continue;
          letters = true;
          right = std::max(right, x);
          if (after[i] == clBlack) ++black;
        }
        if (letters && !inLine) ++lines;
        inLine = letters;
      }
      EXPECT_GT(black, 100);
      // Nothing reaches the chart's right edge: the last letter ends two columns before it or more.
      EXPECT_LT(right, size.width - 2);
      // The two reasons take more lines than two, as many as the height has room for.
      EXPECT_GT(lines, 2);
      // Every line written is whole inside the chart: the one below it that would be cut by the
      // chart's foot is left out (the same text, recorded as measured on the backend).
      RecordingCanvas recorder(size.width, size.height);
      recorder.MeasureWith(&painted->Draw());
      display.PaintBoxKayratPaint(recorder);
      const std::vector<Record> texts = recorder.Calls(Op::TextOut);
      ASSERT_FALSE(texts.empty());
      const int textHeight = recorder.TextHeight();
      for (const Record& text : texts) EXPECT_LE(text.y1 + textHeight, size.height) << text.text;

      // The tooltip has the whole text, wherever the press lands.
      for (const int x : {5, size.width / 2}) {
        const std::string hint = ChartHintAt(display, x, size.width);
        EXPECT_NE(hint.find(kReasons[0] + "\n"), std::string::npos) << hint;
        EXPECT_NE(hint.find(kReasons[1]), std::string::npos) << hint;
      }
    }
  }
}

}  // namespace
