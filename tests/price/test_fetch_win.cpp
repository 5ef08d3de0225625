// Fetching on Windows: the built-in fetch commands run for real in the command interpreter, with a
// stand-in curl.exe (standin_curl.cpp) first on the search path that serves the fixture pages or
// fails the way curl does.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeServices.h"
#include "FetchCases.h"
#include "KvCommand.h"
#include "KvDialogs.h"
#include "KvFileNames.h"
#include "KvWin.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "PriceTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The last part of each page's address, under which the stand-in serves it.
std::string PageAddress(int page) {
  return page == 0 ? "188_0001.htm" : "189_000" + std::to_string(page) + ".htm";
}

}  // namespace

class WindowsFetchTest : public PriceTest, public FetchSuite {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    previousDir_ = fs::current_path().string();
    www_ = Path("www");
    work_ = Path("work");
    fs::create_directories(www_);
    fs::create_directories(work_);
    fs::current_path(work_);
    // The stand-in curl.exe lies in a folder of its own beside this test program.
    SetEnvironment("PATH", ProgramDirectory() + "standin;" + pathGuardValue_);
    SetEnvironment("FAKE_CURL_PAGES", www_);
    SetEnvironment("FAKE_CURL_LOG", Path("curl.log"));
  }

  void TearDown() override {
    fs::current_path(previousDir_);
    PriceTest::TearDown();
  }

  // Serves the given pages of the "both" fixture, and the first half of the cut ones.
  void Serve(const std::vector<int>& pages, const std::vector<int>& cut = {}) {
    for (const std::string& name : Listing(www_)) fs::remove(www_ + "/" + name);
    for (int page : pages) WriteBytes(www_ + "/" + PageAddress(page), Fixture("both", page));
    for (int page : cut) {
      const std::string bytes = Fixture("both", page);
      WriteBytes(www_ + "/" + PageAddress(page) + ".cut", bytes.substr(0, bytes.size() / 2));
    }
  }

  void ClearWork() { EmptyWorkFolder(); }

  // The shared bodies' view (FetchCases.h). Unreachable: the stand-in serves no folder.
  void ServePages(const std::vector<int>& pages, const std::vector<int>& cut) override { Serve(pages, cut); }
  void SetReachable(bool reachable) override { SetEnvironment("FAKE_CURL_PAGES", reachable ? www_ : ""); }
  std::string WorkFolder() const override { return work_; }
  TProcessRunner& Runner() override { return runner_; }
  TOrvantiSettings& Settings() override { return settings_; }
  std::vector<std::string> ShownMessages() const override { return services_.Messages(); }
  void ForgetMessages() override { services_.shown.clear(); }

  std::string previousDir_;
  std::string www_;
  std::string work_;
  // Message boxes are answered OK and kept; the real runner starts the stand-in curl.
  FakeServices services_;
  TSystemRunner runner_{services_};
  // The settings the models are made from; a test changes the fetch commands here.
  TOrvantiSettings settings_;
  std::vector<std::string> Messages() const { return services_.Messages(); }

 private:
  EnvironmentGuard pathGuard_{"PATH"};
  EnvironmentGuard pagesGuard_{"FAKE_CURL_PAGES"};
  EnvironmentGuard logGuard_{"FAKE_CURL_LOG"};
  std::string pathGuardValue_ = GetEnvironment("PATH");
};

TEST_F(WindowsFetchTest, DownloadsReplaceOnlyWithCompletePages) {
  // The old page files hold another day, so every page shows where it came from.
  ASSERT_NE(Fixture("both", 1), Fixture("today-only", 1));
  for (bool withPump : {false, true}) {
    SCOPED_TRACE(withPump ? "with a message pump" : "without a message pump");
    services_.pump = withPump ? std::function<void(int)>([](int) {}) : nullptr;
    for (const DownloadCase& c : kDownloadCases) {
      CheckDownload(*this, c, [&c](TPorssihinnat&, const TFetchReport& report) {
        // The command ends with a failure exactly when a download failed.
        bool allFetched = c.reachable && c.cut.empty();
        for (int page : PagesOf(c.quarter))
          allFetched = allFetched && std::count(c.served.begin(), c.served.end(), page) > 0;
        EXPECT_TRUE(report.Process.Started);
        EXPECT_EQ(report.Process.ExitStatus, allFetched ? 0 : 1);
      });
    }
  }
}

