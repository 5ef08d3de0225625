// The main window's logic on a fake window and a fixed clock: start-up and settings, the reload of
// the page files, the title, the tick with its roll-over and fetch schedule, the keys, the menu and
// the close protocol. Fetches are real processes: a stand-in command that copies pages and logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "Clock.h"
#include "KvFiles.h"
#include "KvWin.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiForm.h"
#include "OrvantiOptions.h"
#include "OrvantiSchedule.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "OrvantiTray.h"
#include "OrvantiUsage.h"
#include "OrvantiVersion.h"

namespace {

using Op = RecordingCanvas::Op;

// The words of the chart's reasons as drawn (in the font of the reasons), one blank between
// them, whatever lines they were broken into; and the same of the reasons' lines.
std::string DrawnReasonWords(const RecordingCanvas& chart) {
  std::string words;
  for (const RecordingCanvas::Record& r : chart.Calls(RecordingCanvas::Op::TextOut))
    if (r.fontHeight == -13) words += (words.empty() ? "" : " ") + r.text;
  return words;
}

std::string ReasonWords(const std::vector<std::string>& lines) {
  std::string words;
  for (const std::string& line : lines) words += (words.empty() ? "" : " ") + line;
  return words;
}

// Nothing but white boxes drawn on the area: no bar, line or text.
bool AllWhite(const RecordingCanvas& area) {
  for (const RecordingCanvas::Record& r : area.Drawings())
    if (r.op != Op::Rectangle || r.penColor != clWhite || r.brushColor != clWhite) return false;
  return true;
}

std::string StripHint(int shownAfterCurrent) {
  return "Kuluvan ja " + std::to_string(shownAfterCurrent) +
         ":n seuraavan tunnin hinnat.\nYläreunassa kuluvan tunnin minuuttiviiva";
}

TDateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return EncodeDateTime(year, month, day, hour, minute, second);
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {}

  void TearDown() override {
    host.events = nullptr;
    form.reset();
  }

  // Settings whose fetch commands are the logging stand-in.
  Settings Fetching() const {
    Settings s;
    s.hakukomento = folder.FetchCommand();
    s.hakukomentoQ = s.hakukomento;
    return s;
  }

  // Creates the window at now (FormCreate), and shows it (FormShow) unless told not to.
  TFormOrvanti& Start(TDateTime now, std::vector<std::string> params = {}, bool show = true) {
    clock.Set(now);
    form = std::make_unique<TFormOrvanti>(host, clock, boxes, runner, std::move(params));
    host.events = form.get();
    if (show) {
      StartForm(*form, host);
    } else {
      form->OnCreate();
    }
    return *form;
  }

  TPorssihinnat& Model() { return *form->PriceModel; }

  WorkFolder folder;
  FixedClock clock;
  FakeFormHost host;
  FakeServices boxes;
  TSystemRunner runner{boxes};
  std::unique_ptr<TFormOrvanti> form;
};

// ---- Start-up ----

TEST_F(FormTest, StartUpReadsTheNineKeysAndWritesThemAllBackWhenOneIsMissing) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no settings file
    int vaakapalkkeja, rajaH, rajaM, rajaL;
    const char* hakukomento;  // "{H}": the built-in one
    const char* hakukomentoQ;
    int hakuaika;
    bool vartti, staticDate;
    const char* after;  // the file afterwards, "{H}" and "{HQ}" the built-in commands; nullptr: unchanged
  };
  const Case cases[] = {
      {"no settings file", nullptr, 4, 20, 12, 5, "{H}", "{HQ}", 14, true, false,
       "[Orvanti]\r\nVaakapalkkeja=4\r\nRajaH=20\r\nRajaM=12\r\nRajaL=5\r\n\r\n"
       "[Hinnat]\r\nHakukomento={H}\r\nHakukomentoQ={HQ}\r\nHakuaika=14\r\nVartti=1\r\n\r\n"
       "[Laskenta]\r\nStaticDate=0\r\nJuoksevaPoikkeama=0\r\n"},
      {"all nine present: odd values read leniently, blanks around them left out, the file kept as it is",
       "[Orvanti]\r\nVaakapalkkeja=0\r\nRajaH=-3\r\nRajaM=abc\r\nRajaL=7x\r\n\r\n"
       "[Hinnat]\r\nHakukomento= fetch  a \r\nHakukomentoQ=fetch=q\r\nHakuaika=16\r\nVartti=0\r\n\r\n"
       "[Laskenta]\r\nStaticDate=1\r\nJuoksevaPoikkeama=0\r\n",
       1, 1, 0, 7, "fetch  a", "fetch=q", 16, false, true, nullptr},
      {"StaticDate missing: all nine written, clamped",
       "[Orvanti]\r\nVaakapalkkeja=0\r\nRajaH=0\r\nRajaM=12\r\nRajaL=5\r\n\r\n"
       "[Hinnat]\r\nHakukomento=a\r\nHakukomentoQ=b\r\nHakuaika=14\r\nVartti=1\r\n\r\n"
       "[Laskenta]\r\nJuoksevaPoikkeama=0\r\n",
       1, 1, 12, 5, "a", "b", 14, true, false,
       "[Orvanti]\r\nVaakapalkkeja=1\r\nRajaH=1\r\nRajaM=12\r\nRajaL=5\r\n\r\n"
       "[Hinnat]\r\nHakukomento=a\r\nHakukomentoQ=b\r\nHakuaika=14\r\nVartti=1\r\n\r\n"
       "[Laskenta]\r\nJuoksevaPoikkeama=0\r\nStaticDate=0\r\n"},
      {"more than 24 strip hours with every key present: 24 used, the file keeps 30",
       "[Orvanti]\r\nVaakapalkkeja=30\r\nRajaH=20\r\nRajaM=12\r\nRajaL=5\r\n\r\n"
       "[Hinnat]\r\nHakukomento=a\r\nHakukomentoQ=b\r\nHakuaika=14\r\nVartti=0\r\n\r\n"
       "[Laskenta]\r\nStaticDate=0\r\nJuoksevaPoikkeama=0\r\n",
       24, 20, 12, 5, "a", "b", 14, false, false, nullptr},
      {"more than 24 strip hours and Hakuaika missing: 24 written",
       "[Orvanti]\r\nVaakapalkkeja=30\r\nRajaH=20\r\nRajaM=12\r\nRajaL=5\r\n\r\n"
       "[Hinnat]\r\nHakukomento=a\r\nHakukomentoQ=b\r\nVartti=0\r\n\r\n"
       "[Laskenta]\r\nStaticDate=0\r\nJuoksevaPoikkeama=0\r\n",
       24, 20, 12, 5, "a", "b", 14, false, false,
       "[Orvanti]\r\nVaakapalkkeja=24\r\nRajaH=20\r\nRajaM=12\r\nRajaL=5\r\n\r\n"
       "[Hinnat]\r\nHakukomento=a\r\nHakukomentoQ=b\r\nVartti=0\r\nHakuaika=14\r\n\r\n"
       "[Laskenta]\r\nStaticDate=0\r\nJuoksevaPoikkeama=0\r\n"},
      {"keys in another letter case are found",
       "[orvanti]\r\nvaakapalkkeja=6\r\nrajah=30\r\nrajam=15\r\nrajal=2\r\n\r\n"
       "[HINNAT]\r\nHAKUKOMENTO=a\r\nhakukomentoq=b\r\nhakuaika=13\r\nvartti=0\r\n\r\n"
       "[laskenta]\r\nstaticdate=0\r\nJuoksevaPoikkeama=0\r\n",
       6, 30, 15, 2, "a", "b", 13, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(IniFileName.c_str());
    if (c.file) WriteBytes(IniFileName, c.file);
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40), {}, false);
    EXPECT_EQ(f.Vaakapalkkeja, c.vaakapalkkeja);
    EXPECT_EQ(f.RajaH, c.rajaH);
    EXPECT_EQ(f.RajaM, c.rajaM);
    EXPECT_EQ(f.RajaL, c.rajaL);
    EXPECT_EQ(f.Settings.Hakukomento, Replace(c.hakukomento, "{H}", DefaultHakukomento()));
    EXPECT_EQ(f.Settings.HakukomentoQ, Replace(c.hakukomentoQ, "{HQ}", DefaultHakukomentoQ()));
    EXPECT_EQ(f.Settings.Hakuaika, c.hakuaika);
    // The models are made from the settings read.
    EXPECT_EQ(f.PriceModel->Hakukomento, f.Settings.Hakukomento);
    EXPECT_EQ(f.PriceModel->JuoksevaPoikkeama, 0);
    EXPECT_EQ(f.Vartti, c.vartti);
    EXPECT_EQ(f.StaticDate, c.staticDate);
    EXPECT_EQ(SlotsPerDay, c.vartti ? 96 : 24);
    EXPECT_EQ(host.hints[0], StripHint(c.vaakapalkkeja - 1));
    const std::string expected =
        c.after ? Replace(Replace(c.after, "{HQ}", DefaultHakukomentoQ()), "{H}", DefaultHakukomento())
                : c.file;
    EXPECT_EQ(ReadBytes(IniFileName), expected);
    host.events = nullptr;
    form.reset();
  }
}

TEST_F(FormTest, StartUpSetsTheWindowUp) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  TFormOrvanti& f = Start(At(2025, 12, 16, 14, 35, 10), {}, false);
  EXPECT_EQ(host.caption, "Orvanti");
  EXPECT_EQ(ApplicationTitle, "Orvanti");
  EXPECT_EQ(f.OriginalCaption, "Orvanti");
  // Without a stored placement the design one stays.
  EXPECT_EQ(host.left, 94);
  EXPECT_EQ(host.top, 112);
  EXPECT_EQ(host.width, 386);
  EXPECT_EQ(host.height, 256);
  EXPECT_EQ(host.stripHeights, (std::vector<int>{96, 45}));
  EXPECT_EQ(host.timerInterval, 1000);
  EXPECT_TRUE(host.showHint);
  EXPECT_EQ(f.CurrentHour, 14);
  EXPECT_EQ(f.CurrentMinute, 35);
  EXPECT_EQ(f.CurrentQuarter, 58);
  EXPECT_EQ(f.LastFetch, 0.0);
  EXPECT_TRUE(f.MayClose);
  EXPECT_FALSE(f.PricesToday);
  EXPECT_EQ(f.Display.ScaleEnd, 1);
  EXPECT_EQ(f.Display.ScaleTop, 1);
  ASSERT_NE(f.PriceModel, nullptr);
  EXPECT_EQ(f.PriceModel->PerusNimi, "Orvanti");
  EXPECT_EQ(f.PriceModel->JaksojaPaivassa, 24);
}

// The window cannot be made smaller than the strip with the smallest readable chart below it, and
// the limit follows the strip's height.
TEST_F(FormTest, TheSmallestWindowKeepsTheChartReadableBelowTheStrip) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  EXPECT_EQ(host.minClientWidth, kMinChartWidth);
  EXPECT_EQ(host.minClientHeight, 4 * 14 + kMinChartHeight);
  uint16_t key = 'A';
  f.FormKeyDown(key, ssAlt);
  EXPECT_EQ(host.minClientHeight, 5 * 14 + kMinChartHeight);
  for (int bars = 5; bars > 0; --bars) {
    key = 'S';
    f.FormKeyDown(key, ssAlt);
  }
  EXPECT_EQ(host.minClientHeight, kMinChartHeight);
  EXPECT_EQ(host.minClientWidth, kMinChartWidth);
}

TEST_F(FormTest, StoredPlacementIsAppliedAndTheNormalPlaceSavedAtDestroy) {
  struct Case {
    TWindowState state;
    const char* paikka;
  };
  // A maximised window stores where it returns to when restored.
  const Case cases[] = {{TWindowState::wsNormal, "30,40,420,310"},
                        {TWindowState::wsMaximized, "26,36,410,305"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paikka);
    const std::string settings =
        Replace(SettingsText(Fetching()), "RajaL=5\r\n", "RajaL=5\r\nPaikka=10,20,500,300\r\n");
    WriteBytes(IniFileName, settings);
    folder.PutPages("both");
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
    EXPECT_EQ(host.left, 10);
    EXPECT_EQ(host.height, 300);
    EXPECT_EQ(host.caption, "Orvanti 16.12. klo 09");
    host.left = 30;
    host.top = 40;
    host.width = 420;
    host.height = 310;
    host.restored = {26, 36, 410, 305};
    host.state = c.state;
    f.OnDestroy();
    EXPECT_EQ(f.PriceModel, nullptr);
    EXPECT_EQ(host.caption, "Orvanti");
    EXPECT_EQ(ReadBytes(IniFileName), Replace(SettingsText(Fetching()), "RajaL=5\r\n",
                                              std::string("RajaL=5\r\nPaikka=") + c.paikka + "\r\n"));
    host.events = nullptr;
    form.reset();
  }
}

