/*
 * Paints the day chart onto a recording canvas and compares the recorded lines, rectangles,
 * ellipses and texts with pixel positions worked out by hand. A test builds a ChartRun, changes
 * its model or the display's Input, calls Paint and then picks calls out of the record by pen,
 * brush, text or x position. The extremes that set the scale are given by hand, not computed from
 * the prices, so scale and prices can be varied separately. ScaleTop, ScaleBottom, SlotToX and
 * PriceToY are read after the paint, because painting works out the scale from the model.
 */
#include <climits>
#include <cstdlib>
#include <set>

#include "DisplayTestSupport.h"

namespace {

// The slot x positions of a 356-pixel chart, worked out in whole numbers: 25 + s * 331 div 24.
int HourX(int s) {
  // The product comes before the division, so only the final result is truncated: slot 3 gives 993
  // / 24 = 41 and x = 66. Dividing first would give steps of 13 and x = 64.
  return 25 + s * 331 / 24;
}

// One chart with all it needs to be painted. The display keeps a bare pointer to the model, so the
// model is declared first: members are destroyed in reverse order, and the pointer never outlives
// what it points to.
struct ChartRun {
  std::unique_ptr<TPorssihinnat> model;
  TestDisplay display;
  RecordingCanvas canvas{356, 86};