// A server that cannot be found, reached or waited for is tried once, not once per sub-page; any
// other failure leaves the other sub-pages to be tried. The window names curl's own error.
TEST_F(WindowsFetchTest, QuarterHourFetchStopsWhenTheServerCannotBeReached) {
  struct Case {
    int curlStatus;
    std::size_t requests;
  };
  const Case cases[] = {
      {6, 1},  {7, 1},  {28, 1},  // cannot resolve, cannot connect, timed out
      {5, 4},  {8, 4},  {22, 4},  // the codes around them and an HTTP error: the next sub-page may do
      {27, 4}, {29, 4}, {18, 4},  //
  };
  EnvironmentGuard failGuard("FAKE_CURL_FAIL");
  Serve({1, 2, 3, 4});
  for (const Case& c : cases) {
    SCOPED_TRACE("curl status " + std::to_string(c.curlStatus));
    ClearWork();
    fs::remove(Path("curl.log"));
    SetEnvironment("FAKE_CURL_FAIL", std::to_string(c.curlStatus));
    for (int page = 1; page <= 4; ++page) WriteBytes(PageFile(page), Fixture("today-only", page));
    TPorssihinnatQ model(settings_);
    const TFetchReport report = model.Hae(runner_);
    EXPECT_TRUE(report.Process.Started);
    EXPECT_EQ(report.Process.ExitStatus, 1);
    EXPECT_EQ(report.Process.LastErrorLine, "curl: (" + std::to_string(c.curlStatus) + ") failing as asked");
    std::size_t requests = 0;
    for (char ch : ReadBytes(Path("curl.log"))) requests += ch == '\n';
    EXPECT_EQ(requests, c.requests);
    for (int page = 1; page <= 4; ++page) EXPECT_EQ(ReadBytes(PageFile(page)), Fixture("today-only", page));
  }
}

TEST_F(WindowsFetchTest, HourlyBaseNameStaysOneFileName) {
  CheckHourlyBaseNames(*this, true);
}

TEST_F(WindowsFetchTest, QuarterHourFetchWritesTheDefaultNamesWhateverTheBaseName) {
  CheckQuarterHourDefaultNames(*this);
  // Every download asks for the page over https, with the server's certificate checked, and
  // fails on an HTTP error.
  const std::string log = ReadBytes(Path("curl.log"));
  for (int page = 1; page <= 4; ++page) {
    const std::string address = "https://yle.fi/tekstitv/txt/" + PageAddress(page);
    EXPECT_NE(log.find("--fail --silent --show-error --max-time 30 --connect-timeout 10 --max-filesize "
                       "1048576 -o Orvanti" +
                       std::to_string(page) + ".html.tmp " + address),
              std::string::npos)
        << log;
  }
  EXPECT_EQ(log.find("-k"), std::string::npos) << log;
  EXPECT_EQ(log.find("--insecure"), std::string::npos) << log;
}

TEST_F(WindowsFetchTest, MissingFetchProgramLeavesTheFilesOnDisk) {
  CheckMissingFetchProgram(*this);
}

// The parameters that each model's command receives, recorded by a runner that starts nothing:
// the hourly command gets the page file name as one quoted argument, the quarter-hour command runs
// exactly as it stands.
TEST_F(WindowsFetchTest, CommandLineOfEachModel) {
  for (const CommandLineCase& c : kCommandLineCases) {
    // A name that no Windows file can have is no case here.
    if (!c.windowsFileName) continue;
    SCOPED_TRACE(std::string(c.quarter ? "quarter-hour, " : "hourly, ") + c.baseName);
    settings_.Hakukomento = "recorder.cmd /to";
    settings_.HakukomentoQ = "recorder.cmd /to";
    std::unique_ptr<TPorssihinnat> model = MakeModel(c.quarter, settings_);
    model->PerusNimi = c.baseName;
    FakeRunner runner;
    model->Hae(runner);
    ASSERT_EQ(runner.ran.size(), 1u);
    // A batch file runs through the command interpreter that %COMSPEC% names.
    EXPECT_EQ(runner.ran[0].program, GetEnvironment("comspec"));
    // The page file name in double quotes, which cmd keeps together.
    const std::string fileArgument = c.quarter ? "" : " \"" + std::string(c.baseName) + ".html\"";
    EXPECT_EQ(runner.ran[0].parameters, "/C recorder.cmd /to" + fileArgument);
    // The fetch leaves the model as it was.
    EXPECT_EQ(model->PerusNimi, c.baseName);
    EXPECT_EQ(model->SivuTiedosto, "");
    EXPECT_EQ(model->Hinta[0][0], EiHintaa);
  }
}
