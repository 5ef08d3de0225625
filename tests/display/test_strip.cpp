#include <climits>

#include "DisplayTestSupport.h"

namespace {

// The strip canvas still reports the height of the last layout, as a paint box does while its new
// height has not reached it yet.
constexpr int kOldHeight = 45;

struct StripRun {
  std::unique_ptr<TPorssihinnat> model;
  TestDisplay display;
  RecordingCanvas canvas{300, kOldHeight};

  explicit StripRun(bool quarters, int width = 300) : model(MakeModel(quarters)) {
    Attach(display, *model);
    canvas.SetSize(width, kOldHeight);
  }
  void Paint() {
    canvas.Clear();
    display.PaintBoxPalkitPaint(canvas);
  }
  // The bars: every rectangle between the clearing one and the minute line.
  std::vector<Record> Bars() const {
    std::vector<Record> r = canvas.Calls(Op::Rectangle);
    if (r.size() < 2) return {};
    return std::vector<Record>(r.begin() + 1, r.end() - 1);
  }
  std::vector<Record> Texts() const { return canvas.Calls(Op::TextOut); }
};

TEST(BarStrip, HourlyRowsBeforeTomorrowIsKnown) {
  // 22:40 with four bars while tomorrow's prices are not published: rows 22, 23, 0, 1.
  StripRun run(false);
  run.display.Input.CurrentHour = 22;
  run.display.Input.CurrentQuarter = 22 * 4 + 2;
  run.display.Input.CurrentMinute = 40;
  run.display.Input.Vaakapalkkeja = 4;
  run.model->Hinta[0][22] = 13.0;
  run.model->Hinta[0][23] = 1.5;
  run.Paint();

  ASSERT_EQ(run.display.stripHeights, std::vector<int>{56});
  std::vector<Record> rects = run.canvas.Calls(Op::Rectangle);
  ASSERT_EQ(rects.size(), 6u) << Describe(rects);
  // Cleared white at the new height, not at the height the canvas reports.
  EXPECT_EQ(rects[0].x2, 300);
  EXPECT_EQ(rects[0].y2, 56);
  EXPECT_EQ(rects[0].penColor, clWhite);
  EXPECT_EQ(rects[0].brushColor, clWhite);

  struct Row {
    int len;
    TColor brush;
    std::string hour;
    int hourX;
    std::string price;
    int priceX;
  };
  // Row height (56 - 2) / 4 = 13; a bar shorter than 1.5 rows has its hour just right of its end.
  // A row without a price has no bar and a dash where a number would end.
  RecordingCanvas measure;
  measure.SetFontHeight(-10);
  const int dashX = 280 + measure.TextWidth(" 0.0") - measure.TextWidth("–");
  const Row rows[] = {
      {130, kOrange, "22", 2, "13.0", 280},
      {15, clLime, "23", 15 + 24, " 1.5", 280},
      {0, clLime, "0", 24, "–", dashX},
      {0, clLime, "1", 24, "–", dashX},
  };
  std::vector<Record> bars = run.Bars();
  std::vector<Record> texts = run.Texts();
  ASSERT_EQ(bars.size(), 4u);
  ASSERT_EQ(texts.size(), 8u) << Describe(texts);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const Row& e = rows[i];
    EXPECT_EQ(bars[i].x1, 20);
    EXPECT_EQ(bars[i].y1, i * 13 + 1);
    EXPECT_EQ(bars[i].x2, 20 + e.len);
    EXPECT_EQ(bars[i].y2, (i + 1) * 13 + 2);
    EXPECT_EQ(bars[i].penColor, clBlack);
    EXPECT_EQ(ColorText(bars[i].brushColor), ColorText(e.brush));

    const Record& hour = texts[2 * i];
    EXPECT_EQ(hour.text, e.hour);
    EXPECT_EQ(hour.x1, e.hourX);
    EXPECT_EQ(hour.y1, i * 13 + 1);
    const Record& price = texts[2 * i + 1];
    EXPECT_EQ(price.text, e.price);
    EXPECT_EQ(price.x1, e.priceX);
    EXPECT_EQ(price.y1, i * 13);
    for (const Record& t : {hour, price}) {
      EXPECT_EQ(t.fontHeight, -10) << Describe(t);
      EXPECT_EQ(t.fontName, "Arial");
      EXPECT_EQ(t.fontColor, clBlack);
      EXPECT_EQ(t.brushColor, clWhite);
    }
  }
  // The font is back at 12 pixels after the rows.
  EXPECT_EQ(run.canvas.FontHeight(), -12);
}