  // The defaults give a plot from x = 25 to 356 and from y = 5 to 66, the 331 by 61 pixels behind
  // most expected numbers below.
  explicit ChartRun(bool quarters = false, int width = 356, int height = 86) : model(MakeModel(quarters)) {
    Attach(display, *model);
    canvas.SetSize(width, height);
    // These extremes give a scale from 0 to 23. On it a price p lies at 5 + trunc((23 - p) / 23 *
    // 61), so 10 is at y = 39 and 20 at y = 12. Filling in prices later does not move the scale.
    model->Maksimi = 22.4;
    model->Minimi = 3.1;
  }
  // Clears the record first, so that the filters below see the calls of this paint alone.
  void Paint() {
    canvas.Clear();
    display.PaintBoxKayratPaint(canvas);
  }
  // The price gridlines are the dotted black lines: the hour lines are dotted too but gray, and
  // the axes are black but solid. A LineTo record holds the start of the line in x1, y1 and its
  // end in x2, y2.
  std::vector<Record> Gridlines() const {
    std::vector<Record> out;
    for (const Record& r : canvas.Calls(Op::LineTo))
      if (r.penStyle == TPenStyle::Dot && r.penColor == clBlack) out.push_back(r);
    return out;
  }
  // Price labels are told from hour labels by their x alone: they start at x = 1, while an hour
  // label starts one pixel left of its hour line, so at 24 or more.
  std::vector<Record> PriceLabels() const {
    std::vector<Record> out;
    for (const Record& r : canvas.Calls(Op::TextOut))
      if (r.x1 == 1) out.push_back(r);
    return out;
  }
  // Takes every text that does not start at x = 1, so it fits only paints that write no
  // explanation of missing prices; that text would be counted here as well.
  std::vector<Record> HourLabels() const {
    std::vector<Record> out;
    for (const Record& r : canvas.Calls(Op::TextOut))
      if (r.x1 != 1) out.push_back(r);
    return out;
  }
  // Pen and brush must both have the colour. The records keep the drawing order, which for bars is
  // from the last slot down, so slot s of a full hourly day is at index 23 - s.
  std::vector<Record> Bars(TColor colour) const {
    std::vector<Record> out;
    for (const Record& r : canvas.Calls(Op::Rectangle))
      if (r.penColor == colour && r.brushColor == colour) out.push_back(r);
    return out;
  }
};

TEST(DayChart, ScaleAndPriceGrid) {
  struct Case {
    double maksimi, minimi;
    int scaleTop, scaleBottom;
    // One y for each gridline, lowest price first. On the scale 0 to 23 the line for 30 is at 5 +
    // trunc(-7 / 23 * 61) = -13, above the box but still drawn.
    std::vector<int> ys;
    std::vector<std::string> labels;
    // Where price 0 lies, even when the scale does not contain it: from -4 to -2 it is 5 +
    // trunc(-2 / 2 * 61) = -56. With both scale ends at 0 it is the top margin, 5.
    int zeroY;
  };
  const Case cases[] = {
      // The bottom of the scale is never above 0; outermost gridlines may lie outside the box.
      {22.4, 3.1, 23, 0, {66, 39, 12, -13}, {"0", "10", "20", "30"}, 66},
      {22.4, -2.3, 23, -3, {82, 58, 35, 12, -11}, {"-10", "0", "10", "20", "30"}, 58},
      {8.2, 0.5, 9, 0, {66, 52, 38, 25, 11, -1}, {"0", "2", "4", "6", "8", "10"}, 66},
      // After a reset without statistics: 0..1 with a step of 0.2.
      {1.0, 0.0, 1, 0, {66, 53, 41, 29, 17, 5}, {"0", "0.2", "0.4", "0.6", "0.8", "1"}, 66},
      // After statistics over no prices: one gridline labelled 0 at the top margin.
      {0.0, 9999.0, 0, 0, {5}, {"0"}, 5},
      {EiHintaa, EiHintaa, 0, 0, {5}, {"0"}, 5},
      // Every price negative: the top is not raised to 0.
      {-1.5, -3.2, -2, -4, {66, 50, 35, 20, 5}, {"-4", "-3.5", "-3", "-2.5", "-2"}, -56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Maksimi " << c.maksimi << " Minimi " << c.minimi);
    ChartRun run;
    run.model->Maksimi = c.maksimi;
    run.model->Minimi = c.minimi;
    run.Paint();
    EXPECT_EQ(run.display.ScaleTop, c.scaleTop);
    EXPECT_EQ(run.display.ScaleBottom, c.scaleBottom);
    EXPECT_EQ(run.display.ScaleStart, 0);
    EXPECT_EQ(run.display.ScaleEnd, 24);

    std::vector<Record> grid = run.Gridlines();
    std::vector<Record> labels = run.PriceLabels();
    // The counts are asserted, not just expected, because the loop below uses one index for the
    // gridlines, the labels and both expected lists.
    ASSERT_EQ(grid.size(), c.ys.size()) << Describe(grid);
    ASSERT_EQ(labels.size(), c.labels.size()) << Describe(labels);
    for (size_t k = 0; k < grid.size(); ++k) {
      SCOPED_TRACE("gridline " + c.labels[k]);
      EXPECT_EQ(grid[k].x1, 25);
      EXPECT_EQ(grid[k].x2, 356);
      EXPECT_EQ(grid[k].y1, c.ys[k]);
      EXPECT_EQ(grid[k].y2, c.ys[k]);
      EXPECT_EQ(labels[k].text, c.labels[k]);
      // The label starts half of its 12-pixel font above the gridline, which centres the text on
      // it.
      EXPECT_EQ(labels[k].y1, c.ys[k] - 6);
      EXPECT_EQ(labels[k].fontColor, clBlack);
      EXPECT_EQ(labels[k].brushColor, clWhite);
    }

    // The zero line and the vertical axis, solid black, drawn before the bars and again last.
    std::vector<Record> axes;
    for (const Record& r : run.canvas.Calls(Op::LineTo))
      if (r.penStyle == TPenStyle::Solid && r.penColor == clBlack) axes.push_back(r);
    ASSERT_EQ(axes.size(), 4u) << Describe(axes);
    // Each pass records the zero line and then the vertical axis, so the lines drawn before the
    // bars are at 0 and 1 and the repeated ones at 2 and 3.
    for (int pass = 0; pass < 2; ++pass) {
      const Record& zero = axes[2 * pass];
      const Record& vertical = axes[2 * pass + 1];
      EXPECT_EQ(zero.x1, 25);
      EXPECT_EQ(zero.x2, 356);
      EXPECT_EQ(zero.y1, c.zeroY);
      EXPECT_EQ(zero.y2, c.zeroY);
      EXPECT_EQ(vertical.x1, 25);
      EXPECT_EQ(vertical.x2, 25);
      EXPECT_EQ(vertical.y1, run.display.PriceToY(c.scaleBottom));
      EXPECT_EQ(vertical.y2, 5);
    }
    // No prices: no bars and no curves.
    EXPECT_TRUE(run.Bars(clBlue).empty());
    EXPECT_TRUE(run.Bars(clAqua).empty());
    EXPECT_TRUE(WithPen(run.canvas.Records(), Op::LineTo, kCurveGreen).empty());
  }
}

// Only the offset from the top margin is truncated, and towards zero. The difference shows for
// prices above the scale, where that offset is negative; truncating the whole sum would put them
// one pixel higher.
TEST(DayChart, PriceToYTruncatesBeforeAddingTheMargin) {
  // A chart 60 pixels high with the scale 0..9: the plot is 35 pixels from y = 5.
  struct Case {
    double price;
    int y;
  };
  const Case cases[] = {
      {10, 2},                                                // 5 + trunc(-3.89), not trunc(1.11)
      {9, 5},  {0, 40}, {EiHintaa, 40}, {4.5, 22}, {-1, 43},  // 5 + trunc(38.89)
  };
  ChartRun run(false, 356, 60);
  run.model->Maksimi = 8.2;
  run.model->Minimi = 0.5;
  run.Paint();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price);
    EXPECT_EQ(run.display.PriceToY(c.price), c.y);
  }
  // The last gridline is the one for 10, above the scale's top of 9, so the paint itself is held
  // to the same rounding as PriceToY.
  std::vector<Record> grid = run.Gridlines();
  ASSERT_FALSE(grid.empty());
  EXPECT_EQ(grid.back().y1, 2);
}

