// What the notification-area icon shows and says, as tables: its text and colour per price and
// limits, the text colour, its picture on a recording canvas, the tooltip and the notices' texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "OrvantiTray.h"
#include "OrvantiTrayText.h"

namespace {

// Pins the tray output down to exact strings, colours and drawing calls. Most tests fill a price
// model, point a TDisplayInput at it with the current hour or quarter, and compare what the tray
// functions return with a table row. Expected colours come from shared constants or from the bar
// strip itself, so icon and strip cannot drift apart unnoticed. The tooltip and notice tests share
// TipModel, whose prices follow from the slot number, so a wrong slot shows up as a wrong number.
constexpr TColor kGrey = kTrayNoPriceColor;

TEST(TrayIcon, PriceTextHasOneDecimalBelowTenAndWholeNumbersAbove) {
  struct Case {
    double price;
    const char* text;
  };
  // The choice between one decimal and none is made on the rounded value: 9.94 gives 9.9 and keeps
  // its decimal, 9.96 gives 10.0 and must lose it. The halves 7.25, 12.5 and -3.25 are exact in
  // binary, so they test the rounding rule and not a representation error.
  const Case cases[] = {
      {7.3, "7.3"},
      {7.25, "7.3"},  // halves away from zero
      {0.0, "0.0"},
      {9.94, "9.9"},
      {9.96, "10"},  // rounds to ten: no "10.0"
      {12.4, "12"},
      {12.5, "13"},
      {123.45, "123"},
      // Negative prices keep their sign, by the same rule.
      {-0.5, "-0.5"},
      {-3.25, "-3.3"},
      {-0.04, "0.0"},  // no "-0.0"
      {-9.96, "-10"},
      {-12.4, "-12"},
      // No price.
      {EiHintaa, "–"},
      {std::numeric_limits<double>::quiet_NaN(), "–"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrayPriceText(c.price), c.text) << c.price;
}

TEST(TrayIcon, TextAndColourAreThoseOfTheCurrentSlotOnTheStrip) {
  struct Case {
    const char* name;
    bool quarters;
    double price;  // of the current slot; EiHintaa for none
    // The high, middle and low limits, in that order. A price must be strictly above a limit to
    // take the next colour.
    int rajaH, rajaM, rajaL;
    bool pricesToday;
    const char* text;
    TColor color;
  };
  // Text and colour are judged separately: 20.5 is written "21" and 12.1 is written "12", yet the
  // colour comes from the unrounded price, so 12.1 is already above the middle limit of 12. The
  // dark red band starts at a fixed 50, not at one of the three limits.
  const Case cases[] = {
      {"cheap", false, 3.0, 20, 12, 5, true, "3.0", clLime},
      {"at the low limit: not above it", false, 5.0, 20, 12, 5, true, "5.0", clLime},
      {"above the low limit", false, 5.1, 20, 12, 5, true, "5.1", kYellowGreen},
      {"above the middle limit", false, 12.1, 20, 12, 5, true, "12", kOrange},
      {"above the high limit", false, 20.5, 20, 12, 5, true, "21", clRed},
      {"the top band above 50", false, 51.0, 20, 12, 5, true, "51", kDarkRed},
      {"negative", false, -2.0, 20, 12, 5, true, "-2.0", clLime},
      {"other limits", false, 3.5, 4, 3, 2, true, "3.5", kOrange},
      {"quarter-hour slot", true, 7.3, 20, 12, 5, true, "7.3", kYellowGreen},
      {"no price in the slot", false, EiHintaa, 20, 12, 5, true, "–", kGrey},
      {"prices of another day", false, 7.3, 20, 12, 5, false, "–", kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = MakeModel(c.quarters);
    // 99.0 everywhere else makes a read of the wrong slot visible, as "99" in dark red.
    FillDay(*model, 0, 99.0);
    TDisplayInput input;
    input.PriceModel = model.get();
    input.SlotsPerDay = model->JaksojaPaivassa;
    input.CurrentHour = 13;
    // Quarter 53 is 13 * 4 + 1, the slot 13.15–13.30 that holds minute 20. Hour, quarter and
    // minute must agree, since the same input serves hourly and quarter-hour rows.
    input.CurrentQuarter = 53;
    input.CurrentMinute = 20;
    input.RajaH = c.rajaH;
    input.RajaM = c.rajaM;
    input.RajaL = c.rajaL;
    model->Hinta[0][c.quarters ? 53 : 13] = c.price;
    // With pricesToday false the price in the table must be ignored: the last row has 7.3 in the
    // slot and still expects the dash and the grey.
    const TTrayIcon icon = TrayIconOf(input, c.pricesToday);
    EXPECT_EQ(icon.Text, c.text);
    EXPECT_EQ(ColorText(icon.Color), ColorText(c.color));
  }
}

TEST(TrayIcon, ColourIsTheCurrentBarsOnTheStripForEveryPrice) {
  // The strip's first row is the current slot: its bar and the icon share their colour.
  for (double price : {-5.0, 0.0, 4.9, 5.0, 5.01, 11.9, 12.0, 12.2, 19.99, 20.01, 49.9, 50.0, 50.5, 400.0}) {
    SCOPED_TRACE(price);
    TestDisplay display;
    auto model = MakeModel(false);
    FillDay(*model, 0, 1.0);
    // Only the current slot gets the tested price; the rest of the day stays at 1.0, so a colour
    // taken from a neighbouring slot differs once the price leaves the band of 1.0.
    model->Hinta[0][13] = price;
    Attach(display, *model);
    display.Input.CurrentHour = 13;
    RecordingCanvas strip(300, 56);
    display.DrawBarStrip(strip);
    std::vector<Record> bars;
    // The strip draws other rectangles too; a black pen and a left edge at 20 pick out the bars,
    // in drawing order, so bars[0] belongs to the first row.
    for (const Record& r : strip.Calls(Op::Rectangle))
      if (r.penColor == clBlack && r.x1 == 20) bars.push_back(r);
    // Must stop the test here, because bars[0] below does not exist in an empty vector.
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(ColorText(TrayIconOf(display.Input, true).Color), ColorText(bars[0].brushColor));
  }
}

TEST(TrayIcon, TextIsBlackOnLightColoursAndWhiteOnDarkOnes) {
  struct Case {
    TColor background, text;
  };
  // The switch lies between orange, which still takes black, and pure red, which takes white.
  const Case cases[] = {{clLime, clBlack},   {kYellowGreen, clBlack}, {kOrange, clBlack},
                        {kGrey, clBlack},    {clWhite, clBlack},      {clRed, clWhite},
                        {kDarkRed, clWhite}, {clBlack, clWhite},      {clBlue, clWhite}};
  for (const Case& c : cases) EXPECT_EQ(TrayTextColor(c.background), c.text) << ColorText(c.background);
}

TEST(TrayIcon, PictureIsTheSquareWithTheLargestTextThatFits) {
  const char* texts[] = {"7.3", "12", "–", "-12", "-0.5", "123", "0.0"};
  for (int size : {16, 20, 22, 24, 32}) {
    for (const char* text : texts) {
      SCOPED_TRACE(std::to_string(size) + " " + text);
      const TTrayIcon icon{text, clRed};
      RecordingCanvas canvas(size, size);
      DrawTrayIcon(canvas, size, icon);
      const std::vector<Record> drawn = canvas.Drawings();
      // The square has to come before the text, or it would cover it. The assertion also guards
      // the indexing of drawn[0] and drawn[1] below.
      ASSERT_EQ(drawn.size(), 2u) << Describe(drawn);
      // The whole square in the icon's colour.
      EXPECT_EQ(drawn[0].op, Op::Rectangle);
      EXPECT_EQ(drawn[0].x1, 0);
      EXPECT_EQ(drawn[0].y1, 0);
      EXPECT_EQ(drawn[0].x2, size);
      EXPECT_EQ(drawn[0].y2, size);
      EXPECT_EQ(drawn[0].brushColor, clRed);
      // A pen of the same colour leaves no border around the square.
      EXPECT_EQ(drawn[0].penColor, clRed);
      // The text in white on the same colour, a pixel free either side, within the height.
      const Record& out = drawn[1];
      EXPECT_EQ(out.op, Op::TextOut);
      EXPECT_EQ(out.text, text);
      EXPECT_EQ(out.fontName, "Arial");
      EXPECT_EQ(out.fontColor, clWhite);
      // The text's own background is filled with the brush, so another colour here would show as a
      // box behind the letters.
      EXPECT_EQ(out.brushColor, clRed);
      RecordingCanvas measure;
      measure.SetFontHeight(out.fontHeight);
      const int width = measure.TextWidth(text);
      const int height = measure.TextHeight();
      // Font heights are negative, so a larger font has a smaller number: at most -6 means at
      // least six pixels high.
      EXPECT_LE(out.fontHeight, -6);
      EXPECT_GE(out.y1, 0);
      EXPECT_LE(out.y1 + height, size);
      // Compares the left margin with the right one. They may differ by one pixel when the free
      // width is odd: a text 9 wide on 16 leaves 7, split 3 and 4.
      EXPECT_LE(std::abs(out.x1 - (size - width - out.x1)), 1);  // centred
      if (out.fontHeight == -6 && width > size - 2) {
        // Even the smallest font is too wide: it stays at that, centred on the square.
        continue;
      }
      EXPECT_GE(out.x1, 1);
      EXPECT_LE(out.x1 + width, size - 1);
      // One pixel more of font would not fit.
      measure.SetFontHeight(out.fontHeight - 1);
      // The height one below the drawn one is the next larger font. It must break at least one of
      // the two bounds, the width with its free pixel on either side or the full height; otherwise
      // the chosen font was not the largest.
      EXPECT_TRUE(measure.TextWidth(text) > size - 2 || measure.TextHeight() > size);
    }
  }
}

TEST(TrayIcon, Utf16LengthCountsWhatThePlatformsCount) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("abc"), 3u);
  // Seven bytes in UTF-8 but three UTF-16 units, so counting bytes would fail here.
  EXPECT_EQ(Utf16Length("ä–·"), 3u);
  EXPECT_EQ(Utf16Length("a\xF0\x9F\x98\x80"), 3u);  // a character beyond the basic plane takes two
}

// A model for the tooltip: today's slot s costs 0.1 * s (a quarter-hour model's last quarter of
// each hour 0.2 more, so that no hour's mean lies halfway between two tenths), tomorrow's
// 20 + 0.2 * s; today's average 7.2.
std::unique_ptr<TPorssihinnat> TipModel(bool quarters, bool tomorrowKnown) {
  auto model = MakeModel(quarters);
  for (int s = 0; s < model->JaksojaPaivassa; ++s) {
    // Without the extra 0.2 the hour from 14 would average (5.6 + 5.7 + 5.8 + 5.9) / 4 = 5.75, a
    // half that floating point may round either way. With it the mean is 5.8.
    model->Hinta[0][s] = 0.1 * s + (quarters && s % 4 == 3 ? 0.2 : 0.0);
    // An unknown tomorrow holds 0.0, which is also a valid price. Only HuomennaTiedossa tells the
    // two apart, so code that skips the flag would announce a next hour at 0.0.
    model->Hinta[1][s] = tomorrowKnown ? 20 + 0.2 * s : 0.0;
  }
  model->HuomennaTiedossa = tomorrowKnown;
  // Set by hand and unlike the real mean of the slots (1.15 for the hourly model), so the tooltip
  // has to take the average from this field.
  model->PaivanKeskiarvo[0] = 7.24;
  return model;
}

TEST(TrayTip, TellsTheSlotTheNextHourTheAverageAndTheCheapestWindow) {
  const auto found = TCheapestStatus::Found;
  // A default window is not Found, so the tooltip gets no cheapest part.
  const TCheapestWindow off;
  struct Case {
    const char* name;
    bool quarters;
    bool tomorrowKnown;
    int hour, quarter;
    bool pricesToday;
    TCheapestWindow cheapest;
    const char* tip;
  };
  // CheapestWindowOf takes the status, the length in minutes, the number of slots, the day (0
  // today, 1 tomorrow), the first slot, the mean price and whether tomorrow's prices are still
  // missing. In the last-quarter row slot 95 costs 9.5 + 0.2 = 9.7, and tomorrow's first hour is
  // the mean of 20.0, 20.2, 20.4 and 20.6, which is 20.3.
  const Case cases[] = {
      {"hourly", false, true, 13, 52, true, CheapestWindowOf(found, 180, 3, 1, 2, 2.93, false),
       "Orvanti 13.00–14.00: 1.3 c/kWh · seuraava tunti 1.4 · ka 7.2 · Halvin 3 h: huomenna 02.00–05.00, ka "
       "2.9 c/kWh"},
      {"quarters: the next hour is the mean of its four", true, true, 13, 53, true, off,
       "Orvanti 13.15–13.30: 5.3 c/kWh · seuraava tunti 5.8 · ka 7.2"},
      {"the last hour: tomorrow's first", false, true, 23, 92, true, off,
       "Orvanti 23.00–00.00: 2.3 c/kWh · seuraava tunti 20.0 · ka 7.2"},
      {"the last quarter: tomorrow's first hour", true, true, 23, 95, true, off,
       "Orvanti 23.45–00.00: 9.7 c/kWh · seuraava tunti 20.3 · ka 7.2"},
      {"the last hour, tomorrow unknown: no next hour", false, false, 23, 92, true, off,
       "Orvanti 23.00–00.00: 2.3 c/kWh · ka 7.2"},
      {"the window's note is a part of its own", false, false, 22, 88, true,
       CheapestWindowOf(found, 60, 1, 0, 22, 2.2, true),
       "Orvanti 22.00–23.00: 2.2 c/kWh · seuraava tunti 2.3 · ka 7.2 · Halvin 1 h: 22.00–23.00, ka 2.2 c/kWh "
       "· "
       "huomisen hinnat puuttuvat vielä"},
      {"not today's prices", false, true, 13, 52, false, CheapestWindowOf(found, 180, 3, 1, 2, 2.93, false),
       "Orvanti, ei hintoja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = TipModel(c.quarters, c.tomorrowKnown);
    TDisplayInput input;
    input.PriceModel = model.get();
    input.SlotsPerDay = model->JaksojaPaivassa;
    input.CurrentHour = c.hour;
    input.CurrentQuarter = c.quarter;
    input.Cheapest = c.cheapest;
    // 500 is longer than any tip in the table, so nothing is dropped for length here.
    EXPECT_EQ(TrayTip(input, c.pricesToday, 500), c.tip);
  }
}

TEST(TrayTip, AMissingPriceIsSaidAndAMissingNextHourLeftOut) {
  auto model = TipModel(true, true);
  model->Hinta[0][53] = EiHintaa;
  // Slot 57 is 14.15–14.30, one quarter of the next hour. A single missing quarter leaves out the
  // whole part instead of averaging the other three.
  model->Hinta[0][57] = EiHintaa;
  TDisplayInput input;
  input.PriceModel = model.get();
  input.SlotsPerDay = 96;
  input.CurrentHour = 13;
  input.CurrentQuarter = 53;
  EXPECT_EQ(TrayTip(input, true, 500), "Orvanti 13.15–13.30: ei hintaa · ka 7.2");
  // Without a model there is nothing to tell.
  input.PriceModel = nullptr;
  EXPECT_EQ(TrayTip(input, true, 500), "Orvanti, ei hintoja");
}

TEST(TrayTip, KeepsWithinTheLimitByDroppingWholePartsFromTheEnd) {
  auto model = TipModel(false, false);
  TDisplayInput input;
  input.PriceModel = model.get();
  input.SlotsPerDay = 24;
  input.CurrentHour = 22;
  input.Cheapest = CheapestWindowOf(TCheapestStatus::Found, 90, 2, 0, 22, 2.25, true);
  const std::string whole =
      "Orvanti 22.00–23.00: 2.2 c/kWh · seuraava tunti 2.3 · ka 7.2 · Halvin 1 h 30 min: 22.00–00.00, ka 2.3 "
      "c/kWh · "
      "huomisen hinnat puuttuvat vielä";
  // Checked before the table, whose first row reuses this string as its expected value.
  ASSERT_EQ(TrayTip(input, true, 500), whole);
  const std::size_t length = Utf16Length(whole);
  // The length has to exceed 127 for the Windows row to drop anything; the limits in the table are
  // counted from these parts.
  ASSERT_EQ(length, 141u);
  struct Case {
    std::size_t max;
    const char* tip;
  };
  // The first part is 30 units, 51 with the next hour, 60 with the average, 107 with the cheapest
  // window and 141 with the note. Limits of 60 and 59, and 30 and 29, therefore stand on both
  // sides of an exact fit.
  const Case cases[] = {
      {length, whole.c_str()},
      {length - 1,
       "Orvanti 22.00–23.00: 2.2 c/kWh · seuraava tunti 2.3 · ka 7.2 · Halvin 1 h 30 min: 22.00–00.00, ka "
       "2.3 c/kWh"},
      // Windows' limit.
      {127,
       "Orvanti 22.00–23.00: 2.2 c/kWh · seuraava tunti 2.3 · ka 7.2 · Halvin 1 h 30 min: 22.00–00.00, ka "
       "2.3 c/kWh"},
      {60, "Orvanti 22.00–23.00: 2.2 c/kWh · seuraava tunti 2.3 · ka 7.2"},
      {59, "Orvanti 22.00–23.00: 2.2 c/kWh · seuraava tunti 2.3"},
      {30, "Orvanti 22.00–23.00: 2.2 c/kWh"},
      // Not even the first part: nothing rather than a number cut short.
      {29, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    const std::string tip = TrayTip(input, true, c.max);
    EXPECT_EQ(tip, c.tip);
    // The limit is in UTF-16 units; the dashes and dots make the byte length of the string larger.
    EXPECT_LE(Utf16Length(tip), c.max);
  }
}

// With the totals shown the first part is longer; the cheapest window's line is kept before the
// next hour and the average within Windows' limit.
TEST(TrayTip, TheCheapestLineOutranksTheNextHourAndTheAverage) {
  auto totals = TipModel(false, true);
  auto spot = TipModel(false, true);
  // Differs from the total of 1.3 in the same slot, so a mix-up of the two models changes the
  // text.
  spot->Hinta[0][13] = 0.4;
  TDisplayInput input;
  input.PriceModel = totals.get();
  // Setting the spot model is what turns the first part into total and spot price.
  input.SpotModel = spot.get();
  input.SlotsPerDay = 24;
  input.CurrentHour = 13;
  input.CurrentQuarter = 52;
  input.Cheapest = CheapestWindowOf(TCheapestStatus::Found, 180, 3, 1, 2, 2.93, false);
  const std::string first = "Orvanti 13.00–14.00: kokonaishinta 1.3 c/kWh, pörssi 0.4";
  const std::string line = "Halvin 3 h: huomenna 02.00–05.00, ka 2.9 c/kWh";
  struct Case {
    std::size_t max;
    std::string tip;
  };
  const Case cases[] = {
      {500, first + " · seuraava tunti 1.4 · ka 7.2 · " + line},
      // Windows' limit: the average goes, the next hour fits beside the line.
      {127, first + " · seuraava tunti 1.4 · " + line},
      {110, first + " · " + line},
      // The line does not fit at all: the shorter parts do.
      {90, first + " · seuraava tunti 1.4 · ka 7.2"},
      {56, first},
      {55, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    const std::string tip = TrayTip(input, true, c.max);
    EXPECT_EQ(tip, c.tip);
    EXPECT_LE(Utf16Length(tip), c.max);
  }
}

TEST(TrayNotices, TomorrowsPricesAndTheWindowsStart) {
  auto model = TipModel(false, true);
  model->PaivanKeskiarvo[1] = 7.94;
  TDisplayInput input;
  input.PriceModel = model.get();
  input.SlotsPerDay = 24;
  struct Case {
    TCheapestWindow cheapest;
    const char* text;
  };
  // The day is left out only when the window lies wholly within tomorrow, the day the notice is
  // about. Three hours from slot 22 today end at 01.00 tomorrow, and 24 hours from tomorrow's
  // midnight end on the day after, so both ends are named.
  const Case cases[] = {
      {TCheapestWindow(), "Huomisen hinnat: ka 7.9 c/kWh"},
      {CheapestWindowOf(TCheapestStatus::Found, 180, 3, 1, 2, 2.93, false),
       "Huomisen hinnat: ka 7.9 c/kWh, halvin 3 h 02.00–05.00"},
      {CheapestWindowOf(TCheapestStatus::Found, 180, 3, 0, 20, 2.93, false),
       "Huomisen hinnat: ka 7.9 c/kWh, halvin 3 h tänään 20.00–23.00"},
      // Past midnight: the day of both ends, as in the chart's line.
      {CheapestWindowOf(TCheapestStatus::Found, 180, 3, 0, 22, 2.93, false),
       "Huomisen hinnat: ka 7.9 c/kWh, halvin 3 h tänään 22.00 – huomenna 01.00"},
      {CheapestWindowOf(TCheapestStatus::Found, 1440, 24, 1, 0, 2.93, false),
       "Huomisen hinnat: ka 7.9 c/kWh, halvin 24 h huomenna 00.00 – ylihuomenna 00.00"},
      {CheapestWindowOf(TCheapestStatus::NotEnoughPrices, 180, 3, 0, 0, 0, false),
       "Huomisen hinnat: ka 7.9 c/kWh"},
  };
  for (const Case& c : cases) {
    input.Cheapest = c.cheapest;
    EXPECT_EQ(TomorrowNoticeText(input), c.text);
  }
  EXPECT_EQ(CheapestBeginsNoticeText(CheapestWindowOf(TCheapestStatus::Found, 180, 3, 0, 2, 2.93, false)),
            "Halvin 3 h alkaa nyt: ka 2.9 c/kWh");
  // The length comes from the minutes, not from the three quarter-hour slots, and -0.25 rounds
  // away from zero to -0.3.
  EXPECT_EQ(CheapestBeginsNoticeText(CheapestWindowOf(TCheapestStatus::Found, 45, 3, 0, 2, -0.25, false)),
            "Halvin 45 min alkaa nyt: ka -0.3 c/kWh");
}

}  // namespace