TEST(BarStrip, ColourByLimits) {
  struct Case {
    double price;
    int rajaH, rajaM, rajaL;
    TColor brush;
  };
  const Case cases[] = {
      // Equal to a limit takes the lower colour.
      {20, 20, 12, 5, kOrange},
      {20.01, 20, 12, 5, clRed},
      {50, 20, 12, 5, clRed},
      {50.01, 20, 12, 5, kDarkRed},
      {12, 20, 12, 5, kYellowGreen},
      {12.01, 20, 12, 5, kOrange},
      {5, 20, 12, 5, clLime},
      {5.01, 20, 12, 5, kYellowGreen},
      {-4, 20, 12, 5, clLime},
      // Above 50 is dark red whatever the limits say.
      {55, 60, 58, 57, kDarkRed},
      {49, 60, 40, 30, kOrange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << " limits " << c.rajaH << "/" << c.rajaM << "/"
                                    << c.rajaL);
    StripRun run(false);
    run.display.Input.CurrentHour = 9;
    run.display.Input.Vaakapalkkeja = 1;
    run.display.Input.RajaH = c.rajaH;
    run.display.Input.RajaM = c.rajaM;
    run.display.Input.RajaL = c.rajaL;
    run.model->Hinta[0][9] = c.price;
    run.Paint();
    std::vector<Record> bars = run.Bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(ColorText(bars[0].brushColor), ColorText(c.brush));
    EXPECT_EQ(bars[0].penColor, clBlack);
  }
}

TEST(BarStrip, BarLengthAndHourPlace) {
  // One bar: strip height 14, row height 12, so a bar shorter than 18 pixels has the hour text
  // after its end.
  struct Case {
    double price;
    int width;
    int len;
    int hourX;
  };
  const Case cases[] = {
      {15, 300, 150, 2},     {30, 300, 300, 2},  // one and a half times RajaH fills the width
      {45, 300, 450, 2},                         // and more runs past the edge
      {1.55, 300, 15, 39},                       // 15.5 truncated
      {-1.55, 300, -15, 24},                     // toward zero, not down; leftward from x = 20
      {-3, 300, -30, 24},    {1.8, 300, 18, 2},  // 2 * 18 is not below 3 * 12
      {0, 300, 0, 24},       {15, 200, 100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << " width " << c.width);
    StripRun run(false, c.width);
    run.display.Input.CurrentHour = 5;
    run.display.Input.Vaakapalkkeja = 1;
    run.model->Hinta[0][5] = c.price;
    run.Paint();
    ASSERT_EQ(run.display.stripHeights, std::vector<int>{14});
    std::vector<Record> bars = run.Bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].x1, 20);
    EXPECT_EQ(bars[0].x2, 20 + c.len);
    EXPECT_EQ(bars[0].y1, 1);
    EXPECT_EQ(bars[0].y2, 14);
    std::vector<Record> texts = run.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "5");
    EXPECT_EQ(texts[0].x1, c.hourX);
    EXPECT_EQ(texts[1].x1, c.width - 20);
  }
}

TEST(BarStrip, HeightAndRowHeight) {
  struct Case {
    bool quarters;
    int bars;
    int height;
    int rowHeight;
  };
  const Case cases[] = {
      {false, 1, 14, 12}, {false, 4, 56, 13}, {false, 24, 336, 13},
      {true, 1, 14, 3},   {true, 4, 56, 3},   {true, 12, 168, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.quarters ? "quarters " : "hours ") << c.bars << " bars");
    StripRun run(c.quarters);
    run.display.Input.Vaakapalkkeja = c.bars;
    run.Paint();
    ASSERT_EQ(run.display.stripHeights, std::vector<int>{c.height});
    std::vector<Record> bars = run.Bars();
    const int rows = c.bars * (c.quarters ? 4 : 1);
    ASSERT_EQ(static_cast<int>(bars.size()), rows);
    EXPECT_EQ(bars.back().y1, (rows - 1) * c.rowHeight + 1);
    EXPECT_EQ(bars.back().y2, rows * c.rowHeight + 2);
  }
}