TEST(DayChart, LayersInOrder) {
  ChartRun run;
  FillDay(*run.model, 0, 10.0);
  FillDay(*run.model, 1, 12.0);
  // The curves, the average and the current hour are all filled in, so that every layer has
  // something to draw and can appear in the sequence.
  for (int s = 0; s < 24; ++s) {
    run.model->KeskiarvoKayra[0][s] = 9.0;
    run.model->MaksimiKayra[0][s] = 15.0;
  }
  run.model->PaivanKeskiarvo[0] = 10.0;
  run.display.Input.CurrentHour = 8;
  run.Paint();

  std::string layers;
  std::string last;
  // Gives each drawing call the name of its layer and joins neighbours of the same layer into one
  // word. The order of the tests matters: dotted black lines and texts at x = 1 must be taken as
  // grid before the wider tests for black lines and for any text.
  for (const Record& r : run.canvas.Drawings()) {
    std::string layer;
    if (r.op == Op::MoveTo) continue;
    if (r.op == Op::Rectangle && r.penColor == clWhite && r.x1 == 0 && r.y1 == 0 && r.x2 == 356 && r.y2 == 86)
      layer = "background";
    else if ((r.op == Op::LineTo && r.penStyle == TPenStyle::Dot && r.penColor == clBlack) ||
             (r.op == Op::TextOut && r.x1 == 1))
      layer = "grid";
    else if (r.op == Op::LineTo && r.penColor == clBlack)
      layer = "axes";
    else if ((r.op == Op::LineTo && r.penColor == clGray) || r.op == Op::TextOut ||
             (r.op == Op::Rectangle &&
              (r.brushColor == clBlue || r.brushColor == clRed || r.brushColor == clAqua)))
      layer = "slots";
    else if (r.op == Op::LineTo && r.penColor == kLightBlue)
      layer = "average";
    else if (r.op == Op::LineTo && r.penColor == kCurveGreen)
      layer = "average-curve";
    else if (r.op == Op::LineTo && r.penColor == kLightRed)
      layer = "maximum-curve";
    else
      layer = "unexpected " + Describe(r);
    // A layer is written again when it returns after another one, which is how the axes come to be
    // listed twice. A gridline drawn among the bars would show up the same way.
    if (layer != last) layers += (layers.empty() ? "" : " ") + layer;
    last = layer;
  }
  EXPECT_EQ(layers, "background grid axes slots average average-curve maximum-curve axes");
}

