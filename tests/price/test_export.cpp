// The tab-separated export of the model's tables.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "KvStrNum.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "PriceTestSupport.h"

namespace {

// Sets one slot's row of all four tables and the day's average.
void SetSlot(TPorssihinnat& model, int d, int s, double price, double dayAverage, double average,
             double maximum) {
  model.Hinta[d][s] = price;
  model.PaivanKeskiarvo[d] = dayAverage;
  model.KeskiarvoKayra[d][s] = average;
  model.MaksimiKayra[d][s] = maximum;
}

}  // namespace

using VieTsvTest = PriceTest;

TEST_F(VieTsvTest, QuarterHourLines) {
  TPorssihinnatQ model;
  // Filled out of order: the file lists day 0, then day 1, each in rising slot order.
  SetSlot(model, 1, 95, 0.0, 0.0, 4.0, 9.5);
  SetSlot(model, 0, 53, 10.41, 7.5, 8.12, 12.4);
  SetSlot(model, 1, 4, 9.999, 0.0, -0.004, 123.456);
  SetSlot(model, 0, 0, -0.37, 7.5, -1.005, 0.29);
  SetSlot(model, 0, 1, 5.234, 7.5, -12.5, 5.0);
  // A price whose running cells were never computed shows them as they are.
  model.Hinta[0][95] = 3.0;
  model.HuomennaTiedossa = true;
  ASSERT_TRUE(model.VieTsv(Path("out.tsv")));
  EXPECT_EQ(ReadBytes(Path("out.tsv")),
            "00.00.00\t-0.37\t7.50\t-1.01\t0.29\r\n"
            "00.00.25\t5.23\t7.50\t-12.50\t5.00\r\n"
            "00.13.25\t10.41\t7.50\t8.12\t12.40\r\n"
            "00.23.75\t3.00\t7.50\t-2147483648.00\t-2147483648.00\r\n"
            "01.01.00\t10.00\t0.00\t0.00\t123.46\r\n"
            "01.23.75\t0.00\t0.00\t4.00\t9.50\r\n");
}

TEST_F(VieTsvTest, HourlyLines) {
  TPorssihinnat model;
  SetSlot(model, 0, 5, 5.23, 7.0, 8.0, 12.0);
  SetSlot(model, 0, 23, 14.0, 7.0, 10.5, 14.0);
  SetSlot(model, 1, 0, 0.0, 1.25, 2.0, 3.0);
  SetSlot(model, 1, 23, 2.5, 1.25, 2.0, 3.0);
  // Cells past the hourly model's 24 slots are not part of its day.
  model.Hinta[0][24] = 99.0;
  model.HuomennaTiedossa = true;
  ASSERT_TRUE(model.VieTsv(Path("hourly.tsv")));
  EXPECT_EQ(ReadBytes(Path("hourly.tsv")),
            "00.05.00\t5.23\t7.00\t8.00\t12.00\r\n"
            "00.23.00\t14.00\t7.00\t10.50\t14.00\r\n"
            "01.00.00\t0.00\t1.25\t2.00\t3.00\r\n"
            "01.23.00\t2.50\t1.25\t2.00\t3.00\r\n");
}

TEST_F(VieTsvTest, FileNames) {
  TPorssihinnatQ model;
  SetSlot(model, 0, 0, 1.0, 1.0, 1.0, 1.0);
  const std::string line = "00.00.00\t1.00\t1.00\t1.00\t1.00\r\n";

  // An empty name puts the export beside the page file read last.
  model.SivuTiedosto = Path("Orvanti4.html");
  ASSERT_TRUE(model.VieTsv(""));
  EXPECT_EQ(ReadBytes(Path("Orvanti4.tsv")), line);

  // No page file read yet: the name is ".tsv" in the current folder.
  model.SivuTiedosto.clear();
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const bool written = model.VieTsv("");
  std::filesystem::current_path(previous);
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadBytes(Path(".tsv")), line);

  // An existing longer file is replaced whole.
  WriteBytes(Path("old.tsv"), std::string(500, 'x'));
  ASSERT_TRUE(model.VieTsv(Path("old.tsv")));
  EXPECT_EQ(ReadBytes(Path("old.tsv")), line);
}