TEST(BarStrip, NoBarsGivesAnEmptyStrip) {
  StripRun run(false);
  run.display.Input.Vaakapalkkeja = 0;
  run.display.Input.CurrentMinute = 30;
  run.Paint();
  ASSERT_EQ(run.display.stripHeights, std::vector<int>{0});
  EXPECT_TRUE(run.Bars().empty());
  EXPECT_TRUE(run.Texts().empty());
}

TEST(BarStrip, MinuteLine) {
  struct Case {
    int minute;
    int width;
    int length;
  };
  const Case cases[] = {{30, 300, 150}, {0, 300, 0}, {59, 300, 295}, {45, 301, 225}, {1, 59, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "minute " << c.minute << " width " << c.width);
    StripRun run(false, c.width);
    run.display.Input.CurrentMinute = c.minute;
    run.Paint();
    // Drawn last, over the bars.
    std::vector<Record> drawn = run.canvas.Drawings();
    ASSERT_FALSE(drawn.empty());
    const Record& line = drawn.back();
    EXPECT_EQ(line.op, Op::Rectangle);
    EXPECT_EQ(line.x1, 0);
    EXPECT_EQ(line.y1, 0);
    EXPECT_EQ(line.x2, c.length);
    EXPECT_EQ(line.y2, 2);
    EXPECT_EQ(line.penColor, clBlack);
    EXPECT_EQ(line.brushColor, clBlack);
  }
}

TEST(BarStrip, QuarterHourRowsAt1320) {
  StripRun run(true);
  run.display.Input.CurrentHour = 13;
  run.display.Input.CurrentQuarter = 53;
  run.display.Input.CurrentMinute = 20;
  run.display.Input.Vaakapalkkeja = 4;
  FillDay(*run.model, 0, 2.0);
  const double hour14[] = {3, 9.5, 7, -2};
  const double hour15[] = {-1, -2, -0.5, -3};  // an hour of negative prices shows 0.0
  for (int j = 0; j < 4; ++j) {
    run.model->Hinta[0][56 + j] = hour14[j];
    run.model->Hinta[0][60 + j] = hour15[j];
    run.model->Hinta[0][64 + j] = EiHintaa;
  }
  // The last row shown is slot 68; the hour's highest quarter lies below it.
  run.model->Hinta[0][71] = 25.25;
  run.Paint();

  ASSERT_EQ(run.display.stripHeights, std::vector<int>{56});
  std::vector<Record> bars = run.Bars();
  ASSERT_EQ(bars.size(), 16u);
  // Rows 0..2 are slots 53..55 at 2.0 c/kWh, row 3 slot 56 at 3.0; rows are 3 pixels.
  EXPECT_EQ(bars[0].x2, 20 + 20);
  EXPECT_EQ(bars[3].x2, 20 + 30);
  EXPECT_EQ(bars[3].y1, 10);
  EXPECT_EQ(bars[3].y2, 14);

  // Hour and price texts only at the first quarter of each hour.
  struct HourText {
    int row;
    std::string hour;
    std::string price;
  };
  // An hour of negative prices shows 0.0; an hour without any price a dash.
  const HourText hours[] = {{3, "14", " 9.5"}, {7, "15", " 0.0"}, {11, "16", "–"}, {15, "17", "25.3"}};
  RecordingCanvas measure;
  measure.SetFontHeight(-10);
  std::vector<Record> texts = run.Texts();
  ASSERT_EQ(texts.size(), 8u) << Describe(texts);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("hour " + hours[k].hour);
    EXPECT_EQ(texts[2 * k].text, hours[k].hour);
    EXPECT_EQ(texts[2 * k].x1, 0);
    EXPECT_EQ(texts[2 * k].y1, hours[k].row * 3 + 2);
    EXPECT_EQ(texts[2 * k + 1].text, hours[k].price);
    // Right-aligned with a number's end, in the rows' 10-pixel font.
    EXPECT_EQ(texts[2 * k + 1].x1 + measure.TextWidth(hours[k].price), 280 + measure.TextWidth(" 0.0"));
    EXPECT_EQ(texts[2 * k + 1].y1, hours[k].row * 3);
  }

  // Dotted white-brushed lines under the last quarter of each hour: rows 2, 6, 10, 14.
  std::vector<Record> lines = run.canvas.Calls(Op::LineTo);
  ASSERT_EQ(lines.size(), 4u) << Describe(lines);
  const int underRow[] = {2, 6, 10, 14};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("under row " + std::to_string(underRow[k]));
    const int y = (underRow[k] + 1) * 3 + 1;
    EXPECT_EQ(lines[k].x1, 0);
    EXPECT_EQ(lines[k].y1, y);
    EXPECT_EQ(lines[k].x2, 300);
    EXPECT_EQ(lines[k].y2, y);
    EXPECT_EQ(lines[k].penStyle, TPenStyle::Dot);
    EXPECT_EQ(lines[k].brushColor, clWhite);
  }
  // The pen is solid again for every bar.
  for (const Record& b : bars) EXPECT_EQ(b.penStyle, TPenStyle::Solid) << Describe(b);
}