TEST_F(FormTest, AnExistingFileNamedOnTheCommandLineBecomesTheBaseNameAndFreezesTheDate) {
  struct Case {
    const char* name;
    const char* param;
    bool vartti;
    bool staticDate;
    const char* perusNimi;
    const char* paivays;
  };
  const Case cases[] = {
      {"hourly page of the named base", "Sivu", false, true, "Sivu", "13.12."},
      {"quarter-hour pages of the named base", "Sivu", true, true, "Sivu", "13.12."},
      {"a name of no file changes nothing", "Puuttuu", false, false, "Orvanti", "14.12."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = Fetching();
    s.vartti = c.vartti ? "1" : "0";
    WriteBytes(IniFileName, SettingsText(s));
    folder.PutPages("both", "14.12.");
    for (const std::string& page : PageNames())
      WriteBytes(folder.Path(Replace(page, "Orvanti", "Sivu")), FixturePage("both", page, "13.12."));
    WriteBytes(folder.Path("Sivu"), "");
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40), {c.param});
    EXPECT_EQ(f.StaticDate, c.staticDate);
    EXPECT_EQ(Model().PerusNimi, c.perusNimi);
    EXPECT_EQ(Model().Paivays, c.paivays);
    // The freeze is not a setting: the file keeps StaticDate=0.
    EXPECT_EQ(ReadBytes(IniFileName), SettingsText(s));
    host.events = nullptr;
    form.reset();
  }
}

// ---- Reload ----

TEST_F(FormTest, ReloadParsesTheQuarterHourSubPagesAndRunsTheStatisticsAfterALastGoodParse) {
  struct Case {
    const char* name;
    std::vector<const char*> pages;  // sub-pages present; "4bad": sub-page 4 without a price block
    bool statistics;
    const char* caption;
  };
  const Case cases[] = {
      {"all four", {"1", "2", "3", "4"}, true, "Orvanti 16.12. klo 09"},
      {"sub-page 4 missing", {"1", "2", "3"}, true, "Orvanti 16.12. klo 09"},
      {"sub-page 4 read but not parsed", {"1", "2", "3", "4bad"}, false, "Orvanti 16.12. klo 09"},
      {"none", {}, false, "Orvanti, ei hintoja, klo 09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = Fetching();
    s.vartti = "1";
    WriteBytes(IniFileName, SettingsText(s));
    for (int n = 1; n <= 4; ++n) std::remove(folder.Path("Orvanti" + std::to_string(n) + ".html").c_str());
    for (const char* page : c.pages) {
      const std::string name = std::string("Orvanti") + page[0] + ".html";
      WriteBytes(folder.Path(name), std::string(page) == "4bad"
                                        ? "<pre>\r\n P&ouml;rssis&auml;hk&ouml; 16.12.\r\n</pre>\r\n"
                                        : FixturePage("both", name));
    }
    host.Strip().Clear();
    host.Chart().Clear();
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
    EXPECT_EQ(f.PriceModel->JaksojaPaivassa, 96);
    EXPECT_EQ(Model().PaivanKeskiarvo[0] != EiHintaa, c.statistics);
    EXPECT_EQ(host.caption, c.caption);
    // No bars before a page has given a date; the chart then says why.
    EXPECT_EQ(AllWhite(host.Strip()), c.pages.empty());
    const std::vector<RecordingCanvas::Record> texts = host.Chart().Calls(Op::TextOut);
    ASSERT_FALSE(texts.empty());
    const bool saysNoPages = texts[0].text.rfind("Hintasivuja ei ole vielä: Orvanti1.html", 0) == 0;
    EXPECT_EQ(saysNoPages, c.pages.empty()) << texts[0].text;
    host.events = nullptr;
    form.reset();
  }
}

// Sub-pages of two fetch dates (a morning fetch that refreshed some of them): the older ones give
// no prices, the window says the pages are incomplete, and the tick fetches again.
TEST_F(FormTest, SubPagesOfTwoDatesAreToldAndFetchedAgain) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;  // the fixture folder of sub-pages 1 to 4
    bool todayPrices;
    const char* stale;  // what the note names, with the date of the pages taken; "" when nothing was left out
  };
  const Case cases[] = {
      {"one fetch", {"both", "both", "both", "both"}, true, ""},
      {"1 and 2 of the day before",
       {"today-only", "today-only", "both", "both"},
       false,
       "Orvanti1.html, Orvanti2.html on vanhempi kuin muut (16.12.)"},
      {"3 and 4 of the day before",
       {"both", "both", "today-only", "today-only"},
       true,
       "Orvanti3.html, Orvanti4.html on vanhempi kuin muut (16.12.)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = Fetching();
    s.vartti = "1";
    WriteBytes(IniFileName, SettingsText(s));
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "Orvanti" + std::to_string(n) + ".html";
      WriteBytes(folder.Path(name), FixturePage(c.folders[n - 1], name));
    }
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
    EXPECT_EQ(f.PriceModel->Paivays, "16.12.");
    EXPECT_EQ(f.PriceModel->HasPricesToday(), c.todayPrices);
    const std::string hint = host.Hint(TPaintBox::Kayrat);
    const std::string note = std::string("Sivut ovat vajaat: ") + c.stale;
    EXPECT_EQ(hint.find(note) != std::string::npos, *c.stale != 0) << hint;
    // Only a set of one date leaves the tick nothing to fetch before the afternoon.
    EXPECT_EQ(FetchDue(*f.PriceModel, f.PricesToday, 9, 14, At(2025, 12, 16, 9, 40), 0.0), *c.stale != 0);
    host.events = nullptr;
    form.reset();
  }
}

// A sub-page cut off in its block, or one with a price line that cannot be read: the prices that
// can be read are shown, the chart's note names the page (with the red mark), and a cut page is
// fetched again.
TEST_F(FormTest, CutPagesAndUnreadableLinesAreToldInTheChart) {
  struct Case {
    const char* name;
    const char* from;    // in Orvanti3.html of "both"
    const char* spoilt;  // what stands there instead
    bool cut;            // the file ends after it
    const char* note;
    bool fetchDue;
  };
  const Case cases[] = {
      {"whole pages", "", "", false, "", false},
      {"cut off", "08  11,25", "08  11,2", true,
       "Sivu on katkennut: Orvanti3.html loppuu kesken hintojen, loput sen hinnoista puuttuvat. Haetaan "
       "uudelleen.",
       true},
      {"a line that cannot be read", "04   3,39", "04 3,39 x", false,
       "Hintariviä ei voitu lukea (Orvanti3.html), sen hinnat jätettiin pois: \"04 3,39 x 05   3,87 06   "
       "6,10 07 "
       "  8,82\"",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = Fetching();
    s.vartti = "1";
    WriteBytes(IniFileName, SettingsText(s));
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "Orvanti" + std::to_string(n) + ".html";
      std::string bytes = FixturePage("both", name);
      if (n == 3 && *c.from) {
        const std::size_t at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos);
        bytes = c.cut ? bytes.substr(0, at) + c.spoilt : bytes.replace(at, std::strlen(c.from), c.spoilt);
      }
      WriteBytes(folder.Path(name), bytes);
    }
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
    EXPECT_TRUE(f.PriceModel->HasPricesToday());
    EXPECT_TRUE(f.PriceModel->HasPricesTomorrow());
    EXPECT_EQ(f.FetchTrouble, c.note);
    EXPECT_NE(host.Hint(TPaintBox::Kayrat).find(c.note), std::string::npos) << host.Hint(TPaintBox::Kayrat);
    EXPECT_EQ(FetchDue(*f.PriceModel, f.PricesToday, 9, 14, At(2025, 12, 16, 9, 40), 0.0), c.fetchDue);
    host.events = nullptr;
    form.reset();
  }
}

// ---- The tick ----

TEST_F(FormTest, TickRollsTheDayOverAndFetchesOnSchedule) {
  struct Case {
    const char* name;
    const char* scenario;  // nullptr: no page files
    const char* pageDate;  // nullptr: the scenario's own
    bool vartti;
    TDateTime now;
    const char* hakuaika;
    const char* staticDate;
    double lastFetchMinutesAgo;  // below -1000: never fetched
    const char* next;            // the pages the fetch command brings, nullptr: none
    const char* nextDate;
    // Expected
    const char* run;  // the fetch command's log line, nullptr: no fetch
    bool pricesToday;
    const char* caption;
    const char* paivays;
    // 1: tomorrow's prices moved to today; -1: not moved; 2: today left without prices, so the
    // strip draws nothing and the chart says so; 0: not looked at
    int shift;
    bool huomenna;
  };
  constexpr double kNever = -2000;
  // Today's quarter-hour sub-pages 1 and 2 without the two of tomorrow: tomorrow keeps no price.
  static const char kTodaysSubPagesOnly[] = "today-only, sub-pages 1 and 2";
  const Case cases[] = {
      {"14:02 without tomorrow's prices: fetch", "today-only", nullptr, false, At(2025, 12, 15, 14, 2), "14",
       "0", kNever, "both", "15.12.", "run Orvanti.html", true, "Orvanti 15.12. klo 14", "15.12.", 0, true},
      {"13:58 without tomorrow's prices: no fetch", "today-only", nullptr, false, At(2025, 12, 15, 13, 58),
       "14", "0", kNever, nullptr, nullptr, nullptr, true, "Orvanti 15.12. klo 13", "15.12.", -1, false},
      {"last fetch exactly 15 minutes ago: no fetch", "today-only", nullptr, false, At(2025, 12, 15, 14, 2),
       "14", "0", 15.0, nullptr, nullptr, nullptr, true, "Orvanti 15.12. klo 14", "15.12.", -1, false},
      {"last fetch 15 minutes and a second ago: fetch", "today-only", nullptr, false, At(2025, 12, 15, 14, 2),
       "14", "0", 15.0 + 1.0 / 60, nullptr, nullptr, "run Orvanti.html", true, "Orvanti 15.12. klo 14",
       "15.12.", 0, false},
      {"clock set back behind the last fetch: no fetch", "today-only", nullptr, false,
       At(2025, 12, 15, 14, 2), "14", "0", -30.0, nullptr, nullptr, nullptr, true, "Orvanti 15.12. klo 14",
       "15.12.", -1, false},
      {"tomorrow known: no fetch in the afternoon", "both", nullptr, false, At(2025, 12, 16, 14, 2), "14",
       "0", kNever, nullptr, nullptr, nullptr, true, "Orvanti 16.12. klo 14", "16.12.", -1, true},
      {"after midnight with tomorrow's prices: shift, no fetch", "both", nullptr, false,
       At(2025, 12, 17, 0, 10), "14", "0", kNever, nullptr, nullptr, nullptr, true, "Orvanti 17.12. klo 00",
       "17.12.", 1, false},
      // A page that printed "-" for tomorrow: its zeros never become today's prices.
      {"after midnight with \"-\" for tomorrow: no prices of today, fetch at once", "today-only", nullptr,
       false, At(2025, 12, 16, 0, 10), "14", "0", kNever, nullptr, nullptr, "run Orvanti.html", false,
       "Orvanti, ei hintoja, klo 00", "", 2, false},
      {"quarter-hour pages with \"-\" for tomorrow: no prices of today, fetch at once", "today-only", nullptr,
       true, At(2025, 12, 16, 0, 10), "14", "0", kNever, nullptr, nullptr, "run", false,
       "Orvanti, ei hintoja, klo 00", "", 2, false},
      {"\"-\" for tomorrow, fetched 5 minutes ago: no prices of today, no fetch yet", "today-only", nullptr,
       false, At(2025, 12, 16, 0, 10), "14", "0", 5.0, nullptr, nullptr, nullptr, false,
       "Orvanti, ei hintoja, klo 00", "", 2, false},
      {"\"-\" for tomorrow: the fetch brings today's page", "today-only", nullptr, false,
       At(2025, 12, 16, 0, 10), "14", "0", kNever, "both", nullptr, "run Orvanti.html", true,
       "Orvanti 16.12. klo 00", "16.12.", 0, true},
      {"quarter-hour pages with \"-\" for tomorrow: the fetch brings today's pages", "today-only", nullptr,
       true, At(2025, 12, 16, 0, 10), "14", "0", kNever, "both", nullptr, "run", true,
       "Orvanti 16.12. klo 00", "16.12.", 0, true},
      {"after midnight without tomorrow's sub-pages: shift, then fetch", kTodaysSubPagesOnly, nullptr, true,
       At(2025, 12, 16, 0, 10), "14", "0", kNever, "both", nullptr, "run", true, "Orvanti 16.12. klo 00",
       "16.12.", 0, true},
      {"a page two days old: no shift, fetch", "both", nullptr, false, At(2025, 12, 18, 10, 0), "14", "0",
       kNever, nullptr, nullptr, "run Orvanti.html", false, "Orvanti (16.12. klo 10)", "16.12.", 0, true},
      {"no page at all: fetch", nullptr, nullptr, false, At(2025, 12, 16, 10, 0), "14", "0", kNever, nullptr,
       nullptr, "run Orvanti.html", false, "Orvanti, ei hintoja, klo 10", "", 0, false},
      {"Hakuaika 0: fetch in the night without tomorrow's prices", "today-only", nullptr, false,
       At(2025, 12, 15, 1, 0), "0", "0", kNever, nullptr, nullptr, "run Orvanti.html", true,
       "Orvanti 15.12. klo 01", "15.12.", 0, false},
      {"Hakuaika 24: no fetch late in the evening", "today-only", nullptr, false, At(2025, 12, 15, 23, 50),
       "24", "0", kNever, nullptr, nullptr, nullptr, true, "Orvanti 15.12. klo 23", "15.12.", -1, false},
      {"StaticDate: the previous day's page counts as today's, not shifted", "both", nullptr, false,
       At(2025, 12, 17, 0, 10), "14", "1", kNever, nullptr, nullptr, nullptr, true, "Orvanti 16.12. klo 00",
       "16.12.", -1, true},
      {"StaticDate: a page two days old, no fetch", "both", nullptr, false, At(2025, 12, 18, 15, 0), "14",
       "1", kNever, nullptr, nullptr, nullptr, false, "Orvanti (16.12. klo 15)", "16.12.", -1, true},
      {"5 January is 5.1.", "both", "5.1.", false, At(2026, 1, 5, 10, 0), "14", "0", kNever, nullptr, nullptr,
       nullptr, true, "Orvanti 5.1. klo 10", "5.1.", -1, true},
      {"6 January after midnight: 5.1. is yesterday", "both", "5.1.", false, At(2026, 1, 6, 0, 5), "14", "0",
       kNever, nullptr, nullptr, nullptr, true, "Orvanti 6.1. klo 00", "6.1.", 1, false},
      {"quarter-hour pages at 14:02 without tomorrow's prices: the command unchanged", "today-only", nullptr,
       true, At(2025, 12, 15, 14, 2), "14", "0", kNever, nullptr, nullptr, "run", true,
       "Orvanti 15.12. klo 14", "15.12.", 0, false},
      {"quarter-hour pages after midnight: shift", "both", nullptr, true, At(2025, 12, 17, 0, 10), "14", "0",
       kNever, nullptr, nullptr, nullptr, true, "Orvanti 17.12. klo 00", "17.12.", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = Fetching();
    s.vartti = c.vartti ? "1" : "0";
    s.hakuaika = c.hakuaika;
    s.staticDate = c.staticDate;
    WriteBytes(IniFileName, SettingsText(s));
    for (const std::string& page : PageNames()) std::remove(folder.Path(page).c_str());
    std::filesystem::remove_all(folder.Path("next"));
    std::remove(folder.Path("fetch.log").c_str());
    if (c.scenario == kTodaysSubPagesOnly) {
      folder.PutPages("today-only");
      std::remove(folder.Path("Orvanti3.html").c_str());
      std::remove(folder.Path("Orvanti4.html").c_str());
    } else if (c.scenario) {
      folder.PutPages(c.scenario, c.pageDate ? c.pageDate : "");
    }
    if (c.next) folder.PutNextPages(c.next, c.nextDate ? c.nextDate : "");

    // Shown an hour before the tick: a roll-over at midnight is then the tick's work.
    TFormOrvanti& f = Start(c.now - 1.0 / 24);
    clock.Set(c.now);
    if (c.lastFetchMinutesAgo > -1000) f.State.LastFetch = c.now - c.lastFetchMinutesAgo / 1440;
    const double today0 = Model().Hinta[0][0];
    const double tomorrow0 = Model().Hinta[1][0];
    const TDateTime lastFetchBefore = f.LastFetch;
    host.Strip().Clear();
    host.Chart().Clear();

    f.TimerTimer();

    EXPECT_EQ(host.timerInterval, 120000);
    const std::vector<std::string> runs = folder.FetchRuns();
    if (c.run) {
      EXPECT_EQ(runs, std::vector<std::string>{c.run});
      EXPECT_EQ(f.LastFetch, c.now);
    } else {
      EXPECT_TRUE(runs.empty()) << runs.size() << " runs";
      EXPECT_EQ(f.LastFetch, lastFetchBefore);
    }
    EXPECT_EQ(f.PricesToday, c.pricesToday);
    EXPECT_EQ(host.caption, c.caption);
    EXPECT_EQ(Model().Paivays, c.paivays);
    EXPECT_EQ(Model().HuomennaTiedossa, c.huomenna);
    if (c.shift == 1) {
      EXPECT_EQ(Model().Hinta[0][0], tomorrow0);
      EXPECT_EQ(Model().Hinta[1][0], 0.0);
    } else if (c.shift == -1) {
      EXPECT_EQ(Model().Hinta[0][0], today0);
      EXPECT_EQ(Model().Hinta[1][0], tomorrow0);
    } else if (c.shift == 2) {
      for (int slot = 0; slot < Model().JaksojaPaivassa; ++slot) EXPECT_EQ(Model().Hinta[0][slot], EiHintaa);
      EXPECT_TRUE(AllWhite(host.Strip()));
      ASSERT_FALSE(f.NoPricesText.empty());
      EXPECT_EQ(f.NoPricesText[0], "Tämän päivän hinnat puuttuvat: sivuilla on vain päivän 15.12. hinnat.");
      EXPECT_EQ(DrawnReasonWords(host.Chart()).rfind(f.NoPricesText[0], 0), 0u)
          << DrawnReasonWords(host.Chart());
    }
    host.events = nullptr;
    form.reset();
  }
}

TEST_F(FormTest, TickReadsTheClockIntoHourQuarterAndMinute) {
  struct Case {
    int hour, minute;
    int quarter;
  };
  const Case cases[] = {{0, 0, 0}, {0, 14, 0}, {0, 15, 1}, {13, 20, 53}, {14, 35, 58}, {23, 59, 95}};
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    clock.Set(At(2025, 12, 16, c.hour, c.minute, 59));
    f.State.LastFetch = clock.Now();
    f.TimerTimer();
    EXPECT_EQ(f.CurrentHour, c.hour);
    EXPECT_EQ(f.CurrentMinute, c.minute);
    EXPECT_EQ(f.CurrentQuarter, c.quarter);
  }
}

