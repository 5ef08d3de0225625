#include "DisplayTestSupport.h"
#include "OrvantiReadOut.h"

namespace {

TEST(ChartReadout, PressGivesSlotSpanAndPrices) {
  struct Case {
    bool quarters;
    int width;
    int x;
    bool tomorrowKnown;
    int slot;  // the slot whose prices are set below; -1 for none
    double today, tomorrow;
    std::string hint;
  };
  const Case cases[] = {
      // 175 * 24 / 331 = 12.69: slot 12; the price rounds half away from zero.
      {false, 356, 200, false, 12, 5.25, 3.0, "  12-  13\n5.3 c/kWh\n"},
      {false, 356, 200, true, 12, 5.25, -1.04, "  12-  13\n5.3 c/kWh\n-1.0 c/kWh"},
      // 175 * 96 / 331 = 50.76: slot 50.
      {true, 356, 200, false, 50, 7.25, 0, "12.5-12.75\n7.3 c/kWh\n"},
      {true, 356, 200, true, 50, 7.25, 10, "12.5-12.75\n7.3 c/kWh\n10.0 c/kWh"},
      // The left edge of the plot is slot 0.
      {false, 356, 25, false, 0, 12.0, 0, "   0-   1\n12.0 c/kWh\n"},
      {true, 356, 25, false, 0, 12.0, 0, "   0-0.25\n12.0 c/kWh\n"},
      {true, 356, 29, false, 1, -0.04, 0, "0.25- 0.5\n0.0 c/kWh\n"},
      {true, 356, 70, false, 13, 1.0, 0, "3.25- 3.5\n1.0 c/kWh\n"},
      // The right edge is the last slot.
      {false, 356, 355, true, 23, 2.0, 3.0, "  23-  24\n2.0 c/kWh\n3.0 c/kWh"},
      {true, 356, 355, false, 95, 2.0, 0, "23.75-  24\n2.0 c/kWh\n"},
      // A slot without a price shows "-".
      {false, 356, 200, false, 12, EiHintaa, 0, "  12-  13\n- c/kWh\n"},
      {false, 356, 200, true, 12, 5.25, EiHintaa, "  12-  13\n5.3 c/kWh\n- c/kWh"},
      {false, 356, 200, true, 12, EiHintaa, EiHintaa, "  12-  13\n- c/kWh\n- c/kWh"},
      // Tomorrow printed as "-" on the page holds 0.0, a real zero.
      {false, 356, 200, true, 12, 5.25, 0.0, "  12-  13\n5.3 c/kWh\n0.0 c/kWh"},
      // The margin and a chart no wider than it clear the hint.
      {false, 356, 24, true, -1, 0, 0, ""},
      {false, 356, 0, true, -1, 0, 0, ""},
      {false, 25, 30, true, -1, 0, 0, ""},
      {false, 20, 30, true, -1, 0, 0, ""},
      // A press past the right edge (a captured mouse) lies outside every slot.
      {false, 356, 356, true, -1, 0, 0, ""},
      {true, 356, 1000, true, -1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.quarters ? "quarter-hour" : "hourly") << " width " << c.width
                                    << " x " << c.x << (c.tomorrowKnown ? " tomorrow known" : ""));
    std::unique_ptr<TPorssihinnat> model = MakeModel(c.quarters);
    TestDisplay display;
    Attach(display, *model);
    FillDay(*model, 0, 99.0);
    FillDay(*model, 1, 98.0);
    if (c.slot >= 0) {
      model->Hinta[0][c.slot] = c.today;
      model->Hinta[1][c.slot] = c.tomorrow;
    }
    model->HuomennaTiedossa = c.tomorrowKnown;
    EXPECT_EQ(ChartHintAt(display, c.x, c.width), c.hint);
  }
}

TEST(ChartReadout, ClearsWithoutAModel) {
  struct Case {
    const char* name;
    bool model;
    int slots;
  };
  const Case cases[] = {
      {"no model", false, 24}, {"no slots yet", true, 0}, {"slots beyond the tables", true, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TPorssihinnat> model = MakeModel(false);
    TestDisplay display;
    Attach(display, *model);
    if (!c.model) display.Input.PriceModel = nullptr;
    display.Input.SlotsPerDay = c.slots;
    EXPECT_EQ(ChartHintAt(display, 200, 356), "");
  }
}

}  // namespace