TEST(DayChart, SlotPositionsAndBars) {
  ChartRun run;
  FillDay(*run.model, 0, 10.0);
  FillDay(*run.model, 1, 20.0);
  run.display.Input.CurrentHour = 30;  // no slot is current
  run.Paint();

  EXPECT_EQ(run.display.SlotToX(0), 25);
  EXPECT_EQ(run.display.SlotToX(24), 356);
  // A missing price is placed as if it were 0, so its bar has no height instead of reaching to
  // some far coordinate.
  EXPECT_EQ(run.display.PriceToY(EiHintaa), run.display.PriceToY(0));

  struct Case {
    int slot;
    int x;
    // Half the distance to the next slot, rounded down. Slot 0 runs from 25 to 38, so 13 / 2 = 6;
    // slot 1 from 38 to 52, so 7. Today's bar takes the first half and tomorrow's the second.
    int half;
  };
  const Case cases[] = {{0, 25, 6}, {1, 38, 7}, {2, 52, 7}, {3, 66, 7}, {4, 80, 6}, {23, 342, 7}};
  std::vector<Record> today = run.Bars(clBlue);
  std::vector<Record> tomorrow = run.Bars(clAqua);
  ASSERT_EQ(today.size(), 24u);
  ASSERT_EQ(tomorrow.size(), 24u);
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    EXPECT_EQ(run.display.SlotToX(c.slot), c.x);
    // Drawn from the last slot down.
    const Record& t = today[23 - c.slot];
    const Record& m = tomorrow[23 - c.slot];
    EXPECT_EQ(t.x1, c.x);
    EXPECT_EQ(t.x2, c.x + c.half);
    EXPECT_EQ(t.y1, 66);
    EXPECT_EQ(t.y2, 39);
    EXPECT_EQ(m.x1, c.x + c.half);
    EXPECT_EQ(m.x2, c.x + 2 * c.half);
    EXPECT_EQ(m.y1, 66);
    EXPECT_EQ(m.y2, 12);
  }
}

// With the scale from -3 to 23 the zero line moves up to 5 + trunc(23 / 26 * 61) = 58. Bars start
// from there and not from the bottom of the plot, so a negative price ends at a larger y.
TEST(DayChart, NegativePricesHangFromTheZeroLine) {
  ChartRun run;
  run.model->Minimi = -2.3;
  FillDay(*run.model, 0, 10.0);
  run.model->Hinta[0][5] = -2.3;
  // No slot has the number 30, so no bar turns red and all 24 stay in the blue list, where the
  // index 23 - 5 finds slot 5.
  run.display.Input.CurrentHour = 30;
  run.Paint();
  std::vector<Record> today = run.Bars(clBlue);
  ASSERT_EQ(today.size(), 24u);
  const Record& bar = today[23 - 5];
  EXPECT_EQ(bar.x1, HourX(5));
  EXPECT_EQ(bar.y1, 58);
  EXPECT_EQ(bar.y2, 64);  // 5 + 25.3 / 26 * 61, truncated
}

// The hourly chart picks its red bar by CurrentHour and the quarter-hour chart by CurrentQuarter:
// 14 * 331 / 24 = 193 gives x = 218, and 58 * 331 / 96 = 199 gives x = 224. The red label is that
// of the hour in both.
TEST(DayChart, CurrentSlotAndHourLabelAreRed) {
  struct Case {
    bool quarters;
    int redX;
  };
  // 14:35: hour 14, quarter 58.
  const Case cases[] = {{false, 218}, {true, 224}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quarters ? "quarter-hour" : "hourly");
    ChartRun run(c.quarters);
    FillDay(*run.model, 0, 10.0);
    run.display.Input.CurrentHour = 14;
    run.display.Input.CurrentQuarter = 58;
    run.display.Input.CurrentMinute = 35;
    run.Paint();
    std::vector<Record> red = run.Bars(clRed);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].x1, c.redX);
    EXPECT_EQ(run.Bars(clBlue).size(), (c.quarters ? 96u : 24u) - 1);
    std::vector<Record> redLabels;
    for (const Record& r : run.HourLabels())
      if (r.fontColor == clRed) redLabels.push_back(r);
    ASSERT_EQ(redLabels.size(), 1u) << Describe(run.HourLabels());
    EXPECT_EQ(redLabels[0].text, "14");
  }
}