TEST_F(FormTest, FetchesAreSpacedMoreThanFifteenMinutesApartWhileTheNeedLasts) {
  struct Case {
    int hour, minute;
    size_t runs;  // after this tick
  };
  const Case cases[] = {{14, 2, 1},  {14, 4, 1},  {14, 16, 1}, {14, 17, 1},
                        {14, 18, 2}, {14, 20, 2}, {14, 34, 3}};
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("today-only");
  TFormOrvanti& f = Start(At(2025, 12, 15, 14, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    clock.Set(At(2025, 12, 15, c.hour, c.minute));
    f.TimerTimer();
    EXPECT_EQ(folder.FetchRuns().size(), c.runs);
  }
  // Once a fetch brings tomorrow's prices the need is over.
  folder.PutNextPages("both", "15.12.");
  clock.Set(At(2025, 12, 15, 14, 50));
  f.TimerTimer();
  EXPECT_EQ(folder.FetchRuns().size(), 4u);
  EXPECT_TRUE(Model().HuomennaTiedossa);
  clock.Set(At(2025, 12, 15, 15, 10));
  f.TimerTimer();
  EXPECT_EQ(folder.FetchRuns().size(), 4u);
}

// A reload reads the previous day's page again; the day check runs at once, so yesterday's prices
// are never shown as today's, not even until the next tick.
TEST_F(FormTest, AReloadAfterTheRollOverShiftsTheDayAgainAtOnce) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 23, 50));
  const double tomorrow0 = Model().Hinta[1][0];
  EXPECT_EQ(host.caption, "Orvanti 16.12. klo 23");
  clock.Set(At(2025, 12, 17, 0, 5));
  f.TimerTimer();
  EXPECT_EQ(Model().Paivays, "17.12.");
  struct Case {
    const char* name;
    std::function<void()> reload;
  };
  const Case cases[] = {
      {"Alt+A",
       [&] {
         uint16_t key = 'A';
         f.FormKeyDown(key, ssAlt);
       }},
      {"a fetch that brings no newer page",
       [&] {
         uint16_t key = vkF5;
         f.FormKeyDown(key, ssNone);
       }},
      {"a mode switch and back",
       [&] {
         f.popVarttihinnatClick();
         f.popVarttihinnatClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.reload();
    EXPECT_EQ(Model().Paivays, "17.12.");
    EXPECT_EQ(Model().Hinta[0][0], tomorrow0);
    EXPECT_EQ(Model().Hinta[1][0], 0.0);
    EXPECT_TRUE(f.PricesToday);
    EXPECT_EQ(host.caption, "Orvanti 17.12. klo 00");
  }
  EXPECT_EQ(folder.FetchRuns().size(), 1u);
}

// After a roll-over that left no prices of today the chart says so, first pointing to the fetch,
// then with the failure of the fetch that could not bring today's page; no older prices are shown,
// so there is no red mark and no failure hint.
TEST_F(FormTest, TodaysMissingPricesAreToldWithTheFailureOfTheirFetch) {
  const StandInFetches fetches = MakeStandInFetches(folder);
  Settings s;
  s.hakukomento = fetches.unresolved;
  s.hakukomentoQ = fetches.unresolved;
  WriteBytes(IniFileName, SettingsText(s));
  folder.PutPages("today-only");
  TFormOrvanti& f = Start(At(2025, 12, 15, 23, 50));
  const std::string missing = "Tämän päivän hinnat puuttuvat: sivuilla on vain päivän 15.12. hinnat.";

  clock.Set(At(2025, 12, 16, 0, 10));
  f.State.LastFetch = At(2025, 12, 16, 0, 5);
  f.TimerTimer();
  EXPECT_FALSE(f.Fetched);
  EXPECT_EQ(f.NoPricesText, (std::vector<std::string>{missing, "Haku: F5 tai valikosta Päivitä."}));
  EXPECT_EQ(host.caption, "Orvanti, ei hintoja, klo 00");

  clock.Set(At(2025, 12, 16, 0, 22));
  f.TimerTimer();
  ASSERT_TRUE(f.Fetched);
  EXPECT_EQ(f.NoPricesText, (std::vector<std::string>{missing, "Haku epäonnistui (paluukoodi 6).",
                                                      "curl: (6) Could not resolve host: yle.fi"}));
  EXPECT_TRUE(f.FetchTrouble.empty());
  // The chart says it, and its tooltip has the whole of it.
  EXPECT_EQ(host.hints[1],
            missing + "\nHaku epäonnistui (paluukoodi 6).\ncurl: (6) Could not resolve host: yle.fi");
  EXPECT_EQ(host.caption, "Orvanti, ei hintoja, klo 00");
  EXPECT_FALSE(f.PricesToday);
}

// ---- The fetch ----

TEST_F(FormTest, FetchDrawsTheBusyDotBeforeTheCommandRuns) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  host.Chart().Clear();
  std::vector<RecordingCanvas::Record> seenDuringFetch;
  boxes.pump = ([&](int) {
    if (seenDuringFetch.empty()) seenDuringFetch = host.Chart().Drawings();
  });
  uint16_t key = vkF5;
  f.FormKeyDown(key, ssNone);
  ASSERT_EQ(seenDuringFetch.size(), 1u);
  const RecordingCanvas::Record& dot = seenDuringFetch[0];
  EXPECT_EQ(dot.op, Op::Ellipse);
  EXPECT_EQ(dot.x1, 0);
  EXPECT_EQ(dot.y1, 86 - 10);
  EXPECT_EQ(dot.x2, 12);
  EXPECT_EQ(dot.y2, 86);
  EXPECT_EQ(dot.penColor, clBlack);
  EXPECT_EQ(dot.brushColor, clBlack);
  // The reload afterwards draws the chart over it.
  EXPECT_GT(host.Chart().Drawings().size(), 1u);
  EXPECT_EQ(folder.FetchRuns().size(), 1u);
}

