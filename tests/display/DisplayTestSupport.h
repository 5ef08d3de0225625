// Shared pieces of the drawing tests: a display that records what it asks of its window, a model
// filled by hand, and readable names for the recorded calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KvFiles.h"
#include "OrvantiCheapest.h"
#include "OrvantiDisplay.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "RecordingCanvas.h"

using Op = RecordingCanvas::Op;
using Record = RecordingCanvas::Record;

constexpr TColor kDarkRed = 0xAA0000;
constexpr TColor kOrange = 0xFFAA00;
constexpr TColor kYellowGreen = 0xDDFF00;
constexpr TColor kLightBlue = 0x9999FF;
constexpr TColor kCurveGreen = 0x119911;
constexpr TColor kLightRed = 0xFF9999;

// A cheapest window as the search would give it.
inline TCheapestWindow CheapestWindowOf(TCheapestStatus status, int minutes, int slotCount, int day, int slot,
                                        double mean, bool pending) {
  TCheapestWindow w;
  w.Status = status;
  w.Minutes = minutes;
  w.Slots = slotCount;
  w.StartDay = day;
  w.StartSlot = slot;
  w.Mean = mean;
  w.TomorrowPending = pending;
  return w;
}

// A display that remembers, as the window takes them, every strip height a strip paint gives its
// paint box.
class TestDisplay : public TOrvantiDisplay {
 public:
  std::vector<int> stripHeights;

  void PaintBoxPalkitPaint(Canvas& canvas) {
    const int height = StripHeight();
    if (height >= 0) stripHeights.push_back(height);
    TOrvantiDisplay::PaintBoxPalkitPaint(canvas);
  }
};

// A reset model of either kind with a page date, every price missing.
inline std::unique_ptr<TPorssihinnat> MakeModel(bool quarters) {
  std::unique_ptr<TPorssihinnat> model;
  if (quarters)
    model = std::make_unique<TPorssihinnatQ>();
  else
    model = std::make_unique<TPorssihinnat>();
  model->Tyhjenna();
  model->Paivays = "16.12.";
  return model;
}

// Hands the model to the display as the window's CreateModel does.
inline void Attach(TOrvantiDisplay& display, TPorssihinnat& model) {
  display.Input.PriceModel = &model;
  display.Input.SlotsPerDay = model.JaksojaPaivassa;
}

// Every slot of the day at price; a day of tomorrow's prices is a published tomorrow, as a page that
// lists them says.
inline void FillDay(TPorssihinnat& model, int day, double price) {
  for (int s = 0; s < model.JaksojaPaivassa; ++s) model.Hinta[day][s] = price;
  if (day == 1) model.HuomennaTiedossa = true;
}

inline std::string ColorText(TColor c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c));
  return buf;
}

inline const char* OpName(Op op) {
  switch (op) {
    case Op::SetPenColor:
      return "SetPenColor";
    case Op::SetPenStyle:
      return "SetPenStyle";
    case Op::SetBrushColor:
      return "SetBrushColor";
    case Op::SetFontHeight:
      return "SetFontHeight";
    case Op::SetFontName:
      return "SetFontName";
    case Op::SetFontColor:
      return "SetFontColor";
    case Op::Rectangle:
      return "Rectangle";
    case Op::Ellipse:
      return "Ellipse";
    case Op::MoveTo:
      return "MoveTo";
    case Op::LineTo:
      return "LineTo";
    case Op::TextOut:
      return "TextOut";
  }
  return "?";
}

// One recorded call in a line, for failure messages.
inline std::string Describe(const Record& r) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s(%d, %d, %d, %d) \"%s\" pen %s %s brush %s font %d %s %s", OpName(r.op),
                r.x1, r.y1, r.x2, r.y2, r.text.c_str(), ColorText(r.penColor).c_str(),
                r.penStyle == TPenStyle::Dot ? "dot" : "solid", ColorText(r.brushColor).c_str(), r.fontHeight,
                r.fontName.c_str(), ColorText(r.fontColor).c_str());
  return buf;
}

inline std::string Describe(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records) out += Describe(r) + "\n";
  return out;
}

// The calls of one kind drawn with the given pen colour.
inline std::vector<Record> WithPen(const std::vector<Record>& records, Op op, TColor pen) {
  std::vector<Record> out;
  for (const Record& r : records)
    if (r.op == op && r.penColor == pen) out.push_back(r);
  return out;
}
