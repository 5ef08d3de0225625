// <windows.h> defines TextOut and ChooseFont as macros (TextOutW, ChooseFontW). Through the
// backend's Win32Api.h a file that includes it still sees one Canvas::TextOut and the display's one
// ChooseFont: this file does not compile otherwise, and the test shows the calls reach them.
#include "Win32Api.h"
// The order matters: the names are looked at after <windows.h>.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Canvas.h"
#include "OrvantiDisplay.h"
#include "RecordingCanvas.h"

#ifdef TextOut
#error "TextOut is still a macro after Win32Api.h"
#endif
#ifdef ChooseFont
#error "ChooseFont is still a macro after Win32Api.h"
#endif

namespace {

// Overrides the canvas's TextOut under that very name: a renamed base function would fail here.
class TextCanvas : public RecordingCanvas {
 public:
  std::vector<std::string> texts;
  void TextOut(int x, int y, const std::string& text) override {
    texts.push_back(text);
    RecordingCanvas::TextOut(x, y, text);
  }
};

// The display's ChooseFont by its own name and type.
void (*const kChooseFont)(Canvas&, double, double, double) = &ChooseFont;

TEST(Win32Names, TextOutAndChooseFontAreTheProgramsOwn) {
  TextCanvas canvas;
  Canvas& base = canvas;
  base.TextOut(1, 2, "12.3");
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0], "12.3");

  // Large enough an area: height -12 in "Arial".
  kChooseFont(canvas, 500, 300, 20);
  EXPECT_EQ(canvas.FontHeight(), -12);
  EXPECT_EQ(canvas.FontName(), "Arial");
  // A small one: the proposed height, rounded.
  ChooseFont(canvas, 100, 300, 5.4);
  EXPECT_EQ(canvas.FontHeight(), -6);
  EXPECT_EQ(canvas.FontName(), "Small Fonts");
}

// The wide functions are still there by their W names.
TEST(Win32Names, WideFunctionsStayReachable) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_NE(TextOutW(dc, 0, 0, L"x", 1), FALSE);
  DeleteDC(dc);
}

}  // namespace