// After a fetch, whatever it brought, the busy dot is gone and the window says what is going on:
// why no prices are shown, or that the prices shown are older than a fetch that went wrong.
TEST_F(FormTest, TheWindowSaysWhyThereAreNoPricesAndWhenAFetchWentWrong) {
  // A heading and the start line, but not one price line.
  const std::string noPriceLine =
      "<pre>\r\n P&ouml;rssis&auml;hk&ouml; 16.12. tuntihinnat\r\n  T&auml;n&auml;&auml;n   "
      "Huomenna\r\n</pre>\r\n";
  const StandInFetches fetches = MakeStandInFetches(folder);
  const std::string& unresolved = fetches.unresolved;
  // curl's own words, on every platform.
  const std::string curlLine = "curl: (6) Could not resolve host: yle.fi";
  const std::vector<std::string> unresolvedText = {"Haku epäonnistui (paluukoodi 6).", curlLine};
  struct Case {
    const char* name;
    std::string page;               // Orvanti.html before the fetch; "" for none
    std::string command;            // the fetch command; the page file name is appended as $0
    std::vector<std::string> text;  // the chart's text; empty: prices are drawn
    bool mark;                      // the red mark of a fetch that went wrong
    std::string hint;               // the start of the chart's hint
    std::string caption;
  };
  const std::string page = FixturePage("both", "Orvanti.html");
  const Case cases[] = {
      {"no network, no pages", "", unresolved, unresolvedText, false, "", "Orvanti, ei hintoja, klo 04"},
      {"no network, prices shown",
       page,
       unresolved,
       {},
       true,
       "Viimeisin haku epäonnistui; näytetään aiemmin haetut hinnat.\nHaku epäonnistui (paluukoodi 6).\n" +
           curlLine,
       "Orvanti 16.12. klo 04"},
      {"the fetch brings an error page over the prices",
       page,
       fetches.errorPage,
       {},
       true,
       "Haku toi sivun ilman hintoja; edellinen sivu palautettiin: Orvanti.html",
       "Orvanti 16.12. klo 04"},
      {"the fetch goes well: tomorrow's prices are just not out",
       page,
       fetches.succeeds,
       {},
       false,
       "",
       "Orvanti 16.12. klo 04"},
      {"pages without a price line",
       noPriceLine,
       fetches.succeeds,
       {"Sivuilla ei ole hintoja: Orvanti.html"},
       false,
       "",
       "Orvanti 16.12. klo 04"},
      {"a page over 1 MiB",
       "<pre>\r\n" + std::string(2 << 20, 'x'),
       fetches.succeeds,
       {"Sivu on liian suuri (yli 1 MiB): Orvanti.html"},
       false,
       "",
       "Orvanti, ei hintoja, klo 04"},
      {"a page that is a folder",
       "<folder>",
       fetches.succeeds,
       {"Sivua ei voi lukea: Orvanti.html", "is a folder"},
       false,
       "",
       "Orvanti, ei hintoja, klo 04"},
      {"no pages yet, the command wrote none",
       "",
       fetches.succeeds,
       {"Hintasivuja ei ole vielä: Orvanti.html", "Haku: F5 tai valikosta Päivitä."},
       false,
       "",
       "Orvanti, ei hintoja, klo 04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.hakukomento = c.command;
    s.hakukomentoQ = c.command;
    WriteBytes(IniFileName, SettingsText(s));
    std::filesystem::remove_all(folder.Path("Orvanti.html"));
    if (c.page == "<folder>") {
      std::filesystem::create_directory(folder.Path("Orvanti.html"));
    } else if (!c.page.empty()) {
      WriteBytes(folder.Path("Orvanti.html"), c.page);
    }
    TFormOrvanti& f = Start(At(2025, 12, 16, 4, 30));
    host.Chart().Clear();
    uint16_t key = vkF5;
    f.FormKeyDown(key, ssNone);

    const std::vector<RecordingCanvas::Record> drawn = host.Chart().Drawings();
    ASSERT_FALSE(drawn.empty());
    // The busy dot comes first; the chart drawn after it covers the whole area.
    EXPECT_EQ(drawn[0].op, Op::Ellipse);
    ASSERT_GT(drawn.size(), 1u);
    EXPECT_EQ(drawn[1].op, Op::Rectangle);
    EXPECT_EQ(drawn[1].x1, 0);
    EXPECT_EQ(drawn[1].y1, 0);
    EXPECT_EQ(drawn[1].x2, 356);
    EXPECT_EQ(drawn[1].y2, 86);
    EXPECT_EQ(drawn[1].brushColor, clWhite);

    // The reasons, broken to the chart's width where they must.
    EXPECT_EQ(DrawnReasonWords(host.Chart()), ReasonWords(c.text));
    std::size_t marks = 0;
    for (const RecordingCanvas::Record& r : host.Chart().Calls(Op::Ellipse)) {
      if (r.brushColor == clRed && r.x1 == 0 && r.y1 == 76 && r.x2 == 12 && r.y2 == 86) ++marks;
    }
    EXPECT_EQ(marks, c.mark ? 1u : 0u);
    // With prices, the hint tells what went wrong; without, it has the reasons whole.
    std::string hint = c.hint;
    for (const std::string& line : c.text) hint += (hint.empty() ? "" : "\n") + line;
    EXPECT_EQ(host.Hint(TPaintBox::Kayrat).rfind(hint, 0), 0u) << host.Hint(TPaintBox::Kayrat);
    EXPECT_EQ(host.Hint(TPaintBox::Kayrat).empty(), hint.empty());
    EXPECT_EQ(host.caption, c.caption);
    // The page that held prices is still there, byte for byte.
    if (c.page == page) {
      EXPECT_EQ(ReadBytes(folder.Path("Orvanti.html")), page);
    }
    host.events = nullptr;
    form.reset();
  }
}

TEST_F(FormTest, AFetchAskedForDuringAFetchIsSkippedWhileKeysStillAct) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("today-only");
  folder.PutNextPages("both", "15.12.");
  TFormOrvanti& f = Start(At(2025, 12, 15, 14, 2));
  int pumps = 0;
  boxes.pump = ([&](int) {
    if (pumps++ > 0) return;
    EXPECT_TRUE(f.Fetching());
    uint16_t key = vkF5;
    f.FormKeyDown(key, ssNone);
    f.popPaivitaClick();
    clock.Set(At(2025, 12, 15, 14, 30));
    f.TimerTimer();
    // The model whose command is running is replaced meanwhile; it must stay alive until its
    // fetch has returned.
    key = 'Q';
    f.FormKeyDown(key, ssAlt);
    key = 'A';
    f.FormKeyDown(key, ssAlt);
  });
  f.TimerTimer();
  EXPECT_GT(pumps, 0);
  EXPECT_FALSE(f.Fetching());
  EXPECT_EQ(folder.FetchRuns(), std::vector<std::string>{"run Orvanti.html"});
  EXPECT_TRUE(f.Vartti);
  EXPECT_EQ(SlotsPerDay, 96);
  EXPECT_EQ(f.PriceModel->JaksojaPaivassa, 96);
  EXPECT_EQ(f.Vaakapalkkeja, 5);
  // The reload after the fetch filled the new model from its own pages.
  EXPECT_EQ(Model().Paivays, "15.12.");
  EXPECT_TRUE(Model().HuomennaTiedossa);
  // The next request runs again.
  uint16_t key = vkF5;
  f.FormKeyDown(key, ssNone);
  EXPECT_EQ(folder.FetchRuns().size(), 2u);
}

// ---- Keys and commands ----

TEST_F(FormTest, KeysActOnlyWithTheirExactModifiers) {
  struct Case {
    const char* name;
    int bars;  // strip hours before the key
    uint16_t key;
    TShiftState shift;
    int answer;  // to the close question
    // Expected
    int barsAfter;
    bool vartti;
    size_t fetches;
    size_t messages;
    size_t popups;
    bool mayClose;
    bool reloaded;
    const char* barsInFile;    // the file's Vaakapalkkeja, 7 when untouched
    const char* varttiInFile;  // the file's Vartti, 5 when untouched
  };
  const Case cases[] = {
      {"F1: About", 4, vkF1, ssNone, kIdOk, 4, false, 0, 1, 0, true, false, "7", "5"},
      {"F5: fetch", 4, vkF5, ssNone, kIdOk, 4, false, 1, 0, 0, true, true, "7", "5"},
      {"Shift+F5: nothing", 4, vkF5, ssShift, kIdOk, 4, false, 0, 0, 0, true, false, "7", "5"},
      {"Ctrl+F5: nothing", 4, vkF5, ssCtrl, kIdOk, 4, false, 0, 0, 0, true, false, "7", "5"},
      {"F10: menu", 4, vkF10, ssNone, kIdOk, 4, false, 0, 0, 1, true, false, "7", "5"},
      {"Alt+F10: nothing", 4, vkF10, ssAlt, kIdOk, 4, false, 0, 0, 0, true, false, "7", "5"},
      {"Ctrl+keypad plus: one more", 4, vkAdd, ssCtrl, kIdOk, 5, false, 0, 0, 0, true, true, "5", "5"},
      {"Ctrl+keypad minus: one less", 4, vkSubtract, ssCtrl, kIdOk, 3, false, 0, 0, 0, true, true, "3", "5"},
      {"Alt+keypad plus: nothing", 4, vkAdd, ssAlt, kIdOk, 4, false, 0, 0, 0, true, false, "7", "5"},
      {"Alt+A: one more", 4, 'A', ssAlt, kIdOk, 5, false, 0, 0, 0, true, true, "5", "5"},
      {"Alt+A at 24: stays, written again", 24, 'A', ssAlt, kIdOk, 24, false, 0, 0, 0, true, true, "24", "5"},
      {"Alt+S at 1: 0", 1, 'S', ssAlt, kIdOk, 0, false, 0, 0, 0, true, true, "0", "5"},
      {"Alt+S at 0: stays, written again", 0, 'S', ssAlt, kIdOk, 0, false, 0, 0, 0, true, true, "0", "5"},
      {"Ctrl+Alt+A: nothing", 4, 'A', ssCtrl | ssAlt, kIdOk, 4, false, 0, 0, 0, true, false, "7", "5"},
      {"Shift+Alt+S: nothing", 4, 'S', ssShift | ssAlt, kIdOk, 4, false, 0, 0, 0, true, false, "7", "5"},
      {"A alone: nothing", 4, 'A', ssNone, kIdOk, 4, false, 0, 0, 0, true, false, "7", "5"},
      {"Alt+Q: quarter-hour prices", 4, 'Q', ssAlt, kIdOk, 4, true, 0, 0, 0, true, true, "7", "1"},
      {"Ctrl+Q: nothing", 4, 'Q', ssCtrl, kIdOk, 4, false, 0, 0, 0, true, false, "7", "5"},
      {"Alt+F4 answered OK", 4, vkF4, ssAlt, kIdOk, 4, false, 0, 1, 0, true, false, "7", "5"},
      {"Alt+F4 answered Cancel", 4, vkF4, ssAlt, kIdCancel, 4, false, 0, 1, 0, false, false, "7", "5"},
      {"F4 alone: nothing", 4, vkF4, ssNone, kIdCancel, 4, false, 0, 0, 0, true, false, "7", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Settings s = Fetching();
    WriteBytes(IniFileName, SettingsText(s));
    std::remove(folder.Path("fetch.log").c_str());
    folder.PutPages("both");
    boxes.shown.clear();
    boxes.answer = c.answer;
    host.popups.clear();
    host.left = 94;
    host.top = 112;
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
    f.State.Settings.Vaakapalkkeja = c.bars;
    // Marks in the file and on disk that show what the key wrote and whether it re-read the pages.
    Settings marked = s;
    marked.vaakapalkkeja = "7";
    marked.vartti = "5";
    WriteBytes(IniFileName, SettingsText(marked));
    for (const std::string& page : PageNames()) std::remove(folder.Path(page).c_str());

    uint16_t key = c.key;
    f.FormKeyDown(key, c.shift);

    EXPECT_EQ(key, c.key);
    EXPECT_EQ(f.Vaakapalkkeja, c.barsAfter);
    EXPECT_EQ(f.Vartti, c.vartti);
    EXPECT_EQ(SlotsPerDay, c.vartti ? 96 : 24);
    EXPECT_EQ(folder.FetchRuns().size(), c.fetches);
    EXPECT_EQ(boxes.shown.size(), c.messages);
    ASSERT_EQ(host.popups.size(), c.popups);
    if (c.popups) {
      EXPECT_EQ(host.popups[0].x, 94 + 20);
      EXPECT_EQ(host.popups[0].y, 112 + 50);
    }
    EXPECT_EQ(f.MayClose, c.mayClose);
    EXPECT_EQ(Model().Paivays.empty(), c.reloaded);
    Settings expected = marked;
    expected.vaakapalkkeja = c.barsInFile;
    expected.vartti = c.varttiInFile;
    EXPECT_EQ(ReadBytes(IniFileName), SettingsText(expected));
    host.events = nullptr;
    form.reset();
  }
}

TEST_F(FormTest, AboutAndCloseQuestionTexts) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  uint16_t key = vkF1;
  f.FormKeyDown(key, ssNone);
  key = vkF4;
  f.FormKeyDown(key, ssAlt);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, "Orvanti");
  EXPECT_EQ(boxes.shown[0].message, AboutText());
  EXPECT_EQ(boxes.shown[0].flags, 0);
  EXPECT_EQ(boxes.shown[1].caption, "Orvanti");
  EXPECT_EQ(boxes.shown[1].message, "Suljetaan ohjelma.");
  EXPECT_EQ(boxes.shown[1].flags, 33);

  const std::string about = AboutText();
  const std::string head =
      "Orvantin hinnat YLE:n TekstiTV-sivulta 188/189.\n"
      "\n"
      "Yläreunassa lähimpien tuntien hinnat värikoodattuna.\n"
      "Alareunassa kuluvan (tummalla) ja seuraavan \n"
      "(vaalealla) päivän tunti/varttikohtaiset hinnat \n"
      "keskiarvo- ja maksimikäyrineen.\n"
      "\n"
      "Versio 2.1.26  15.12.2025\n";
  EXPECT_EQ(about.substr(0, head.size()), head);
  const std::string credits = about.substr(head.size());
  EXPECT_EQ(std::count(credits.begin(), credits.end(), '\n'), 2) << credits;
  EXPECT_NE(credits.back(), '\n');
  // The home page with its address, and the licence file under the name it is shipped with here.
  EXPECT_EQ(std::string(kOrvantiHomePage).rfind("https://", 0), 0u) << kOrvantiHomePage;
  EXPECT_NE(credits.find(std::string(": ") + kOrvantiHomePage + "\n"), std::string::npos) << credits;
  EXPECT_NE(credits.find(std::string("(tiedosto ") + kOrvantiLicenceFile + ")"), std::string::npos)
      << credits;
}