TEST(BarStrip, QuarterHourRowsCrossMidnight) {
  // 23:30 with two hours: slots 94, 95, then tomorrow's 0..5; the hour maximum of hour 0 comes from
  // tomorrow.
  StripRun run(true);
  run.display.Input.CurrentHour = 23;
  run.display.Input.CurrentQuarter = 94;
  run.display.Input.Vaakapalkkeja = 2;
  FillDay(*run.model, 0, 1.0);
  FillDay(*run.model, 1, 4.0);
  run.model->Hinta[1][3] = 6.0;
  run.Paint();
  std::vector<Record> texts = run.Texts();
  ASSERT_EQ(texts.size(), 4u) << Describe(texts);
  EXPECT_EQ(texts[0].text, "0");
  EXPECT_EQ(texts[1].text, " 6.0");
  EXPECT_EQ(texts[2].text, "1");
  EXPECT_EQ(texts[3].text, " 4.0");
  std::vector<Record> bars = run.Bars();
  ASSERT_EQ(bars.size(), 8u);
  EXPECT_EQ(bars[1].x2, 20 + 10);  // slot 95 today, 1.0
  EXPECT_EQ(bars[2].x2, 20 + 40);  // slot 0 tomorrow, 4.0
}

TEST(BarStrip, RowsPastTomorrowAreMissingPrices) {
  // A bar count above 24 reaches past the end of tomorrow: those rows have no price cell and draw
  // as missing prices.
  struct Case {
    bool quarters;
    int hour;
    int quarter;
    int bars;
  };
  const Case cases[] = {{false, 23, 95, 30}, {true, 23, 95, 30}, {false, 0, 0, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.quarters ? "quarters" : "hours") << " bars " << c.bars);
    StripRun run(c.quarters);
    run.display.Input.CurrentHour = c.hour;
    run.display.Input.CurrentQuarter = c.quarter;
    run.display.Input.Vaakapalkkeja = c.bars;
    FillDay(*run.model, 0, 7.0);
    FillDay(*run.model, 1, 7.0);
    run.Paint();
    const int sph = c.quarters ? 4 : 1;
    const int first = c.quarters ? c.quarter : c.hour;
    const int slotsPerDay = 24 * sph;
    std::vector<Record> bars = run.Bars();
    ASSERT_EQ(static_cast<int>(bars.size()), c.bars * sph);
    for (int i = 0; i < c.bars * sph; ++i) {
      const bool priced = first + i < 2 * slotsPerDay;
      EXPECT_EQ(bars[i].x2, priced ? 20 + 70 : 20) << "row " << i;
      EXPECT_EQ(run.display.RowPrice(i), priced ? 7.0 : 0.0) << "row " << i;
    }
  }
}