TEST_F(VieTsvTest, EmptyModelWritesAnEmptyFile) {
  TPorssihinnatQ model;
  ASSERT_TRUE(model.VieTsv(Path("empty.tsv")));
  EXPECT_EQ(ReadBytes(Path("empty.tsv")), "");
}

TEST_F(VieTsvTest, UnwritableFileIsReported) {
  TPorssihinnatQ model;
  SetSlot(model, 0, 0, 1.0, 1.0, 1.0, 1.0);
  std::filesystem::create_directory(Path("taken.tsv"));
  WriteBytes(Path("plain"), "x");
  const std::string names[] = {Path("no-such-folder/x.tsv"), Path("taken.tsv"), Path("plain/x.tsv")};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(model.VieTsv(name));
  }
  EXPECT_TRUE(std::filesystem::is_directory(Path("taken.tsv")));
  EXPECT_EQ(ReadBytes(Path("plain")), "x");
}

// While tomorrow is not known its cells (the zeros of a "-" on the page, or of the day shift) are no
// prices: the export has no line of tomorrow, so no script reads them as free electricity.
TEST_F(VieTsvTest, NoLinesOfAnUnknownTomorrow) {
  for (const bool quarters : {false, true}) {
    SCOPED_TRACE(quarters ? "quarter-hour" : "hourly");
    std::unique_ptr<TPorssihinnat> model =
        quarters ? std::make_unique<TPorssihinnatQ>() : std::make_unique<TPorssihinnat>();
    SetSlot(*model, 0, 2, 5.0, 5.0, 5.0, 5.0);
    for (int s = 0; s < model->JaksojaPaivassa; ++s) model->Hinta[1][s] = 0.0;
    model->HuomennaTiedossa = false;
    ASSERT_TRUE(model->VieTsv(Path("unknown.tsv")));
    EXPECT_EQ(ReadBytes(Path("unknown.tsv")),
              (quarters ? "00.00.50" : "00.02.00") + std::string("\t5.00\t5.00\t5.00\t5.00\r\n"));
  }
}

// The days the clocks change: every price of the day in the order of time, the repeated hour twice
// under its clock label, the missing hour never.
TEST_F(VieTsvTest, DaysOfTheClockChangesListEveryPriceInTheOrderOfTime) {
  struct Case {
    const char* folder;
    TDateTime now;
    std::size_t todayLines;
    const char* label;  // the clock label of the change's hour
    std::size_t labelled;
  };
  const Case cases[] = {
      {"autumn", EncodeDateTime(2026, 10, 25, 12), 100, "00.03.", 8},
      {"spring", EncodeDateTime(2027, 3, 28, 12), 92, "00.03.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    TPorssihinnatQ model;
    model.PerusNimi = std::string(ORVANTI_FIXTURES) + "/" + c.folder + "/Orvanti";
    ASSERT_TRUE(model.ReadPages(c.now).Parsed);
    model.Laske();
    ASSERT_TRUE(model.VieTsv(Path("out.tsv")));
    std::vector<std::string> lines;
    const std::string bytes = ReadBytes(Path("out.tsv"));
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(bytes.substr(at, end - at));
    ASSERT_EQ(lines.size(), c.todayLines + 96);
    std::size_t labelled = 0;
    for (std::size_t i = 0; i < c.todayLines; ++i) {
      EXPECT_EQ(lines[i].substr(0, 3), "00.") << lines[i];
      if (lines[i].compare(0, 6, c.label) == 0) ++labelled;
      // Each line's price is the model's slot i, in the order of time.
      EXPECT_EQ(lines[i].substr(9, lines[i].find('\t', 9) - 9), FloatToTextFixed(1, 2, model.Hinta[0][i]))
          << i;
    }
    EXPECT_EQ(labelled, c.labelled);
    EXPECT_EQ(lines[c.todayLines].substr(0, 9), "01.00.00\t");
  }
}