// The hour lines and labels need no prices, and there are 24 of each also with 96 slots. Hour 1 is
// slot 4 in quarters, and 4 * 331 / 96 and 331 / 24 both truncate to 13, hence x = 38 in both
// cases.
TEST(DayChart, HourLinesAndLabels) {
  struct Case {
    bool quarters;
    int hourOneX;
  };
  const Case cases[] = {{false, 38}, {true, 38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quarters ? "quarter-hour" : "hourly");
    ChartRun run(c.quarters);
    run.Paint();
    std::vector<Record> lines;
    for (const Record& r : run.canvas.Calls(Op::LineTo))
      if (r.penColor == clGray) lines.push_back(r);
    std::vector<Record> labels = run.HourLabels();
    ASSERT_EQ(lines.size(), 24u);
    ASSERT_EQ(labels.size(), 24u);
    // From the last hour down, so the lower hour's label lies on top.
    EXPECT_EQ(labels.front().text, "23");
    EXPECT_EQ(labels.back().text, "0");
    EXPECT_EQ(labels.back().x1, 24);
    EXPECT_EQ(labels.back().y1, 69);
    // Lines and labels run from hour 23 down to 0, so index 22 is hour 1.
    const Record& hourOne = lines[22];
    EXPECT_EQ(hourOne.x1, c.hourOneX);
    EXPECT_EQ(hourOne.x2, c.hourOneX);
    EXPECT_EQ(hourOne.y1, 66);
    EXPECT_EQ(hourOne.y2, 5);
    EXPECT_EQ(hourOne.penStyle, TPenStyle::Dot);
    EXPECT_EQ(hourOne.brushColor, clWhite);
    EXPECT_EQ(labels[22].text, "1");
    EXPECT_EQ(labels[22].x1, c.hourOneX - 1);
    for (const Record& l : labels) EXPECT_EQ(l.brushColor, clWhite);
  }
}