// Bars need a model, its page date and a number of slots the tables hold. A model without a page
// date (a mode just switched to, whose pages are missing) clears the strip at its size, so that no
// bar of the model before stays in sight.
TEST(BarStrip, PaintNeedsModelDateAndSlots) {
  struct Case {
    const char* name;
    bool model;
    std::string date;
    int slots;
    bool cleared;
  };
  const Case cases[] = {
      {"no model", false, "16.12.", 24, false},
      {"empty page date", true, "", 24, true},
      {"empty page date, quarter hours", true, "", 96, true},
      {"no slots yet", true, "16.12.", 0, false},
      {"slots beyond the tables", true, "16.12.", 192, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StripRun run(false);
    FillDay(*run.model, 0, 30.0);
    run.model->Paivays = c.date;
    if (!c.model) run.display.Input.PriceModel = nullptr;
    run.display.Input.SlotsPerDay = c.slots;
    run.Paint();
    const std::vector<Record> drawn = run.canvas.Drawings();
    if (c.cleared) {
      ASSERT_EQ(drawn.size(), 1u) << Describe(drawn);
      EXPECT_EQ(drawn[0].op, Op::Rectangle);
      EXPECT_EQ(std::vector<int>({drawn[0].x1, drawn[0].y1, drawn[0].x2, drawn[0].y2}),
                std::vector<int>({0, 0, 300, kOldHeight}));
      EXPECT_EQ(drawn[0].penColor, clWhite);
      EXPECT_EQ(drawn[0].brushColor, clWhite);
    } else {
      EXPECT_TRUE(run.canvas.Records().empty()) << Describe(run.canvas.Records());
    }
    EXPECT_TRUE(run.display.stripHeights.empty());
  }
}

TEST(BarStrip, WildPricesStayOnTheCanvas) {
  // A page may print any number; the bar is cut at a safe pixel range instead of overflowing.
  StripRun run(false);
  run.display.Input.Vaakapalkkeja = 2;
  run.display.Input.CurrentHour = 0;
  run.model->Hinta[0][0] = 1e15;
  run.model->Hinta[0][1] = -1e15;
  run.Paint();
  std::vector<Record> bars = run.Bars();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_GT(bars[0].x2, 300);
  EXPECT_LT(bars[1].x2, 20);
  for (const Record& b : bars) {
    EXPECT_LT(b.x2, INT_MAX / 2);
    EXPECT_GT(b.x2, INT_MIN / 2);
  }
}

TEST(ChooseFont, HeightAndFace) {
  struct Case {
    double dimension, limit, proposed;
    int height;
    const char* face;
  };
  const Case cases[] = {
      {300, 1, 18, -12, "Arial"},        // strip: every width above 1
      {1, 1, 0.06, -6, "Small Fonts"},   // a one-pixel strip
      {356, 300, 12.46, -12, "Arial"},   // hour labels of a wide chart
      {200, 300, 7, -7, "Small Fonts"},  // 200 * 1.05 / 30
      {70, 80, 10, -10, "Arial"},        // price labels of a 70-pixel chart
      {86, 80, 12.29, -12, "Arial"},     // taller than 80
      {60, 80, 8.57, -9, "Arial"},       // rounded
      {50, 80, 7.5, -8, "Arial"},        // halves away from zero; 8 pixels is Arial
      {50, 80, 7.49, -7, "Small Fonts"}, {40, 80, 5.71, -6, "Small Fonts"},
      {20, 80, 2.86, -6, "Small Fonts"},  // never below 6 pixels
      {300, 300, 10.5, -11, "Arial"},     // equal to the limit is not above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dimension << ", " << c.limit << ", " << c.proposed);
    RecordingCanvas canvas;
    ChooseFont(canvas, c.dimension, c.limit, c.proposed);
    EXPECT_EQ(canvas.FontHeight(), c.height);
    EXPECT_EQ(canvas.FontName(), c.face);
  }
}

}  // namespace
