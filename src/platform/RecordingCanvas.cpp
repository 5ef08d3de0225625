/*
 * Setters pass their value to the base class and drawing calls take their coordinates; both append
 * a record through Add, which copies the pen, brush and font from the base-class getters. Since
 * each record carries its full state, Replay can skip the setter records and still reproduce every
 * drawing. Text measuring leaves no record.
 */
#include "RecordingCanvas.h"

// The reference points into records_ and holds only until the next Add or Clear, so callers fill
// in their arguments at once.
RecordingCanvas::Record& RecordingCanvas::Add(Op op) {
  Record r;
  r.op = op;
  r.penColor = PenColor();
  r.penStyle = PenStyle();
  r.brushColor = BrushColor();
  r.fontHeight = FontHeight();
  r.fontName = FontName();
  r.fontColor = FontColor();
  records_.push_back(r);
  return records_.back();
}

std::vector<RecordingCanvas::Record> RecordingCanvas::Calls(Op op) const {
  std::vector<Record> out;
  for (const Record& r : records_)
    if (r.op == op) out.push_back(r);
  return out;
}

// Relies on the order of Op: a setter added after Rectangle would be returned here and replayed as
// a drawing.
std::vector<RecordingCanvas::Record> RecordingCanvas::Drawings() const {
  std::vector<Record> out;
  for (const Record& r : records_)
    if (r.op >= Op::Rectangle) out.push_back(r);
  return out;
}

void RecordingCanvas::SetPenColor(TColor c) {
  // The base class must take the value first, or the record would hold the old colour.
  Canvas::SetPenColor(c);
  Add(Op::SetPenColor);
}

void RecordingCanvas::SetPenStyle(TPenStyle s) {
  Canvas::SetPenStyle(s);
  Add(Op::SetPenStyle);
}

void RecordingCanvas::SetBrushColor(TColor c) {
  Canvas::SetBrushColor(c);
  Add(Op::SetBrushColor);
}

void RecordingCanvas::SetFontHeight(int height) {
  Canvas::SetFontHeight(height);
  Add(Op::SetFontHeight);
}

void RecordingCanvas::SetFontName(const std::string& face) {
  Canvas::SetFontName(face);
  Add(Op::SetFontName);
}

void RecordingCanvas::SetFontColor(TColor c) {
  Canvas::SetFontColor(c);
  Add(Op::SetFontColor);
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record& r = Add(Op::Rectangle);
  r.x1 = left;
  r.y1 = top;
  r.x2 = right;
  r.y2 = bottom;
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
  Record& r = Add(Op::Ellipse);
  r.x1 = left;
  r.y1 = top;
  r.x2 = right;
  r.y2 = bottom;
}

void RecordingCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
  Record& r = Add(Op::MoveTo);
  r.x1 = r.x2 = x;
  r.y1 = r.y2 = y;
}

void RecordingCanvas::LineTo(int x, int y) {
  Record& r = Add(Op::LineTo);
  // The start is read before the pen moves: after MoveTo(2, 3), LineTo(10, 3) stores (2, 3) to
  // (10, 3), and the next line starts at (10, 3).
  r.x1 = penX_;
  r.y1 = penY_;
  r.x2 = x;
  r.y2 = y;
  penX_ = x;
  penY_ = y;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  Record& r = Add(Op::TextOut);
  r.x1 = r.x2 = x;
  r.y1 = r.y2 = y;
  r.text = text;
}

int RecordingCanvas::TextWidth(const std::string& text) {
  if (!measure_) return Canvas::TextWidth(text);
  // Set on each call, as the font may have changed since the last measurement.
  measure_->SetFontName(FontName());
  measure_->SetFontHeight(FontHeight());
  return measure_->TextWidth(text);
}

int RecordingCanvas::TextHeight() {
  if (!measure_) return Canvas::TextHeight();
  measure_->SetFontName(FontName());
  measure_->SetFontHeight(FontHeight());
  return measure_->TextHeight();
}

void RecordingCanvas::Replay(Canvas& canvas) const {
  for (const Record& r : records_)
    if (r.op >= Op::Rectangle) Replay(r, canvas);
}

void RecordingCanvas::Replay(const Record& r, Canvas& canvas) {
  canvas.SetPenColor(r.penColor);
  canvas.SetPenStyle(r.penStyle);
  canvas.SetBrushColor(r.brushColor);
  canvas.SetFontHeight(r.fontHeight);
  canvas.SetFontName(r.fontName);
  canvas.SetFontColor(r.fontColor);
  switch (r.op) {
    case Op::Rectangle:
      canvas.Rectangle(r.x1, r.y1, r.x2, r.y2);
      break;
    case Op::Ellipse:
      canvas.Ellipse(r.x1, r.y1, r.x2, r.y2);
      break;
    case Op::MoveTo:
      canvas.MoveTo(r.x1, r.y1);
      break;
    case Op::LineTo:
      // The record holds its own start, so a line replays correctly even without the MoveTo before
      // it.
      canvas.MoveTo(r.x1, r.y1);
      canvas.LineTo(r.x2, r.y2);
      break;
    case Op::TextOut:
      canvas.TextOut(r.x1, r.y1, r.text);
      break;
    // A setter's record only applies its state.
    default:
      break;
  }
}
