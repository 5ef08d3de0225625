#include "OrvantiTray.h"

namespace {

// The smallest font the icon's text is written in: smaller is no longer readable.
constexpr int kSmallestIconFont = 6;

}  // namespace

TColor TrayTextColor(TColor background) {
  const int r = (background >> 16) & 0xFF;
  const int g = (background >> 8) & 0xFF;
  const int b = background & 0xFF;
  // The eye's weights of the three channels (ITU-R BT.601), in thousandths.
  const int luma = (299 * r + 587 * g + 114 * b) / 1000;
  return luma >= 128 ? clBlack : clWhite;
}

void DrawTrayIcon(Canvas& canvas, int size, const TTrayIcon& icon) {
  if (size <= 0) return;
  canvas.SetPenStyle(TPenStyle::Solid);
  canvas.SetPenColor(icon.Color);
  canvas.SetBrushColor(icon.Color);
  canvas.Rectangle(0, 0, size, size);

  canvas.SetFontName("Arial");
  canvas.SetFontColor(TrayTextColor(icon.Color));
  int height = size;
  for (; height > kSmallestIconFont; --height) {
    canvas.SetFontHeight(-height);
    if (canvas.TextWidth(icon.Text) <= size - 2 && canvas.TextHeight() <= size) break;
  }
  canvas.SetFontHeight(-height);
  const int x = (size - canvas.TextWidth(icon.Text)) / 2;
  const int y = (size - canvas.TextHeight()) / 2;
  // The text's box is painted in the square's colour, so only the letters stand out.
  canvas.TextOut(x, y, icon.Text);
}