// The menu's items, as the window defines them, where the texts tell the user about the menu: the
// usage (--help) and, on the machine that builds, LUEMINUT.txt and the manual page (whose source
// writes "ä" and "ö" as groff's escapes).
TEST_F(FormTest, TheUsageAndTheDocumentsNameTheMenuAsItIs) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  Start(At(2025, 12, 16, 9, 40));
  std::ostringstream usage;
  WriteInfo({"--help"}, IniFileName, usage);
  struct Document {
    const char* name;
    std::string text;
    bool groff;
  };
  std::vector<Document> documents = {{"--help", usage.str(), false}};
#ifdef ORVANTI_SOURCE_DIR
  documents.push_back({"LUEMINUT.txt", ReadBytes(ORVANTI_SOURCE_DIR "/src/app/windows/LUEMINUT.txt"), false});
  documents.push_back({"orvanti.1", ReadBytes(ORVANTI_SOURCE_DIR "/src/app/orvanti.1.in"), true});
#endif
  std::vector<std::string> captions;
  for (const TMenuItemDef& item : host.menu) {
    // The items of the top level and of the settings; the lengths of "Halvin jakso" are told as a
    // list.
    if (item.Caption == "-" || !(item.Parent.empty() || item.Parent == "Asetukset1")) continue;
    captions.push_back(Replace(item.Caption, "&", ""));
  }
  ASSERT_GE(captions.size(), 12u);
  for (const Document& document : documents) {
    ASSERT_FALSE(document.text.empty()) << document.name;
    for (const std::string& caption : captions) {
      const std::string written =
          document.groff ? Replace(Replace(Replace(caption, "ä", "\\[:a]"), "ö", "\\[:o]"), "…", "\\[u2026]")
                         : caption;
      EXPECT_NE(document.text.find(written), std::string::npos) << document.name << " lacks " << caption;
    }
  }
}

// The usage and the documents tell that every time is Finnish time, whatever the machine's zone.
TEST(Documents, TellThatTimesAreFinnishInAnyZone) {
  std::ostringstream usage;
  WriteInfo({"--help"}, "orvanti.ini", usage);
  std::vector<std::pair<const char*, std::string>> documents = {{"--help", usage.str()}};
#ifdef ORVANTI_SOURCE_DIR
  documents.push_back({"LUEMINUT.txt", ReadBytes(ORVANTI_SOURCE_DIR "/src/app/windows/LUEMINUT.txt")});
  documents.push_back({"orvanti.1", ReadBytes(ORVANTI_SOURCE_DIR "/src/app/orvanti.1.in")});
  const std::string readme = ReadBytes(ORVANTI_SOURCE_DIR "/README.md");
  EXPECT_NE(readme.find("\n## Kesäaika ja aikavyöhyke\n"), std::string::npos);
  documents.push_back({"README.md", readme});
#endif
  for (const auto& [name, text] : documents) {
    EXPECT_NE(text.find("UTC+2"), std::string::npos) << name;
    EXPECT_NE(text.find("UTC+3"), std::string::npos) << name;
  }
}

// The usage says what holds where the program runs: on Windows Orvanti.exe, its folders and its
// command prompt, every line shorter than a console's 80 columns; on Linux the text it has always
// had, byte for byte.
TEST(Usage, SaysWhatHoldsWhereTheProgramRuns) {
  std::ostringstream out;
  WriteUsage("SETTINGS", out);
  const std::string usage = out.str();
#ifdef _WIN32
  EXPECT_EQ(usage.rfind("Usage: Orvanti.exe [--data-dir] [BASENAME]\n", 0), 0u) << usage;
  for (const char* windows : {"%LOCALAPPDATA%\\Orvanti", "start /wait", "\n  SETTINGS\n"})
    EXPECT_NE(usage.find(windows), std::string::npos) << windows;
  for (const char* linux : {"$XDG", "~/", "orvanti "})
    EXPECT_EQ(usage.find(linux), std::string::npos) << linux;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    // Characters, not bytes: every byte that does not continue a UTF-8 sequence starts one.
    const auto characters = std::count_if(
        line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    EXPECT_LT(characters, 80) << line;
  }
#else
  EXPECT_EQ(usage, ReadBytes(std::string(ORVANTI_FIXTURES) + "/usage-linux.txt"));
#endif
}

TEST_F(FormTest, RefreshFetchesAtOnceWhateverStaticDateAndTheLastFetchSay) {
  struct Case {
    const char* name;
    const char* staticDate;
    bool byMenu;  // the menu's "&Päivitä", else F5
  };
  const Case cases[] = {
      {"F5, frozen date", "1", false},
      {"menu, frozen date", "1", true},
      {"F5, fetched a minute ago", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = Fetching();
    s.staticDate = c.staticDate;
    WriteBytes(IniFileName, SettingsText(s));
    std::remove(folder.Path("fetch.log").c_str());
    folder.PutPages("both");
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
    f.State.LastFetch = At(2025, 12, 16, 9, 39);
    clock.Set(At(2025, 12, 16, 9, 41));
    if (c.byMenu) {
      f.OnMenuClick("popPaivita");
    } else {
      uint16_t key = vkF5;
      f.FormKeyDown(key, ssNone);
    }
    EXPECT_EQ(folder.FetchRuns(), std::vector<std::string>{"run Orvanti.html"});
    EXPECT_EQ(f.LastFetch, At(2025, 12, 16, 9, 41));
    host.events = nullptr;
    form.reset();
  }
}

TEST_F(FormTest, AltF4AnsweredCancelKeepsTheWindowForOneCloseOnly) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  boxes.answer = kIdCancel;
  uint16_t key = vkF4;
  f.FormKeyDown(key, ssAlt);
  host.Close();  // what the platform does with Alt+F4
  EXPECT_FALSE(host.closed);
  f.OnMenuClick("popClose");
  EXPECT_TRUE(host.closed);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(host.closeRequests, 2);
}

TEST_F(FormTest, MenuItemsRunTheirCommandsAndTheCheckMarkFollowsTheMode) {
  struct Case {
    const char* item;
    int barsAfter;
    bool vartti;
    size_t fetches;
    size_t messages;
    bool closed;
  };
  const Case cases[] = {
      {"popPaivita", 4, false, 1, 0, false},
      {"popYlapalkkiAdd", 5, false, 0, 0, false},
      {"popYlapalkkiSub", 3, false, 0, 0, false},
      {"popVarttihinnat", 4, true, 0, 0, false},
      {"popAbout", 4, false, 0, 1, false},
      {"popClose", 4, false, 0, 0, true},
      {"N1", 4, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    WriteBytes(IniFileName, SettingsText(Fetching()));
    std::remove(folder.Path("fetch.log").c_str());
    boxes.shown.clear();
    host.closed = false;
    TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
    f.OnMenuClick(c.item);
    EXPECT_EQ(f.Vaakapalkkeja, c.barsAfter);
    EXPECT_EQ(f.Vartti, c.vartti);
    EXPECT_EQ(folder.FetchRuns().size(), c.fetches);
    EXPECT_EQ(boxes.shown.size(), c.messages);
    EXPECT_EQ(host.closed, c.closed);
    host.PopupMenu(0, 0);
    EXPECT_EQ(host.popups.back().varttiChecked, c.vartti);
    host.events = nullptr;
    form.reset();
  }
}

TEST_F(FormTest, MenuHasEveryItemWithItsCaptionHintAndShortcutLabel) {
  struct Item {
    const char* name;
    const char* caption;
    const char* hint;
    const char* shortcut;
    const char* parent;
  };
  const Item expected[] = {
      {"popPaivita", "&Päivitä", "Päivitetään hinnat netistä", "F5", ""},
      {"N1", "-", "", "", ""},
      {"popNordPool", "&NordPool web", "NordPool-hinnat netissä", "", ""},
      {"popFinGrid", "&FinGrid web", "FinGrid-verkon tila netissä", "", ""},
      {"N2", "-", "", "", ""},
      {"Asetukset1", "A&setukset", "", "", ""},
      {"popYlapalkkiAdd", "Yläpalkki &lisää", "", "Alt+A", "Asetukset1"},
      {"popYlapalkkiSub", "Yläpalkki vä&hennä", "", "Alt+S", "Asetukset1"},
      {"popVarttihinnat", "&Varttihinnat", "", "Alt+Q", "Asetukset1"},
      {"popTuntikeskiarvot", "Tuntikeskiarvot", "Varttihinnoista tunnin keskiarvo", "", "Asetukset1"},
      {"popIlmoitusalue", "Ilmoitusalueen kuvake", "", "", "Asetukset1"},
      {"popIlmoitukset", "Ilmoitukset", "", "", "Asetukset1"},
      {"popKokonaishinta", "Näytä &kokonaishinta", "Marginaali, siirto ja vero hintoihin", "", "Asetukset1"},
      {"popKokonaishintaAsetukset", "K&okonaishinta…", "Marginaali, siirto ja vero", "", "Asetukset1"},
      {"popHalvinJakso", "Halvin jakso", "", "", ""},
      {"popHalvin0", "Pois", "", "", "popHalvinJakso"},
      {"popHalvin60", "1 h", "", "", "popHalvinJakso"},
      {"popHalvin120", "2 h", "", "", "popHalvinJakso"},
      {"popHalvin180", "3 h", "", "", "popHalvinJakso"},
      {"popHalvin240", "4 h", "", "", "popHalvinJakso"},
      {"popHalvin360", "6 h", "", "", "popHalvinJakso"},
      {"popHalvin480", "8 h", "", "", "popHalvinJakso"},
      {"popAbout", "Tieto&a", "", "F1", ""},
      {"popClose", "Sulje", "", "Alt+F4", ""},
  };
  WriteBytes(IniFileName, SettingsText(Fetching()));
  Start(At(2025, 12, 16, 9, 40), {}, false);
  ASSERT_EQ(host.menu.size(), std::size(expected));
  for (size_t i = 0; i < host.menu.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(host.menu[i].Name, expected[i].name);
    EXPECT_EQ(host.menu[i].Caption, expected[i].caption);
    EXPECT_EQ(host.menu[i].Hint, expected[i].hint);
    EXPECT_EQ(ShortCutToText(host.menu[i].ShortCut), expected[i].shortcut);
    EXPECT_EQ(host.menu[i].Parent, expected[i].parent);
  }
}

TEST_F(FormTest, ShortcutCodesUseThePlatformEncoding) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {{116, "F5"},
                        {32833, "Alt+A"},
                        {32851, "Alt+S"},
                        {32849, "Alt+Q"},
                        {112, "F1"},
                        {32883, "Alt+F4"},
                        {0, ""},
                        {16384 + 107, "Ctrl+Num +"},
                        {8192 + 90, "Shift+Z"},
                        {255, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ShortCutToText(c.code), c.text);
  }
}

TEST_F(FormTest, WebPageCommandsOpenTheAddressesThemselves) {
  struct Case {
    const char* command;
    const char* address;
  };
  const Case cases[] = {
      {kNordPoolCommand,
       "https://data.nordpoolgroup.com/auction/day-ahead/"
       "prices?deliveryDate=latest&currency=EUR&aggregation=Hourly&deliveryAreas=FI"},
      {kFinGridCommand, "https://www.fingrid.fi/online"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::string program, parameters;
    int showMode = 1;
    SplitCommandLine(c.command, program, parameters, showMode);
    EXPECT_EQ(program, c.address);
    EXPECT_EQ(parameters, "");
    EXPECT_EQ(showMode, 1);
  }
}

// A page file named by its full path, in a folder that is not the current one: both modes read
// their pages beside it, before and after any number of switches.
TEST_F(FormTest, AModeSwitchKeepsTheCommandLineBaseName) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  std::filesystem::create_directories(folder.Path("sivut"));
  for (const std::string& page : PageNames())
    WriteBytes(folder.Path("sivut/" + Replace(page, "Orvanti", "Sivu")), FixturePage("both", page));
  const std::string marker = (std::filesystem::path(folder.Path("sivut")) / "Sivu").string();
  WriteBytes(marker, "");
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40), {marker});
  EXPECT_FALSE(f.Vartti);
  EXPECT_EQ(Model().PerusNimi, marker);
  EXPECT_EQ(Model().Paivays, "16.12.");
  struct Step {
    bool vartti;
    const char* file;
  };
  const Step steps[] = {{true, "Vartti=1"}, {false, "Vartti=0"}, {true, "Vartti=1"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.file);
    uint16_t key = 'Q';
    f.FormKeyDown(key, ssAlt);
    EXPECT_EQ(f.Vartti, step.vartti);
    EXPECT_EQ(Model().JaksojaPaivassa, step.vartti ? 96 : 24);
    EXPECT_EQ(Model().PerusNimi, marker);
    EXPECT_EQ(Model().Paivays, "16.12.");
    EXPECT_EQ(host.caption, "Orvanti 16.12. klo 09");
    EXPECT_NE(ReadBytes(IniFileName).find(step.file), std::string::npos);
    // The freeze of the command line stays for the run.
    EXPECT_TRUE(f.StaticDate);
  }
}