// Hour and price labels get their fonts separately: at 200 by 70 the hours use 7 pixels and the
// prices 10. The expected sizes stay within 6 and 12; 6 and 7 come with Small Fonts, 10 and more
// with Arial.
TEST(DayChart, LabelFontsFollowTheSize) {
  struct Case {
    int width, height;
    int hourFont;
    std::string hourFace;
    int priceFont;
    std::string priceFace;
  };
  const Case cases[] = {
      {356, 86, -12, "Arial", -12, "Arial"},
      {200, 70, -7, "Small Fonts", -10, "Arial"},
      {300, 80, -11, "Arial", -11, "Arial"},
      {100, 30, -6, "Small Fonts", -6, "Small Fonts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    ChartRun run(false, c.width, c.height);
    run.Paint();
    std::vector<Record> hours = run.HourLabels();
    std::vector<Record> prices = run.PriceLabels();
    ASSERT_FALSE(hours.empty());
    ASSERT_FALSE(prices.empty());
    for (const Record& r : hours) {
      EXPECT_EQ(r.fontHeight, c.hourFont);
      EXPECT_EQ(r.fontName, c.hourFace);
    }
    for (const Record& r : prices) {
      EXPECT_EQ(r.fontHeight, c.priceFont);
      EXPECT_EQ(r.fontName, c.priceFace);
    }
    // A price label is centred on its gridline by half the font height.
    std::vector<Record> grid = run.Gridlines();
    ASSERT_EQ(grid.size(), prices.size());
    // The font height is negative and its half is truncated towards zero, so a font of -11 moves
    // the label up by 5 pixels, not 6.
    EXPECT_EQ(prices[0].y1, grid[0].y1 + c.priceFont / 2);
  }
}

// The scale stays at 0 to 23 in every case, so -2.3 falls below it: 5 + trunc(25.3 / 23 * 61) =
// 72, six pixels under the zero line at 66. Today has prices throughout, without which a slot
// would get no bars.
TEST(DayChart, TomorrowBars) {
  struct Case {
    double tomorrow;
    int top;
  };
  const Case cases[] = {
      {EiHintaa, 66},  // not published: no height
      {0.0, 66},       // printed "-" or shifted: no height either
      {10.0, 39},
      {-2.3, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tomorrow " << c.tomorrow);
    ChartRun run;
    FillDay(*run.model, 0, 5.0);
    FillDay(*run.model, 1, c.tomorrow);
    run.Paint();
    std::vector<Record> aqua = run.Bars(clAqua);
    ASSERT_EQ(aqua.size(), 24u);
    for (const Record& r : aqua) {
      EXPECT_EQ(r.y1, 66);
      EXPECT_EQ(r.y2, c.top);
    }
  }
}

// A slot without today's price loses its bars and interrupts both curves, although the curves have
// a value in every slot. After a gap the pen is moved to the next priced slot instead of drawing a
// line across.
TEST(DayChart, GapsDropBarsAndBreakCurves) {
  struct Case {
    std::set<int> missing;
    // With slot 10 missing the path goes M0, L1 to L9, M11, L12 to L23 and E. The level end needs
    // a price in slot 23; without one the curve stops at slot 22.
    std::string path;  // M: the pen moves to a slot, L: a line to a slot, E: the level end at the edge
  };
  auto lines = [](int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += " L" + std::to_string(i);
    return s;
  };
  const Case cases[] = {
      {{}, "M0" + lines(1, 23) + " E"},
      {{10}, "M0" + lines(1, 9) + " M11" + lines(12, 23) + " E"},
      {{5, 6}, "M0" + lines(1, 4) + " M7" + lines(8, 23) + " E"},
      {{0}, "M1" + lines(2, 23) + " E"},
      {{23}, "M0" + lines(1, 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ChartRun run;
    FillDay(*run.model, 0, 10.0);
    for (int s = 0; s < 24; ++s) {
      run.model->KeskiarvoKayra[0][s] = 9.0;
      run.model->MaksimiKayra[0][s] = 15.0;
    }
    for (int s : c.missing) run.model->Hinta[0][s] = EiHintaa;
    run.display.Input.CurrentHour = 30;
    run.Paint();

    std::vector<Record> blue = run.Bars(clBlue);
    ASSERT_EQ(blue.size(), 24 - c.missing.size());
    for (const Record& b : blue)
      for (int s : c.missing) EXPECT_NE(b.x1, HourX(s)) << "a bar at missing slot " << s;
    // Tomorrow has no prices in this model, yet its bars are drawn without height wherever today
    // has a price. Their number therefore follows today's gaps.
    EXPECT_EQ(run.Bars(clAqua).size(), 24 - c.missing.size());

    struct Curve {
      TColor pen;
      int y;
    };
    // The values are 9 on the average curve and 15 on the maximum curve. On the scale 0 to 23 they
    // lie 14 and 8 below the top, which whole-number division turns into y = 42 and y = 26.
    for (const Curve& curve : {Curve{kCurveGreen, 5 + 14 * 61 / 23}, Curve{kLightRed, 5 + 8 * 61 / 23}}) {
      SCOPED_TRACE("curve " + ColorText(curve.pen));
      std::string path;
      for (const Record& r : run.canvas.Records()) {
        if ((r.op != Op::MoveTo && r.op != Op::LineTo) || r.penColor != curve.pen) continue;
        EXPECT_EQ(r.y2, curve.y) << Describe(r);
        std::string step = r.op == Op::MoveTo ? "M" : "L";
        // 356 is the right edge of the plot, the place of slot 24. Slot 23 starts at 342, so this
        // end cannot be mistaken for a slot.
        if (r.x2 == 356) {
          step = "E";
        } else {
          // A point that matches no slot keeps -1 and puts M-1 or L-1 into the path, so the
          // comparison fails with the odd step visible.
          int slot = -1;
          for (int s = 0; s < 24; ++s)
            if (HourX(s) == r.x2) slot = s;
          step += std::to_string(slot);
        }
        path += (path.empty() ? "" : " ") + step;
      }
      EXPECT_EQ(path, c.path);
    }
  }
}

// A price with no priced neighbour on either side gives a curve no line to draw, so a short level
// mark shows it. The first and last slots get none, as they have a neighbour on one side only.
TEST(DayChart, LonePriceMark) {
  struct Case {
    std::set<int> priced;
    int currentHour;
    int markSlot;  // -1: no mark
    TColor colour;
  };
  const Case cases[] = {
      {{10}, 3, 10, clBlue}, {{10}, 10, 10, clRed}, {{0}, 3, -1, 0},  // the first slot
      {{23}, 3, -1, 0},                                               // the last slot
      {{10, 11}, 3, -1, 0},                                           // one neighbour has a price
      {{9, 10}, 3, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mark at " << c.markSlot << " current hour " << c.currentHour);
    ChartRun run;
    for (int s : c.priced) run.model->Hinta[0][s] = 10.0;
    run.display.Input.CurrentHour = c.currentHour;
    run.Paint();

    // Indexes into the full list of drawings are kept, not copies of the marks, so that the call
    // right after a mark can be looked at too.
    std::vector<Record> drawn = run.canvas.Drawings();
    std::vector<size_t> marks;
    for (size_t k = 0; k < drawn.size(); ++k)
      if (drawn[k].op == Op::LineTo && (drawn[k].penColor == clBlue || drawn[k].penColor == clRed))
        marks.push_back(k);
    if (c.markSlot < 0) {
      EXPECT_TRUE(marks.empty());
      continue;
    }
    ASSERT_EQ(marks.size(), 1u);
    const Record& mark = drawn[marks[0]];
    const int x = HourX(c.markSlot);
    // The mark reaches two pixels to each side of the slot's left edge, where the curve's point
    // would be, at the height of the price: 10 lies at y = 39.
    EXPECT_EQ(mark.x1, x - 2);
    EXPECT_EQ(mark.x2, x + 2);
    EXPECT_EQ(mark.y1, 39);
    EXPECT_EQ(mark.y2, 39);
    EXPECT_EQ(mark.penColor, c.colour);
    EXPECT_EQ(mark.penStyle, TPenStyle::Solid);
    // Just before the slot's own bars.
    ASSERT_LT(marks[0] + 1, drawn.size());
    const Record& bar = drawn[marks[0] + 1];
    EXPECT_EQ(bar.op, Op::Rectangle);
    EXPECT_EQ(bar.x1, x);
    EXPECT_EQ(bar.brushColor, c.colour);
  }
}

// One solid line across the whole plot. A missing average still draws it, at the zero line, and an
// average of -2.3 puts it at 72, below the plot.
TEST(DayChart, AverageLine) {
  struct Case {
    double average;
    int y;
  };
  const Case cases[] = {{11.5, 35}, {EiHintaa, 66}, {-2.3, 72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "average " << c.average);
    ChartRun run;
    FillDay(*run.model, 0, 10.0);
    run.model->PaivanKeskiarvo[0] = c.average;
    run.Paint();
    std::vector<Record> avg = WithPen(run.canvas.Records(), Op::LineTo, kLightBlue);
    ASSERT_EQ(avg.size(), 1u);
    EXPECT_EQ(avg[0].x1, 25);
    EXPECT_EQ(avg[0].x2, 356);
    EXPECT_EQ(avg[0].y1, c.y);
    EXPECT_EQ(avg[0].y2, c.y);
    EXPECT_EQ(avg[0].penStyle, TPenStyle::Solid);
  }
}

// With no model, or a slot count outside what the price tables hold, the paint must return before
// it touches the canvas. The records are checked, not just the drawings, so even setting a colour
// would fail here.
TEST(DayChart, PaintNeedsModelDateAndSlots) {
  struct Case {
    const char* name;
    bool model;
    std::string date;
    int slots;
  };
  const Case cases[] = {
      {"no model", false, "16.12.", 24},
      {"no slots yet", true, "16.12.", 0},
      {"slots beyond the tables", true, "16.12.", 97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartRun run;
    FillDay(*run.model, 0, 10.0);
    run.model->Paivays = c.date;
    if (!c.model) run.display.Input.PriceModel = nullptr;
    // Replaces the count that Attach took from the model. 96 quarter-hours are the largest day
    // used here, and 97 is the first count beyond it.
    run.display.Input.SlotsPerDay = c.slots;
    run.Paint();
    EXPECT_TRUE(run.canvas.Records().empty()) << Describe(run.canvas.Records());
  }
}

// Without prices to show the chart area says why: cleared, no chart, the window's text at the top
// left. With prices but no price at all the text goes over the empty chart; with prices and a
// fetch that went wrong a small red mark sits in the lower left corner.
TEST(DayChart, SaysWhyNoPricesAreShown) {
  struct Case {
    const char* name;
    std::string date;
    bool prices;
    std::string trouble;
    bool chart;        // the axes are drawn
    int textX, textY;  // where the first line goes; -1: no text
    bool mark;
  };
  const Case cases[] = {
      {"no page date", "", false, "", false, 4, 4, false},
      {"no page date, a fetch went wrong", "", false, "x", false, 4, 4, false},
      {"a date but no price", "16.12.", false, "", true, 29, 5, false},
      {"prices", "16.12.", true, "", true, -1, -1, false},
      {"prices, a fetch went wrong", "16.12.", true, "x", true, -1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartRun run;
    run.display.Input.SlotsPerDay = 24;
    if (c.prices) FillDay(*run.model, 0, 10.0);
    run.model->Paivays = c.date;
    // The text is set in every case, also where prices exist, so the test shows that the paint
    // itself decides whether to write it.
    run.display.Input.NoPricesText = {"Haku epäonnistui (paluukoodi 6).",
                                      "curl: (6) Could not resolve host: yle.fi"};
    run.display.Input.FetchTrouble = c.trouble;
    run.Paint();
    const std::vector<Record> drawn = run.canvas.Drawings();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].op, Op::Rectangle);
    EXPECT_EQ(drawn[0].x1, 0);
    EXPECT_EQ(drawn[0].y1, 0);
    EXPECT_EQ(drawn[0].x2, 356);
    EXPECT_EQ(drawn[0].y2, 86);
    EXPECT_EQ(drawn[0].brushColor, clWhite);
    // The axes are drawn with LineTo even when there are no prices, so the absence of any line
    // means that the chart was left out altogether.
    EXPECT_EQ(!run.canvas.Calls(Op::LineTo).empty(), c.chart);
    std::vector<Record> text;
    // Whole strings are compared, so each line has to be written in one piece to be found.
    for (const Record& r : run.canvas.Calls(Op::TextOut))
      if (r.text == run.display.Input.NoPricesText[0] || r.text == run.display.Input.NoPricesText[1])
        text.push_back(r);
    if (c.textX < 0) {
      EXPECT_TRUE(text.empty());
    } else {
      ASSERT_EQ(text.size(), 2u);
      EXPECT_EQ(text[0].x1, c.textX);
      EXPECT_EQ(text[0].y1, c.textY);
      EXPECT_EQ(text[1].x1, c.textX);
      EXPECT_GT(text[1].y1, text[0].y1 + 12);
      EXPECT_EQ(text[0].fontColor, clBlack);
      EXPECT_EQ(text[0].brushColor, clWhite);
    }
    std::size_t marks = 0;
    // The mark is 12 pixels wide and 10 high in the lower left corner: with a height of 86 it runs
    // from y = 76 to the bottom edge.
    for (const Record& r : run.canvas.Calls(Op::Ellipse))
      if (r.brushColor == clRed && r.x1 == 0 && r.y1 == 76 && r.x2 == 12 && r.y2 == 86) ++marks;
    EXPECT_EQ(marks, c.mark ? 1u : 0u);
  }
}

TEST(DayChart, WildExtremesStayDrawable) {
  // Prices no page should print; the scale holds at the 32-bit edges and every coordinate stays
  // within a sane pixel range.
  struct Case {
    double maksimi, minimi, price;
    // Both ends are held within plus and minus INT_MAX. Their difference can be 4294967294, which
    // does not fit an int, so the span has to be computed in a wider type.
    int scaleTop, scaleBottom;
  };
  const Case cases[] = {
      {1e12, -1e12, 1e12, INT_MAX, -INT_MAX},
      {-1e12, -1e12, -1e12, -INT_MAX, -INT_MAX},
      {3e9, 0, 3e9, INT_MAX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maksimi << " " << c.minimi);
    ChartRun run;
    run.model->Maksimi = c.maksimi;
    run.model->Minimi = c.minimi;
    FillDay(*run.model, 0, c.price);
    // Tomorrow gets the opposite sign, so bars run far off both ends of the scale. In the second
    // case the two ends are equal as well, and the position must not come from a division by that
    // zero span.
    FillDay(*run.model, 1, -c.price);
    for (int s = 0; s < 24; ++s) run.model->KeskiarvoKayra[0][s] = c.price;
    run.Paint();
    EXPECT_EQ(run.display.ScaleTop, c.scaleTop);
    EXPECT_EQ(run.display.ScaleBottom, c.scaleBottom);
    EXPECT_FALSE(run.Gridlines().empty());
    for (const Record& r : run.canvas.Drawings()) {
      // The limit is 2097152 pixels. In the first case a price of 1e12 lies about 14000 pixels
      // above the box, far outside it but well within the limit.
      EXPECT_LT(std::abs(r.y1), 1 << 21) << Describe(r);
      EXPECT_LT(std::abs(r.y2), 1 << 21) << Describe(r);
    }
  }
}

}  // namespace
