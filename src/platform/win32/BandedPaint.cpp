#include "BandedPaint.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The logical rows [top, bottom) a kept call may paint; false for one that paints nothing. A
// text's box is less than twice its font's height high; a font of height 0 is the system's choice,
// and such a text may reach to the picture's foot.
bool PaintedRows(const RecordingCanvas::Record& r, int& top, int& bottom) {
  using Op = RecordingCanvas::Op;
  switch (r.op) {
    case Op::Rectangle:
    case Op::Ellipse:
      top = std::min(r.y1, r.y2);
      bottom = std::max(r.y1, r.y2);
      return true;
    case Op::LineTo:
      top = std::min(r.y1, r.y2);
      bottom = std::max(r.y1, r.y2) + 1;
      return true;
    case Op::TextOut: {
      const int height = r.fontHeight < 0 ? -r.fontHeight : r.fontHeight;
      top = r.y1;
      bottom = height > 0 ? r.y1 + 2 * height : std::numeric_limits<int>::max() / 4;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

int BandRows(const GdiCanvas& picture) {
  if (picture.Scale() == 1.0) return std::max(1, picture.DeviceHeight());
  constexpr int kBandBytes = 512 * 1024;
  return std::max(8, kBandBytes / std::max(1, 4 * picture.DeviceWidth()));
}

void PaintInBands(const RecordingCanvas& calls, GdiCanvas& picture, int rows,
                  const std::function<void()>& bandDone) {
  struct Call {
    const RecordingCanvas::Record* record;
    // Device rows.
    int top;
    int bottom;
  };
  std::vector<Call> painting;
  for (const RecordingCanvas::Record& r : calls.Records()) {
    int top = 0;
    int bottom = 0;
    // A line's width may reach past its last row's block.
    if (PaintedRows(r, top, bottom))
      painting.push_back({&r, picture.ToDevice(top), picture.ToDevice(bottom) + picture.LineWidth()});
  }
  rows = std::max(1, rows);
  for (int top = 0; top < picture.DeviceHeight(); top += rows) {
    picture.SetBand(top, top + rows);
    picture.Clear();
    for (const Call& call : painting)
      if (call.top < picture.BandBottom() && call.bottom > picture.BandTop())
        RecordingCanvas::Replay(*call.record, picture);
    bandDone();
  }
  picture.SetBand(0, picture.DeviceHeight());
  picture.TakeState(calls);
  picture.MoveTo(calls.PenX(), calls.PenY());
}