// Switched to a mode whose pages are missing, the window shows nothing of the model before: the
// strip's last drawing is white over all of it, as the chart's is, and the title and the icon's tip
// say there are no prices.
TEST_F(FormTest, AModeSwitchToMissingPagesLeavesNoPictureOfTheModelBefore) {
  Settings s = Fetching();
  s.vartti = "1";
  s.staticDate = "1";
  WriteBytes(IniFileName, SettingsText(s));
  for (const std::string& page : PageNames())
    if (page != "Orvanti.html") WriteBytes(folder.Path(page), FixturePage("both", page));
  TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
  f.TimerTimer();
  ASSERT_EQ(Model().Paivays, "16.12.");
  ASSERT_FALSE(host.Strip().Calls(Op::Rectangle).empty());
  for (RecordingCanvas& area : host.canvases) area.Clear();
  uint16_t key = 'Q';
  f.FormKeyDown(key, ssAlt);
  ASSERT_FALSE(f.Vartti);
  EXPECT_EQ(Model().Paivays, "");
  for (TPaintBox box : {TPaintBox::Palkit, TPaintBox::Kayrat}) {
    SCOPED_TRACE(box == TPaintBox::Palkit ? "strip" : "chart");
    const RecordingCanvas& area = host.canvases[PaintBoxIndex(box)];
    const std::vector<RecordingCanvas::Record> drawn = area.Drawings();
    // The last white box over the whole area, and after it nothing but the reasons' text.
    int lastWhole = -1;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const RecordingCanvas::Record& r = drawn[i];
      if (r.op == Op::Rectangle && r.x1 <= 0 && r.y1 <= 0 && r.x2 >= area.Width() && r.y2 >= area.Height() &&
          r.penColor == clWhite && r.brushColor == clWhite)
        lastWhole = static_cast<int>(i);
    }
    ASSERT_GE(lastWhole, 0);
    for (std::size_t i = static_cast<std::size_t>(lastWhole) + 1; i < drawn.size(); ++i)
      EXPECT_EQ(drawn[i].op, Op::TextOut);
  }
  EXPECT_EQ(host.caption, "Orvanti, ei hintoja, klo 13");
  EXPECT_EQ(host.tray.tip, "Orvanti, ei hintoja");
}

TEST_F(FormTest, APressOnTheChartPutsTheSlotIntoItsHint) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  struct Case {
    TPaintBox box;
    int x;
    const char* hintStart;
  };
  const Case cases[] = {
      {TPaintBox::Kayrat, 200, "  12-  13\n"},
      {TPaintBox::Kayrat, 24, ""},
      {TPaintBox::Palkit, 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    host.hints[1].clear();
    f.OnMouseDown(c.box, TMouseButton::mbRight, ssNone, c.x, 10);
    EXPECT_EQ(host.hints[1].substr(0, std::string(c.hintStart).size()), c.hintStart);
    EXPECT_EQ(host.hints[1].empty(), std::string(c.hintStart).empty());
  }
}

// ---- The cheapest window ----

// The rectangles drawn in the mark colour of the cheapest window.
size_t CheapestMarks(const RecordingCanvas& canvas) {
  size_t n = 0;
  for (const RecordingCanvas::Record& r : canvas.Calls(RecordingCanvas::Op::Rectangle))
    if (r.penColor == kCheapestMarkColor) ++n;
  return n;
}

// The settings of Fetching() with a line "HalvinJakso=value" in section Orvanti.
std::string WithHalvinJakso(const std::string& settings, const std::string& value) {
  return Replace(settings, "[Orvanti]\r\n", "[Orvanti]\r\nHalvinJakso=" + value + "\r\n");
}

TEST_F(FormTest, CheapestWindowIsOffUntilALengthIsPickedAndThenWrittenAtOnce) {
  const std::string settings = SettingsText(Fetching());
  WriteBytes(IniFileName, settings);
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
  // Off: nothing written, no line in the hint, the chart draws nothing of it.
  EXPECT_EQ(ReadBytes(IniFileName), settings);
  EXPECT_EQ(f.HalvinJakso, 0);
  EXPECT_EQ(static_cast<int>(f.Cheapest.Status), static_cast<int>(TCheapestStatus::Off));
  EXPECT_EQ(host.hints[1], "");
  EXPECT_EQ(CheapestMarks(host.Chart()), 0u);
  host.PopupMenu(0, 0);
  EXPECT_TRUE(host.MenuChecked("popHalvin0"));

  struct Step {
    const char* item;
    int minutes;
    const char* line;  // the key's line in the file
    const char* hint;
    const char* checked;
  };
  const Step steps[] = {
      {"popHalvin180", 180, "HalvinJakso=180", "Halvin 3 h: huomenna 02.00–05.00, ka 3.5 c/kWh",
       "popHalvin180"},
      {"popHalvin60", 60, "HalvinJakso=60", "Halvin 1 h: huomenna 03.00–04.00, ka 3.5 c/kWh", "popHalvin60"},
      {"popHalvin0", 0, "HalvinJakso=0", "", "popHalvin0"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.item);
    host.Chart().Clear();
    f.OnMenuClick(step.item);
    EXPECT_EQ(f.HalvinJakso, step.minutes);
    const std::string file = ReadBytes(IniFileName);
    // Written into its section at once, the rest of the file as it was.
    EXPECT_EQ(file, Replace(settings, "RajaL=5\r\n", "RajaL=5\r\n" + std::string(step.line) + "\r\n"));
    EXPECT_EQ(host.hints[1], step.hint);
    host.PopupMenu(0, 0);
    for (const char* item : {"popHalvin0", "popHalvin60", "popHalvin120", "popHalvin180", "popHalvin240",
                             "popHalvin360", "popHalvin480"})
      EXPECT_EQ(host.MenuChecked(item), std::string(item) == step.checked) << item;
    // The marks are drawn with the picture the command repaints, one under each bar of the window.
    EXPECT_EQ(CheapestMarks(host.Chart()), static_cast<size_t>(step.minutes / 60));
  }
}

TEST_F(FormTest, ALengthTheMenuLacksShowsAsItsOwnCheckedItem) {
  WriteBytes(IniFileName, WithHalvinJakso(SettingsText(Fetching()), "45"));
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
  EXPECT_EQ(f.HalvinJakso, 45);
  ASSERT_FALSE(host.menu.empty());
  const TMenuItemDef& own = host.menu[host.menu.size() - 3];
  EXPECT_EQ(own.Name, "popHalvinOma");
  EXPECT_EQ(own.Caption, "45 min");
  EXPECT_EQ(own.Parent, "popHalvinJakso");
  host.PopupMenu(0, 0);
  EXPECT_TRUE(host.MenuChecked("popHalvinOma"));
  EXPECT_FALSE(host.MenuChecked("popHalvin0"));
  EXPECT_FALSE(host.MenuChecked("popHalvin60"));
  // Hourly prices: 45 minutes take one whole hour.
  EXPECT_EQ(host.hints[1], "Halvin 45 min: huomenna 03.00–04.00, ka 3.5 c/kWh");

  // Picking a listed length drops the item; the file keeps the new length.
  f.OnMenuClick("popHalvin120");
  for (const TMenuItemDef& item : host.menu) EXPECT_NE(item.Name, "popHalvinOma");
  EXPECT_NE(ReadBytes(IniFileName).find("HalvinJakso=120\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(IniFileName).find("HalvinJakso=45"), std::string::npos);
}

// The window takes the lengths the command line takes; any other stored value leaves the feature
// off and the file as it is.
TEST_F(FormTest, AStoredLengthOutsideTheRangeIsOff) {
  struct Case {
    const char* value;
    int minutes;
  };
  const Case cases[] = {{"14", 0},     {"15", 15},        {"1440", 1440}, {"1441", 0},
                        {"100000", 0}, {"2147483647", 0}, {"-60", 0},     {"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string settings = WithHalvinJakso(SettingsText(Fetching()), c.value);
    WriteBytes(IniFileName, settings);
    folder.PutPages("both");
    TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
    EXPECT_EQ(f.HalvinJakso, c.minutes);
    if (c.minutes == 0) {
      EXPECT_EQ(static_cast<int>(f.Cheapest.Status), static_cast<int>(TCheapestStatus::Off));
      for (const TMenuItemDef& item : host.menu) EXPECT_NE(item.Name, "popHalvinOma");
    }
    EXPECT_EQ(ReadBytes(IniFileName), settings);
    host.events = nullptr;
    form.reset();
  }
}

TEST_F(FormTest, CheapestWindowMovesOnAsTheClockEntersANewSlot) {
  // No afternoon fetch: its reload would reset the tooltip by itself.
  Settings settings = Fetching();
  settings.hakuaika = "24";
  WriteBytes(IniFileName, WithHalvinJakso(SettingsText(settings), "120"));
  folder.PutPages("today-only");
  TFormOrvanti& f = Start(At(2025, 12, 15, 22, 10));
  EXPECT_EQ(host.hints[1], "Halvin 2 h: 22.00–00.00, ka 4.7 c/kWh; huomisen hinnat puuttuvat vielä");

  // The tooltip's read-out carries the same line.
  f.OnMouseDown(TPaintBox::Kayrat, TMouseButton::mbLeft, ssNone, 200, 10);
  EXPECT_EQ(host.hints[1],
            "  12-  13\n7.6 c/kWh\nHalvin 2 h: 22.00–00.00, ka 4.7 c/kWh; huomisen hinnat puuttuvat vielä");
  // A tick in the same slot leaves the read-out alone.
  clock.Set(At(2025, 12, 15, 22, 50));
  f.OnTimer();
  EXPECT_EQ(host.hints[1].substr(0, 10), "  12-  13\n");

  // In the next hour only one hour of today is left.
  clock.Set(At(2025, 12, 15, 23, 2));
  f.OnTimer();
  EXPECT_EQ(host.hints[1], "Halvin 2 h: ei tarpeeksi tunnettuja hintoja; huomisen hinnat puuttuvat vielä");
  EXPECT_EQ(static_cast<int>(f.Cheapest.Status), static_cast<int>(TCheapestStatus::NotEnoughPrices));
}

// ---- The notification area ----

constexpr TColor kStripYellowGreen = 0xDDFF00;
constexpr TColor kStripOrange = 0xFFAA00;

std::string WithOrvantiKey(const std::string& settings, const std::string& line) {
  return Replace(settings, "[Orvanti]\r\n", "[Orvanti]\r\n" + line + "\r\n");
}

// The settings file after the window wrote keys of its section: they follow its last key.
std::string WrittenAfterLimits(const std::string& settings, const std::string& lines) {
  return Replace(settings, "RajaL=5\r\n", "RajaL=5\r\n" + lines);
}

// The text of the icon's last picture, and its colour (the square's brush).
std::string IconText(const FakeTrayHost& tray) {
  const auto texts = tray.icon.Calls(Op::TextOut);
  return texts.empty() ? std::string() : texts.back().text;
}

TColor IconColor(const FakeTrayHost& tray) {
  const auto boxes = tray.icon.Calls(Op::Rectangle);
  return boxes.empty() ? clWhite : boxes.front().brushColor;
}

// The brush of the strip's first bar (the current slot's) in its last picture, which begins with
// the white background.
TColor CurrentBarColor(const RecordingCanvas& strip) {
  const auto boxes = strip.Calls(Op::Rectangle);
  TColor bar = clWhite;
  for (auto r = boxes.rbegin(); r != boxes.rend(); ++r) {
    if (r->x1 == 0 && r->y1 == 0 && r->brushColor == clWhite) break;
    if (r->penColor == clBlack && r->x1 == 20) bar = r->brushColor;
  }
  return bar;
}

TEST_F(FormTest, TheIconShowsTheCurrentPriceInItsBarsColourAndFollowsSlotAndLimits) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
  // Shown by the start-up reload, with the price of 13-14 (7.40) and the strip's colour for it.
  ASSERT_TRUE(host.tray.shown);
  EXPECT_NE(host.tray.events, nullptr);
  EXPECT_EQ(IconText(host.tray), "7.4");
  EXPECT_EQ(IconColor(host.tray), kStripYellowGreen);
  EXPECT_EQ(IconColor(host.tray), CurrentBarColor(host.Strip()));
  EXPECT_EQ(host.tray.tip.rfind("Orvanti 13.00–14.00: 7.4 c/kWh · seuraava tunti 7.6 · ka ", 0), 0u)
      << host.tray.tip;
  // While the icon is there, minimising hides the window.
  EXPECT_TRUE(host.minimizeHides);

  // A tick in the same slot changes nothing: the icon is not given again.
  const int shown = host.tray.showCalls;
  clock.Set(At(2025, 12, 16, 13, 40));
  f.OnTimer();
  EXPECT_EQ(host.tray.showCalls, shown);

  // The next slots: 18-19 costs 13.42, above the middle limit.
  struct Step {
    int hour, minute;
    const char* text;
    TColor color;
  };
  const Step steps[] = {
      {14, 2, "7.6", kStripYellowGreen}, {17, 0, "12", kStripYellowGreen}, {18, 5, "13", kStripOrange}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.hour);
    clock.Set(At(2025, 12, 16, step.hour, step.minute));
    f.OnTimer();
    EXPECT_EQ(IconText(host.tray), step.text);
    EXPECT_EQ(IconColor(host.tray), step.color);
    EXPECT_EQ(IconColor(host.tray), CurrentBarColor(host.Strip()));
  }
  // A higher middle limit: the same price is yellow-green again, on the strip and the icon alike.
  f.State.Settings.RajaM = 14;
  clock.Set(At(2025, 12, 16, 18, 7));
  f.OnTimer();
  EXPECT_EQ(IconColor(host.tray), kStripYellowGreen);
  EXPECT_EQ(IconColor(host.tray), CurrentBarColor(host.Strip()));
  // The tooltip is kept within what the area shows: the next hour does not fit, the average does.
  host.tray.maxTip = 40;
  f.ReloadPrices();
  EXPECT_EQ(host.tray.tip, "Orvanti 18.00–19.00: 13.4 c/kWh · ka 7.2");
}

TEST_F(FormTest, AReloadGivesTheIconItsPriceAndTomorrowsArrivalOneNotice) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
  // No pages yet: the icon says so, on grey.
  ASSERT_TRUE(host.tray.shown);
  EXPECT_EQ(IconText(host.tray), "–");
  EXPECT_EQ(IconColor(host.tray), kTrayNoPriceColor);
  EXPECT_EQ(host.tray.tip, "Orvanti, ei hintoja");

  folder.PutNextPages("both");
  f.FetchNow();
  EXPECT_EQ(IconText(host.tray), "7.4");
  // Tomorrow's prices arrived with the fetch: one notice, and the day is kept for later starts.
  ASSERT_EQ(host.tray.notices.size(), 1u);
  EXPECT_EQ(host.tray.notices[0].title, "Orvanti");
  EXPECT_EQ(host.tray.notices[0].text, "Huomisen hinnat: ka 7.9 c/kWh");
  EXPECT_TRUE(host.tray.notices[0].iconInArea);
  EXPECT_EQ(ReadBytes(IniFileName),
            WrittenAfterLimits(SettingsText(Fetching()), "HuominenIlmoitettu=2025-12-17\r\n"));

  // A switch of the menu that shows the view again without reading the pages tells it no more,
  // nor do the same pages again, by a fetch or a tick.
  f.OnMenuClick("popIlmoitukset");
  f.OnMenuClick("popIlmoitukset");
  EXPECT_EQ(host.tray.notices.size(), 1u);
  f.FetchNow();
  clock.Set(At(2025, 12, 16, 15, 0));
  f.OnTimer();
  EXPECT_EQ(host.tray.notices.size(), 1u);

  // A later start on the same pages announces nothing.
  TearDown();
  Start(At(2025, 12, 16, 15, 30));
  form->FetchNow();
  EXPECT_EQ(host.tray.notices.size(), 1u);
}

