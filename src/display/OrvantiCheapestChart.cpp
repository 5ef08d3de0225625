#include "OrvantiCheapestChart.h"

#include <algorithm>
#include <utility>

namespace {

// The text keeps this far from every bar, and from the chart's top edge and vertical axis.
constexpr int kTextGap = 1;
constexpr int kTextTop = 1;
constexpr int kTextLeftOfAxis = 2;
// The marks lie in the bottom margin from the row below the plot's bottom; their last row is the
// hour labels' first, which their letters leave empty.
constexpr int kMarkTop = 1;

// The pixels a Rectangle with these corners paints; empty boxes are left out.
void AddBox(std::vector<TPixelBox>& boxes, int left, int top, int right, int bottom) {
  const TPixelBox box = {std::min(left, right), std::min(top, bottom), std::max(left, right),
                         std::max(top, bottom)};
  if (box.Left < box.Right && box.Top < box.Bottom) boxes.push_back(box);
}

}  // namespace

bool PlaceCheapestText(const TPixelBox& area, const std::vector<TPixelBox>& bars, int width, int height,
                       int& x, int& y) {
  if (width <= 0 || height <= 0) return false;
  std::vector<std::pair<int, int>> blocked;
  for (int top = area.Top; top + height <= area.Bottom; ++top) {
    // The columns that the bars near these rows take, then the first gap wide enough.
    blocked.clear();
    for (const TPixelBox& bar : bars) {
      if (bar.Top - kTextGap < top + height && bar.Bottom + kTextGap > top)
        blocked.emplace_back(bar.Left - kTextGap, bar.Right + kTextGap);
    }
    std::sort(blocked.begin(), blocked.end());
    int left = area.Left;
    for (const auto& columns : blocked) {
      if (columns.first >= left + width) break;
      left = std::max(left, columns.second);
    }
    if (left + width <= area.Right) {
      x = left;
      y = top;
      return true;
    }
  }
  return false;
}

void DrawCheapestChart(Canvas& canvas, const TCheapestChart& chart) {
  canvas.SetPenStyle(TPenStyle::Solid);
  canvas.SetPenColor(kCheapestMarkColor);
  canvas.SetBrushColor(kCheapestMarkColor);
  for (const TPixelBox& mark : chart.Marks) canvas.Rectangle(mark.Left, mark.Top, mark.Right, mark.Bottom);

  if (chart.Text.empty()) return;
  canvas.SetFontName("Arial");
  canvas.SetFontColor(clBlack);
  canvas.SetBrushColor(clWhite);
  // A line too long for the room between the bars breaks after its "; " before it gets small.
  std::vector<std::string> broken = {chart.Text};
  const std::string::size_type at = chart.Text.find(kCheapestTextBreak);
  if (at != std::string::npos)
    broken = {chart.Text.substr(0, at), chart.Text.substr(at + std::string(kCheapestTextBreak).size())};
  struct Try {
    int pixels;
    bool broken;
  };
  const Try tries[] = {{12, false}, {11, false}, {10, false}, {12, true}, {11, true},
                       {10, true},  {9, false},  {8, false},  {9, true},  {8, true}};
  for (const Try& t : tries) {
    if (t.broken && broken.size() == 1) continue;
    const std::vector<std::string> lines = t.broken ? broken : std::vector<std::string>{chart.Text};
    canvas.SetFontHeight(-t.pixels);
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, canvas.TextWidth(line));
    const int lineHeight = canvas.TextHeight();
    int x = 0;
    int y = 0;
    if (!PlaceCheapestText(chart.TextArea, chart.Bars, width, lineHeight * static_cast<int>(lines.size()), x,
                           y))
      continue;
    for (std::size_t i = 0; i < lines.size(); ++i)
      canvas.TextOut(x, y + static_cast<int>(i) * lineHeight, lines[i]);
    return;
  }
}

TCheapestChart CheapestChartOf(const TCheapestWindow& window, const std::string& text,
                               const TPorssihinnat& model, int slotsPerDay, const TChartMapping& mapping) {
  TCheapestChart chart;
  const int n = slotsPerDay;
  if (window.Status == TCheapestStatus::Off || n < 24 || n > 96) return chart;
  const auto& hinta = model.Hinta;
  const int yZero = mapping.PriceToY(0);
  // The left edge of slot s's pair of bars and the width of each.
  const auto columns = [&mapping](int s, int& x, int& half) {
    x = mapping.SlotToX(s);
    half = (mapping.SlotToX(s + 1) - x) / 2;
  };

  chart.Text = text;
  chart.TextArea = {mapping.Left + kTextLeftOfAxis, kTextTop, mapping.Width, mapping.Bottom()};
  // The chart's slots are today's, in the order of time; tomorrow's bar stands beside the slot of
  // today at its clock time (TomorrowBeside).
  const int today = model.SlotsOfDay(0);
  std::vector<int> todayBeside(model.SlotsOfDay(1), -1);
  for (int s = 0; s < today; ++s) {
    const int t = model.TomorrowBeside(s);
    if (t >= 0 && t < static_cast<int>(todayBeside.size())) todayBeside[t] = s;
  }
  for (int s = 0; s < today; ++s) {
    int x = 0;
    int half = 0;
    columns(s, x, half);
    const int t = model.TomorrowBeside(s);
    if (model.HasPrice(1, t))
      AddBox(chart.Bars, x + half, yZero, x + 2 * half, mapping.PriceToY(hinta[1][t]));
    if (!model.HasPrice(0, s)) continue;
    const int y = mapping.PriceToY(hinta[0][s]);
    AddBox(chart.Bars, x, yZero, x + half, y);
    // The short mark of a lone price.
    AddBox(chart.Bars, x - 2, y, x + 2, y + 1);
  }
  if (window.Status == TCheapestStatus::Found) {
    for (int i = 0; i < window.Slots; ++i) {
      const int index = (window.StartDay == 0 ? 0 : today) + window.StartSlot + i;
      if (index >= model.SlotsOfTwoDays()) break;
      // Today's bar is the left one of the pair, tomorrow's the right one, beside today's slot of
      // its clock time.
      const int slot = index < today ? index : todayBeside[index - today];
      if (slot < 0) continue;
      int x = 0;
      int half = 0;
      columns(slot, x, half);
      const int left = index < today ? x : x + half;
      const int top = mapping.Bottom() + kMarkTop;
      chart.Marks.push_back({left, top, left + std::max(1, half), top + kCheapestMarkRows});
    }
  }
  return chart;
}
