// A canvas without a toolkit for tests: it paints nothing and keeps every call, with its arguments
// and the pen, brush and font of the moment, so a test can read back what was drawn and how.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

class RecordingCanvas : public Canvas {
 public:
  // The setters come first and the drawing calls after them, from Rectangle on.
  enum class Op {
    SetPenColor,
    SetPenStyle,
    SetBrushColor,
    SetFontHeight,
    SetFontName,
    SetFontColor,
    Rectangle,
    Ellipse,
    MoveTo,
    LineTo,
    TextOut
  };

  // One call. Rectangle and Ellipse: (x1, y1, x2, y2) = (left, top, right, bottom). MoveTo: (x1, y1)
  // and (x2, y2) both the new position. LineTo: from the pen position (x1, y1) to (x2, y2).
  // TextOut: (x1, y1) and text. The setters keep their value in the state fields and nothing else.
  // The state fields are those in force when the call was made (after it, for a setter).
  struct Record {
    Op op;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    TColor penColor = clBlack;
    TPenStyle penStyle = TPenStyle::Solid;
    TColor brushColor = clWhite;
    int fontHeight = 0;
    std::string fontName;
    TColor fontColor = clBlack;
  };

  explicit RecordingCanvas(int width = 0, int height = 0) : width_(width), height_(height) {}

  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Forgets the calls; the state (pen, brush, font, pen position) stays.
  void Clear() { records_.clear(); }
  const std::vector<Record>& Records() const { return records_; }
  // The calls of one kind, in order.
  std::vector<Record> Calls(Op op) const;
  // The drawing calls (Rectangle, Ellipse, MoveTo, LineTo, TextOut), in order.
  std::vector<Record> Drawings() const;
  // Makes the kept drawing calls again on canvas, each with the pen, brush and font it had; the
  // canvas is left with the state and pen position of the last one.
  void Replay(Canvas& canvas) const;
  // Makes one kept drawing call again on canvas with the pen, brush and font it had.
  static void Replay(const Record& record, Canvas& canvas);
  // The pen position, where the last MoveTo or LineTo left it.
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // From now on texts are measured by canvas, in the font of the moment (the canvas's font is set
  // to it); nullptr: by the estimate of the base class.
  void MeasureWith(Canvas* canvas) { measure_ = canvas; }
  int TextWidth(const std::string& text) override;
  int TextHeight() override;

  void SetPenColor(TColor c) override;
  void SetPenStyle(TPenStyle s) override;
  void SetBrushColor(TColor c) override;
  void SetFontHeight(int height) override;
  void SetFontName(const std::string& face) override;
  void SetFontColor(TColor c) override;

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;

 private:
  Record& Add(Op op);

  int width_;
  int height_;
  int penX_ = 0;
  int penY_ = 0;
  Canvas* measure_ = nullptr;
  std::vector<Record> records_;
};