TEST_F(FormTest, NoNoticeAtTheStartUpOrTheRollOverAndOneWhenTheWindowBegins) {
  WriteBytes(IniFileName, WithHalvinJakso(SettingsText(Fetching()), "180"));
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 23, 50));
  // The start-up reload of pages that already have tomorrow's prices, and a fetch of the same.
  folder.PutNextPages("both");
  f.FetchNow();
  EXPECT_TRUE(host.tray.notices.empty());
  ASSERT_EQ(f.Cheapest.Status, TCheapestStatus::Found);
  ASSERT_EQ(f.Cheapest.StartDay, 1);
  const int start = f.Cheapest.StartSlot;

  // The midnight roll-over makes tomorrow today: no arrival.
  clock.Set(At(2025, 12, 17, 0, 2));
  f.OnTimer();
  EXPECT_TRUE(f.PricesToday);
  EXPECT_TRUE(host.tray.notices.empty());

  // The window's first slot: one notice, and not again in the same window.
  clock.Set(At(2025, 12, 17, start - 1, 58));
  f.OnTimer();
  EXPECT_TRUE(host.tray.notices.empty());
  for (int minute : {0, 2, 30}) {
    clock.Set(At(2025, 12, 17, start, minute));
    f.OnTimer();
  }
  clock.Set(At(2025, 12, 17, start + 1, 0));
  f.OnTimer();
  ASSERT_EQ(host.tray.notices.size(), 1u);
  EXPECT_EQ(host.tray.notices[0].text, "Halvin 3 h alkaa nyt: ka 3.5 c/kWh");
  EXPECT_TRUE(host.tray.notices[0].iconInArea);
}

TEST_F(FormTest, BothSettingsOffLeaveTheAreaAloneAndTheWindowAsItWas) {
  // The same run with the settings on and off: the window's pictures are the same, only the area
  // differs.
  std::vector<RecordingCanvas::Record> pictures[2];
  for (int on = 1; on >= 0; --on) {
    SCOPED_TRACE(on);
    std::string settings = WithHalvinJakso(SettingsText(Fetching()), "180");
    if (!on) settings = WithOrvantiKey(WithOrvantiKey(settings, "Ilmoitusalue=0"), "Ilmoitukset=0");
    WriteBytes(IniFileName, settings);
    host = FakeFormHost();
    TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
    EXPECT_EQ(f.Ilmoitusalue, on == 1);
    EXPECT_EQ(f.Ilmoitukset, on == 1);
    folder.PutNextPages("both");
    f.FetchNow();
    clock.Set(At(2025, 12, 17, 0, 2));
    f.OnTimer();
    clock.Set(At(2025, 12, 17, f.Cheapest.StartSlot, 1));
    f.OnTimer();
    if (on) {
      EXPECT_TRUE(host.tray.shown);
      EXPECT_EQ(host.tray.notices.size(), 2u);
    } else {
      EXPECT_EQ(host.tray.showCalls, 0);
      EXPECT_EQ(host.tray.removeCalls, 0);
      EXPECT_TRUE(host.tray.notices.empty());
      EXPECT_FALSE(host.minimizeHides);
      // Nothing written beyond what the settings file had.
      EXPECT_EQ(ReadBytes(IniFileName), settings);
    }
    pictures[on] = host.Strip().Records();
    const auto chart = host.Chart().Records();
    pictures[on].insert(pictures[on].end(), chart.begin(), chart.end());
    TearDown();
    for (const std::string& name : PageNames()) std::remove(name.c_str());
  }
  ASSERT_EQ(pictures[0].size(), pictures[1].size());
  for (size_t i = 0; i < pictures[0].size(); ++i) {
    EXPECT_EQ(pictures[0][i].op, pictures[1][i].op) << i;
    EXPECT_EQ(pictures[0][i].text, pictures[1][i].text) << i;
    EXPECT_EQ(pictures[0][i].brushColor, pictures[1][i].brushColor) << i;
  }
}

// Each setting off alone keeps every notice away: tomorrow's prices arriving with a reload and the
// cheapest window's beginning alike. The icon follows its own setting.
TEST_F(FormTest, EitherSettingOffAloneBringsNoNotice) {
  struct Case {
    const char* name;
    const char* ilmoitusalue;
    const char* ilmoitukset;
  };
  const Case cases[] = {
      {"notices off, the icon on", "Ilmoitusalue=1", "Ilmoitukset=0"},
      {"the icon off, notices on", "Ilmoitusalue=0", "Ilmoitukset=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool iconOn = std::string(c.ilmoitusalue) == "Ilmoitusalue=1";
    WriteBytes(IniFileName, WithOrvantiKey(WithOrvantiKey(WithHalvinJakso(SettingsText(Fetching()), "180"),
                                                          c.ilmoitusalue),
                                           c.ilmoitukset));
    host = FakeFormHost();
    TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
    // Tomorrow's prices come with the reload after a fetch.
    folder.PutNextPages("both");
    f.FetchNow();
    ASSERT_TRUE(Model().HasPrices());
    EXPECT_EQ(host.tray.shown, iconOn);
    if (iconOn) {
      EXPECT_EQ(IconText(host.tray), "7.4");
    }
    // The roll-over, and the first slot of the cheapest window.
    clock.Set(At(2025, 12, 17, 0, 2));
    f.OnTimer();
    ASSERT_EQ(f.Cheapest.Status, TCheapestStatus::Found);
    clock.Set(At(2025, 12, 17, f.Cheapest.StartSlot, 1));
    f.OnTimer();
    EXPECT_EQ(host.tray.shown, iconOn);
    for (const FakeTrayHost::Notice& notice : host.tray.notices) ADD_FAILURE() << "a notice: " << notice.text;
    TearDown();
    for (const std::string& name : PageNames()) std::remove(name.c_str());
  }
}

TEST_F(FormTest, TheMenuSwitchesTheIconAndTheNoticesAndWritesThemAtOnce) {
  const std::string settings = SettingsText(Fetching());
  WriteBytes(IniFileName, settings);
  folder.PutPages("today-only", "16.12.");
  TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
  host.PopupMenu(0, 0);
  EXPECT_TRUE(host.MenuChecked("popIlmoitusalue"));
  EXPECT_TRUE(host.MenuChecked("popIlmoitukset"));

  // The icon off, while the window is hidden: the window comes back, as nothing else could bring it.
  host.Hide();
  f.OnMenuClick("popIlmoitusalue");
  EXPECT_FALSE(host.tray.shown);
  EXPECT_FALSE(host.minimizeHides);
  EXPECT_TRUE(host.showing);
  EXPECT_EQ(host.frontCalls, 1);
  EXPECT_EQ(ReadBytes(IniFileName), WrittenAfterLimits(settings, "Ilmoitusalue=0\r\n"));
  host.PopupMenu(0, 0);
  EXPECT_FALSE(host.MenuChecked("popIlmoitusalue"));
  // Without the icon, no notice shows.
  folder.PutNextPages("both");
  f.FetchNow();
  EXPECT_TRUE(host.tray.notices.empty());
  EXPECT_EQ(host.tray.showCalls, 1);

  // On again: the icon with the current price.
  f.OnMenuClick("popIlmoitusalue");
  EXPECT_TRUE(host.tray.shown);
  EXPECT_TRUE(host.minimizeHides);
  EXPECT_EQ(IconText(host.tray), "7.4");
  EXPECT_EQ(ReadBytes(IniFileName), WrittenAfterLimits(settings, "Ilmoitusalue=1\r\n"));

  f.OnMenuClick("popIlmoitukset");
  EXPECT_FALSE(f.Ilmoitukset);
  EXPECT_EQ(ReadBytes(IniFileName), WrittenAfterLimits(settings, "Ilmoitusalue=1\r\nIlmoitukset=0\r\n"));
  host.PopupMenu(0, 0);
  EXPECT_FALSE(host.MenuChecked("popIlmoitukset"));
  EXPECT_TRUE(host.MenuChecked("popIlmoitusalue"));
}

TEST_F(FormTest, AClickOnTheIconHidesTheActiveWindowAndBringsItBackOtherwise) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  Start(At(2025, 12, 16, 13, 20));
  struct Step {
    const char* name;
    bool active;
    TWindowState state;
    bool hidden;  // after the click
  };
  const Step steps[] = {
      {"shown behind others", false, TWindowState::wsNormal, false},
      {"the active window", true, TWindowState::wsNormal, true},
      {"hidden", false, TWindowState::wsNormal, false},
      {"minimised, the activation kept", true, TWindowState::wsMinimized, false},
      {"maximised and active", true, TWindowState::wsMaximized, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    host.active = step.active;
    host.state = step.state;
    const int hides = host.hideCalls;
    const int fronts = host.frontCalls;
    host.tray.Click();
    EXPECT_EQ(host.showing, !step.hidden);
    EXPECT_EQ(host.hideCalls, hides + (step.hidden ? 1 : 0));
    EXPECT_EQ(host.frontCalls, fronts + (step.hidden ? 0 : 1));
    if (!step.hidden) {
      EXPECT_NE(host.state, TWindowState::wsMinimized);
    }
  }
}

TEST_F(FormTest, WithoutANotificationAreaMinimisingKeepsTheTaskbarButton) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  folder.PutPages("both");
  host.tray.available = false;
  TFormOrvanti& f = Start(At(2025, 12, 16, 13, 20));
  EXPECT_FALSE(host.minimizeHides);
  // The area appears: the icon is given again for it, and minimising hides from then on.
  const int shown = host.tray.showCalls;
  host.tray.available = true;
  clock.Set(At(2025, 12, 16, 13, 22));
  f.OnTimer();
  EXPECT_EQ(host.tray.showCalls, shown + 1);
  EXPECT_TRUE(host.minimizeHides);
}

TEST_F(FormTest, ActivationLeavesAWindowBeyondTheScreenEdgeWhereItIs) {
  WriteBytes(IniFileName, SettingsText(Fetching()));
  Start(At(2025, 12, 16, 9, 40));
  host.left = 5000;
  form->OnActivate();
  EXPECT_EQ(host.left, 5000);
}

TEST(DayMonthText, DayAndMonthWithoutLeadingZeros) {
  struct Case {
    uint16_t month, day;
    const char* text;
  };
  const Case cases[] = {{12, 14, "14.12."}, {1, 5, "5.1."}, {10, 1, "1.10."}, {2, 29, "29.2."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DayMonthText(c.month, c.day), c.text);
  }
}

}  // namespace

