// Shared helpers of the price model tests: a private settings file and folder per test, byte-exact
// file reading and writing, and table checks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "KvFiles.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "TestFiles.h"

// Each test gets a fresh temporary folder for the page files it writes, and a settings file of its
// own there for the settings readers it runs.
class PriceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.Path();
    savedIniFileName_ = IniFileName;
    IniFileName = Path("orvanti.ini");
  }

  void TearDown() override { IniFileName = savedIniFileName_; }

  std::string Path(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }

  TempFolder folder_;
  std::string dir_;

 private:
  std::string savedIniFileName_;
};

// Lines joined with CR LF after each, as the page files are written.
inline std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One expected cell of Hinta.
struct Cell {
  int day;
  int slot;
  double price;
};

// Checks that the given cells hold their prices and every other cell of both rows (all kSlotCells)
// still holds EiHintaa.
inline void ExpectOnlyCells(const TPorssihinnat& model, const std::vector<Cell>& cells) {
  double want[2][kSlotCells];
  for (auto& row : want) {
    for (double& v : row) v = EiHintaa;
  }
  for (const Cell& c : cells) want[c.day][c.slot] = c.price;
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < kSlotCells; ++s) {
      EXPECT_DOUBLE_EQ(model.Hinta[d][s], want[d][s]) << "Hinta[" << d << "][" << s << "]";
    }
  }
}

// A new model of either kind, made from settings (the built-in ones unless given).
inline std::unique_ptr<TPorssihinnat> MakeModel(bool quarter, const TOrvantiSettings& settings = {}) {
  if (quarter) return std::make_unique<TPorssihinnatQ>(settings);
  return std::make_unique<TPorssihinnat>(settings);
}

// A parser case: the cleaned page lines and everything Tulkitse must leave behind.
struct ParseCase {
  const char* name;
  std::vector<std::string> lines;
  bool result;
  bool huomenna;
  std::string paivays;
  std::vector<Cell> cells;
  // The price lines it names as unreadable, in order.
  std::vector<std::string> unreadable = {};
};

// Parses each case on a new model. Besides the named cells, the fields next to the tables must
// keep their values: a write past the end of a row would land there.
inline void RunParseCases(const std::vector<ParseCase>& cases, bool quarter) {
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TPorssihinnat> model = MakeModel(quarter);
    model->Rivit = c.lines;
    EXPECT_EQ(model->Tulkitse(), c.result);
    EXPECT_EQ(model->HuomennaTiedossa, c.huomenna);
    EXPECT_EQ(model->Paivays, c.paivays);
    ExpectOnlyCells(*model, c.cells);
    EXPECT_EQ(model->UnreadableLines, c.unreadable);
    EXPECT_EQ(model->Maksimi, 1.0);
    EXPECT_EQ(model->Minimi, 0.0);
    EXPECT_EQ(model->JuoksevaPoikkeama, 0);
    for (int d = 0; d < 2; ++d) {
      for (int s = 0; s < 96; ++s) {
        ASSERT_EQ(model->KeskiarvoKayra[d][s], EiHintaa);
        ASSERT_EQ(model->MaksimiKayra[d][s], EiHintaa);
      }
    }
  }
}