namespace {

// ---- The price paid ----

// Switched off and never set, the price paid leaves the settings file as it was, byte for byte,
// from the start to the close of the window: nothing of the section is written.
TEST_F(FormTest, WithoutThePricePaidTheSettingsFileStaysByteForByte) {
  const std::string settings =
      Replace(SettingsText(Fetching()), "RajaL=5\r\n", "RajaL=5\r\nPaikka=94,112,386,256\r\n");
  WriteBytes(IniFileName, settings);
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  EXPECT_EQ(host.caption, "Orvanti 16.12. klo 09");
  f.OnDestroy();
  EXPECT_EQ(ReadBytes(IniFileName), settings);
}

// A settings file saved by Notepad: a byte-order mark, blanks around "=" and in the headers, a
// comment after one, an indented key. Every key is honoured, and from the start to the close of
// the window the file stays byte for byte.
TEST_F(FormTest, ANotepadSettingsFileIsHonouredAndLeftWhole) {
  const std::string settings =
      "\xEF\xBB\xBF[Orvanti]\r\n; Orvantin asetukset\r\nVaakapalkkeja = 6\r\nRajaH = 25\r\nRajaM = 15\r\n"
      "RajaL = 4\r\nPaikka = 94,112,386,256\r\n\r\n[ Hinnat ]\r\nHakukomento = " +
      folder.FetchCommand() + "\r\nHakukomentoQ = " + folder.FetchCommand() +
      "\r\n  Hakuaika = 15\r\nVartti = 0\r\n\r\n[Laskenta] ; laskenta\r\nStaticDate = 0\r\n"
      "JuoksevaPoikkeama = 3\r\n\r\n[Kokonaishinta]\r\nMarginaali = 0.5\r\nVero = 2.8\r\n";
  WriteBytes(IniFileName, settings);
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  EXPECT_EQ(f.Vaakapalkkeja, 6);
  EXPECT_EQ(f.RajaH, 25);
  EXPECT_EQ(f.RajaM, 15);
  EXPECT_EQ(f.RajaL, 4);
  EXPECT_EQ(f.Settings.Hakukomento, folder.FetchCommand());
  EXPECT_EQ(f.Settings.Hakuaika, 15);
  EXPECT_FALSE(f.Vartti);
  EXPECT_EQ(Model().JaksojaPaivassa, 24);
  EXPECT_EQ(Model().JuoksevaPoikkeama, 3);
  EXPECT_EQ(f.Settings.Kokonaishinta.Marginaali, 0.5);
  EXPECT_EQ(f.Settings.Kokonaishinta.Vero, 2.8);
  EXPECT_EQ(host.caption, "Orvanti 16.12. klo 09");
  f.OnDestroy();
  EXPECT_EQ(ReadBytes(IniFileName), settings);
}

// The dialog writes only the figures the user changed in it: a figure edited in the file while the
// window runs keeps the file's value.
TEST_F(FormTest, ThePricePaidsDialogWritesOnlyWhatChanged) {
  const std::string settings =
      SettingsText(Fetching()) + "\r\n[Kokonaishinta]\r\nMarginaali=0.5\r\nVero=2.8\r\n";
  WriteBytes(IniFileName, settings);
  folder.PutPages("afternoon");
  TFormOrvanti& f = Start(At(2025, 12, 16, 11, 20));
  const std::string edited = Replace(settings, "Vero=2.8", "Vero = 2.79");
  WriteBytes(IniFileName, edited);
  boxes.fieldsSteps = {{[](std::vector<TDialogField>& fields) { fields[0].Text = "0.6"; }, true}};
  f.OnMenuClick("popKokonaishintaAsetukset");
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(ReadBytes(IniFileName), Replace(edited, "Marginaali=0.5", "Marginaali=0.6"));
  EXPECT_EQ(f.Settings.Kokonaishinta.Marginaali, 0.6);
  // OK with nothing changed writes nothing.
  const std::string before = ReadBytes(IniFileName);
  boxes.fieldsSteps = {{nullptr, true}};
  f.OnMenuClick("popKokonaishintaAsetukset");
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_EQ(ReadBytes(IniFileName), before);
}

// The dialog from the menu: a field that is no number is refused with its reason until mended; OK
// writes the figures (not the switch) and reads the prices again, on which the cheapest window is
// searched once the menu's switch shows the totals; Cancel changes nothing.
TEST_F(FormTest, ThePricePaidIsSetInItsDialogAndShownByTheMenusSwitch) {
  const std::string settings =
      Replace(SettingsText(Fetching()), "RajaL=5\r\n", "RajaL=5\r\nHalvinJakso=180\r\n");
  WriteBytes(IniFileName, settings);
  folder.PutPages("afternoon");
  TFormOrvanti& f = Start(At(2025, 12, 16, 11, 20));
  EXPECT_EQ(f.State.Cheapest.StartDay, 0);

  // Cancel: no file change.
  boxes.fieldsSteps = {{[](std::vector<TDialogField>& fields) { fields[0].Text = "0.5"; }, false}};
  f.OnMenuClick("popKokonaishintaAsetukset");
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].caption, "Kokonaishinta");
  EXPECT_EQ(boxes.asked[0].opened[0].Text, "0");
  EXPECT_EQ(boxes.asked[0].opened[4].Text, "");
  EXPECT_EQ(ReadBytes(IniFileName), settings);

  boxes.fieldsSteps = {
      {[](std::vector<TDialogField>& fields) {
         fields[0].Text = "0,5";
         fields[4].Text = "24";
       },
       true},
      {[](std::vector<TDialogField>& fields) {
         fields[0].Text = "0.5";
         fields[1].Text = "2.8";
         fields[2].Text = "3.1";
         fields[3].Text = "1.9";
         fields[4].Text = "22";
         fields[5].Text = "7";
       },
       true},
  };
  f.OnMenuClick("popKokonaishintaAsetukset");
  ASSERT_EQ(boxes.asked.size(), 2u);
  ASSERT_EQ(boxes.asked[1].refused.size(), 1u);
  EXPECT_EQ(boxes.asked[1].refused[0][0], "käytä desimaalipistettä");
  EXPECT_EQ(boxes.asked[1].refused[0][4], "ei ole tunti 0–23");
  // The fields that changed; the winter fee stayed 0 and is not written.
  EXPECT_EQ(ReadBytes(IniFileName), settings +
                                        "\r\n[Kokonaishinta]\r\nMarginaali=0.5\r\nVero=2.8\r\nSiirto=3.1\r\n"
                                        "SiirtoYo=1.9\r\nYoAlkaa=22\r\nYoLoppuu=7\r\n");
  EXPECT_EQ(f.Settings.Kokonaishinta.Siirto, 3.1);
  // Still the exchange prices: the switch is off.
  EXPECT_EQ(host.caption, "Orvanti 16.12. klo 11");
  EXPECT_EQ(f.State.Cheapest.StartDay, 0);

  f.OnMenuClick("popKokonaishinta");
  EXPECT_EQ(host.caption, "Orvanti 16.12. klo 11, kokonaishinta");
  EXPECT_NE(ReadBytes(IniFileName).find("Naytetaan=1\r\n"), std::string::npos);
  EXPECT_EQ(f.State.Cheapest.StartDay, 1);
  EXPECT_EQ(f.State.Cheapest.StartSlot, 0);
  EXPECT_NEAR(f.State.Cheapest.Mean, 8.95, 0.005);
  EXPECT_EQ(host.tray.tip.rfind("Orvanti 11.00–12.00: kokonaishinta 12.5 c/kWh, pörssi 6.1 · ", 0), 0u)
      << host.tray.tip;
  f.OnMenuClick("popKokonaishinta");
  EXPECT_EQ(host.caption, "Orvanti 16.12. klo 11");
  EXPECT_EQ(f.State.Cheapest.StartDay, 0);
}

}  // namespace

namespace {

// ---- The hourly means ----

// Every drawing call of a canvas with its pen, brush and font, a line each.
std::string DrawingText(const RecordingCanvas& canvas) {
  std::ostringstream text;
  for (const RecordingCanvas::Record& r : canvas.Drawings())
    text << static_cast<int>(r.op) << " " << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2 << " ["
         << r.text << "] pen " << r.penColor << "/" << static_cast<int>(r.penStyle) << " brush "
         << r.brushColor << " font " << r.fontName << " " << r.fontHeight << " " << r.fontColor << "\n";
  return text.str();
}

// The price texts the strip writes at the first quarter of each hour, at its right edge.
std::vector<std::string> StripPriceTexts(const RecordingCanvas& strip) {
  std::vector<std::string> texts;
  for (const RecordingCanvas::Record& r : strip.Calls(RecordingCanvas::Op::TextOut))
    if (r.x1 > strip.Width() / 2) texts.push_back(r.text.substr(r.text.find_first_not_of(' ')));
  return texts;
}

// The top of today's bar of each slot in the chart (blue, or red for the current slot), by slot.
std::vector<int> TodaysBarTops(TFormOrvanti& f, const RecordingCanvas& chart) {
  std::vector<int> tops(96, -1);
  for (const RecordingCanvas::Record& r : chart.Calls(RecordingCanvas::Op::Rectangle)) {
    if (r.penColor != clBlue && r.penColor != clRed) continue;
    for (int s = 0; s < 96; ++s) {
      int x = 0;
      int half = 0;
      f.Display.BarColumns(s, x, half);
      if (r.x1 == x && r.x2 == x + half) tops[static_cast<std::size_t>(s)] = r.y2;
    }
  }
  return tops;
}

// The quarter pages of 16 December at 09.40, the cheapest 45 minutes asked for. "Tuntikeskiarvot"
// from the menu: the setting written at once; the strip writes each hour's mean (the hourly page's
// price, as the quarters of the fixture average to it), the chart's four bars of each hour stand
// level, and the cheapest window is a whole hour. Switched off again, every call drawn is as before
// and only the setting stays in the file; never switched, the file stays byte for byte.
TEST_F(FormTest, TheHourlyMeansSwitchShowsEachHoursMeanAndOffDrawsAsBefore) {
  Settings s = Fetching();
  s.vartti = "1";
  const std::string settings = Replace(SettingsText(s), "RajaL=5\r\n", "RajaL=5\r\nHalvinJakso=45\r\n");
  WriteBytes(IniFileName, settings);
  folder.PutPages("both");
  TFormOrvanti& f = Start(At(2025, 12, 16, 9, 40));
  f.TimerTimer();
  ASSERT_EQ(Model().JaksojaPaivassa, 96);
  EXPECT_EQ(ReadBytes(IniFileName), settings);

  host.Strip().Clear();
  host.Chart().Clear();
  f.ReloadPrices();
  const std::string stripBefore = DrawingText(host.Strip());
  const std::string chartBefore = DrawingText(host.Chart());
  const std::string captionBefore = host.caption;
  const std::string tipBefore = host.tray.tip;
  EXPECT_EQ(StripPriceTexts(host.Strip()), (std::vector<std::string>{"8.9", "8.3", "8.0", "7.6"}));
  ASSERT_EQ(f.Cheapest.Status, TCheapestStatus::Found);
  EXPECT_EQ(f.Cheapest.StartDay, 1);
  EXPECT_EQ(f.Cheapest.StartSlot, 12);
  EXPECT_EQ(f.Cheapest.Slots, 3);
  EXPECT_NEAR(f.Cheapest.Mean, 3.42, 0.005);

  host.Strip().Clear();
  host.Chart().Clear();
  f.OnMenuClick("popTuntikeskiarvot");
  EXPECT_EQ(ReadBytes(IniFileName), Replace(settings, "Vartti=1\r\n", "Vartti=1\r\nTuntikeskiarvo=1\r\n"));
  EXPECT_EQ(StripPriceTexts(host.Strip()), (std::vector<std::string>{"8.7", "8.1", "7.8", "7.4"}));
  const std::vector<int> tops = TodaysBarTops(f, host.Chart());
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(testing::Message() << "hour " << h);
    ASSERT_GE(tops[static_cast<std::size_t>(4 * h)], 0);
    for (int q = 1; q < 4; ++q)
      EXPECT_EQ(tops[static_cast<std::size_t>(4 * h + q)], tops[4 * static_cast<std::size_t>(h)]);
  }
  // Before, each quarter's bar stood at its own price.
  EXPECT_NE(chartBefore, DrawingText(host.Chart()));
  ASSERT_EQ(f.Cheapest.Status, TCheapestStatus::Found);
  EXPECT_EQ(f.Cheapest.StartDay, 1);
  EXPECT_EQ(f.Cheapest.StartSlot, 12);
  EXPECT_EQ(f.Cheapest.Slots, 4);
  EXPECT_NEAR(f.Cheapest.Mean, 3.49, 0.005);
  EXPECT_EQ(host.caption, captionBefore);
  EXPECT_EQ(host.tray.tip.rfind("Orvanti 09.30–09.45: 9.7 c/kWh", 0), 0u) << host.tray.tip;

  host.Strip().Clear();
  host.Chart().Clear();
  f.OnMenuClick("popTuntikeskiarvot");
  EXPECT_EQ(ReadBytes(IniFileName), Replace(settings, "Vartti=1\r\n", "Vartti=1\r\nTuntikeskiarvo=0\r\n"));
  EXPECT_EQ(DrawingText(host.Strip()), stripBefore);
  EXPECT_EQ(DrawingText(host.Chart()), chartBefore);
  EXPECT_EQ(host.caption, captionBefore);
  EXPECT_EQ(host.tray.tip, tipBefore);
  EXPECT_EQ(f.Cheapest.Slots, 3);
}

}  // namespace
