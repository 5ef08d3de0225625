// Fetching for real: curl, run by the fetch commands, downloads the pages from a local web server
// on 127.0.0.1 that serves the fixture pages under the teletext paths.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FakeServices.h"
#include "FetchCases.h"
#include "KvDialogs.h"
#include "KvWin.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "PriceTestSupport.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A static web server on 127.0.0.1 that serves the folder given as its argument and logs each
// request's path to requests.log there. A file with ".cut" added to a page's name makes that
// page's answer break off: the headers promise twice the bytes that follow before the connection
// closes. A file with ".mode" added answers badly in the way it names: "error-page" (200 with an
// HTML error page), "no-length" (200, the first half of the page, no length, then the connection
// closes as if the page were whole), "huge" (200 with a length of 50 MB of junk), "huge-no-length"
// (200, 3 MB of junk without a length) or "stall" (never answers).
const char kServerScript[] = R"(
import http.server, os, sys, time
root = sys.argv[1]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)
    def do_GET(self):
        with open(os.path.join(root, 'requests.log'), 'a') as log:
            log.write(self.path + '\n')
        page = self.translate_path(self.path)
        mode = open(page + '.mode').read().strip() if os.path.exists(page + '.mode') else ''
        if mode == 'stall':
            time.sleep(120)
            return
        if mode == 'error-page':
            body = b'<html><body><h1>502 Bad Gateway</h1><p>Try again later.</p></body></html>\r\n'
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if mode == 'no-length':
            body = open(page, 'rb').read()
            self.protocol_version = 'HTTP/1.0'
            self.send_response(200)
            self.end_headers()
            self.wfile.write(body[:len(body) // 2])
            self.close_connection = True
            return
        if mode in ('huge', 'huge-no-length'):
            size = 50 * 1024 * 1024 if mode == 'huge' else 3 * 1024 * 1024
            self.protocol_version = 'HTTP/1.0'
            self.send_response(200)
            if mode == 'huge':
                self.send_header('Content-Length', str(size))
            self.end_headers()
            chunk = b'x' * 65536
            try:
                for _ in range(size // len(chunk)):
                    self.wfile.write(chunk)
            except OSError:
                pass
            self.close_connection = True
            return
        cut = page + '.cut'
        if os.path.exists(cut):
            body = open(cut, 'rb').read()
            self.send_response(200)
            self.send_header('Content-Length', str(2 * len(body)))
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
            return
        super().do_GET()
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
print('port', server.server_address[1], flush=True)
server.serve_forever()
)";

// Where the local server serves each page (page 0 the hourly one, 1 to 4 the sub-pages).
std::string PagePath(int page) {
  return page == 0 ? "tekstitv/txt/188_0001.htm" : "tekstitv/txt/189_000" + std::to_string(page) + ".htm";
}

// The reload of the window and the batch run: reset, read and parse each page file, statistics.
void Reload(TPorssihinnat& model) {
  model.Tyhjenna();
  bool parsed = false;
  for (const std::string& name : model.PageFiles()) {
    if (model.LueSivu(name)) parsed = model.Tulkitse();
  }
  if (parsed) model.Laske();
}

void ExpectSameTables(const TPorssihinnat& got, const TPorssihinnat& want) {
  EXPECT_EQ(got.Paivays, want.Paivays);
  EXPECT_EQ(got.HuomennaTiedossa, want.HuomennaTiedossa);
  EXPECT_EQ(got.Maksimi, want.Maksimi);
  EXPECT_EQ(got.Minimi, want.Minimi);
  for (int d = 0; d < 2; ++d) {
    EXPECT_EQ(got.PaivanKeskiarvo[d], want.PaivanKeskiarvo[d]) << "day " << d;
    for (int s = 0; s < 96; ++s) {
      EXPECT_EQ(got.Hinta[d][s], want.Hinta[d][s]) << "Hinta[" << d << "][" << s << "]";
      EXPECT_EQ(got.KeskiarvoKayra[d][s], want.KeskiarvoKayra[d][s]) << "[" << d << "][" << s << "]";
      EXPECT_EQ(got.MaksimiKayra[d][s], want.MaksimiKayra[d][s]) << "[" << d << "][" << s << "]";
    }
  }
}

// A port on 127.0.0.1 with nothing listening on it (bound, then released).
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

bool PortAnswers(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The built-in command with the teletext server replaced by the local one.
std::string Localised(const std::string& command, const std::string& server) {
  return Replace(command, "https://yle.fi", server);
}

}  // namespace

class FetchTest : public PriceTest, public FetchSuite {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    previousDir_ = fs::current_path();
    www_ = Path("www");
    work_ = Path("work");
    fs::create_directories(www_ + "/tekstitv/txt");
    fs::create_directories(work_);
    fs::current_path(work_);
    StartServer();
  }

  void TearDown() override {
    if (serverPid_ > 0) {
      kill(serverPid_, SIGTERM);
      int status = 0;
      waitpid(serverPid_, &status, 0);
    }
    if (serverOutput_ >= 0) close(serverOutput_);
    fs::current_path(previousDir_);
    PriceTest::TearDown();
  }

  // python3's web server on a port of its own choosing; it names the port on its first line.
  void StartServer() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"python3", "-c", kServerScript, www_};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&serverPid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    serverOutput_ = fds[0];
    ASSERT_EQ(rc, 0) << "python3 could not be started";

    std::string firstLine;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (firstLine.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{serverOutput_, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char buffer[256];
      const ssize_t got = read(serverOutput_, buffer, sizeof buffer);
      if (got <= 0) break;
      firstLine.append(buffer, static_cast<std::size_t>(got));
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(firstLine, m, std::regex("port ([0-9]+)"))) << firstLine;
    port_ = std::stoi(m[1]);
    bool ready = false;
    for (int i = 0; i < 300 && !ready; ++i) {
      ready = PortAnswers(port_);
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(ready) << "the web server does not answer on port " << port_;
    serverUrl_ = "http://127.0.0.1:" + std::to_string(port_);
  }

  // Serves the given pages of the "both" fixture, and the first half of the cut ones.
  void Serve(const std::vector<int>& pages, const std::vector<int>& cut = {}) {
    for (int page = 0; page <= 4; ++page) {
      fs::remove(www_ + "/" + PagePath(page));
      fs::remove(www_ + "/" + PagePath(page) + ".cut");
      fs::remove(www_ + "/" + PagePath(page) + ".mode");
    }
    fs::remove(www_ + "/requests.log");
    for (int page : pages) WriteBytes(www_ + "/" + PagePath(page), Fixture("both", page));
    for (int page : cut) {
      const std::string bytes = Fixture("both", page);
      WriteBytes(www_ + "/" + PagePath(page) + ".cut", bytes.substr(0, bytes.size() / 2));
    }
  }

  // Makes a served page answer badly (see the server script).
  void Misbehave(int page, const std::string& mode) {
    WriteBytes(www_ + "/" + PagePath(page) + ".mode", mode);
  }

  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(www_ + "/requests.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  void UseServer(const std::string& host) {
    settings_.Hakukomento = Localised(DefaultHakukomento(), host);
    settings_.HakukomentoQ = Localised(DefaultHakukomentoQ(), host);
    ASSERT_NE(settings_.Hakukomento, DefaultHakukomento());
    ASSERT_NE(settings_.HakukomentoQ, DefaultHakukomentoQ());
  }

  void ClearWork() { EmptyWorkFolder(); }

  // The shared bodies' view (FetchCases.h). Unreachable: a port on which nothing listens, so the
  // connection is refused.
  void ServePages(const std::vector<int>& pages, const std::vector<int>& cut) override { Serve(pages, cut); }
  void SetReachable(bool reachable) override {
    UseServer(reachable ? serverUrl_ : "http://127.0.0.1:" + std::to_string(ClosedPort()));
  }
  std::string WorkFolder() const override { return work_; }
  TProcessRunner& Runner() override { return runner_; }
  TOrvantiSettings& Settings() override { return settings_; }
  std::vector<std::string> ShownMessages() const override { return services_.Messages(); }
  void ForgetMessages() override { services_.shown.clear(); }

  std::string previousDir_;
  std::string www_;
  std::string work_;
  std::string serverUrl_;
  pid_t serverPid_ = 0;
  int serverOutput_ = -1;
  int port_ = 0;
  // Message boxes are answered OK and kept; the real runner starts curl.
  FakeServices services_;
  TSystemRunner runner_{services_};
  // The settings the models are made from; a test changes the fetch commands here.
  TOrvantiSettings settings_;
  std::vector<std::string> Messages() const { return services_.Messages(); }
};

TEST_F(FetchTest, DownloadsReplaceOnlyWithCompletePages) {
  // The old page files hold another day, so every page shows where it came from.
  ASSERT_NE(Fixture("both", 1), Fixture("today-only", 1));
  for (const DownloadCase& c : kDownloadCases) {
    CheckDownload(*this, c, [&](TPorssihinnat& model, const TFetchReport&) {
      // The reload reads the tables from what the fetch left: the same as from the pages expected.
      const std::string expectedDir = Path("expected");
      fs::remove_all(expectedDir);
      fs::create_directory(expectedDir);
      for (int page : PagesOf(c.quarter)) {
        const bool fetched = c.reachable && std::count(c.served.begin(), c.served.end(), page) > 0;
        WriteBytes(expectedDir + "/" + PageFile(page), Fixture(fetched ? "both" : "today-only", page));
      }
      Reload(model);
      std::unique_ptr<TPorssihinnat> reference = MakeModel(c.quarter);
      reference->PerusNimi = expectedDir + "/Orvanti";
      Reload(*reference);
      EXPECT_FALSE(reference->Paivays.empty());
      ExpectSameTables(model, *reference);
    });
  }
}

// A server that answers badly never costs the last good pages: whatever the fetch leaves that
// gives no prices is put back byte for byte, and the report says how the command ended.
TEST_F(FetchTest, BadAnswersKeepTheLastGoodPages) {
  enum Restore { kNone, kPage, kEither };  // kEither: curl versions differ on unknown lengths
  struct Case {
    const char* name;
    bool quarter;
    int badPage;  // the page that answers badly; the others are served well
    const char* mode;
    Restore restored;       // whether badPage is reported as put back
    int exitStatus;         // of the fetch command
    const char* errorLine;  // the start of the last line of its error output; "": none at all
    std::size_t requests;   // requests the server saw
  };
  const Case cases[] = {
      {"hourly: 200 with an HTML error page", false, 0, "error-page", kPage, 0, "", 1},
      {"sub-page 2: 200 with an HTML error page", true, 2, "error-page", kPage, 0, "", 4},
      {"sub-page 3: cut off without a length", true, 3, "no-length", kPage, 0, "", 4},
      {"sub-page 1: 50 MB announced", true, 1, "huge", kNone, 63, "curl: (63)", 4},
      {"sub-page 4: 3 MB without a length", true, 4, "huge-no-length", kEither, -1, nullptr, 4},
      // A server that never answers is waited for once, not once per sub-page.
      {"sub-page 1: the server stalls", true, 1, "stall", kNone, 28, "curl: (28)", 1},
      {"hourly: the server stalls", false, 0, "stall", kNone, 28, "curl: (28)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWork();
    const std::vector<int> pages = c.quarter ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{0};
    Serve(pages);
    Misbehave(c.badPage, c.mode);
    UseServer(serverUrl_);
    // The test's own time limit: a stalled answer costs two seconds here, not thirty.
    settings_.Hakukomento = Replace(settings_.Hakukomento, "--max-time 30", "--max-time 2");
    settings_.HakukomentoQ = Replace(settings_.HakukomentoQ, "--max-time 30", "--max-time 2");
    for (int page : pages) WriteBytes(PageFile(page), Fixture("today-only", page));

    std::unique_ptr<TPorssihinnat> model = MakeModel(c.quarter, settings_);
    const TFetchReport report = model->Hae(runner_);
    EXPECT_TRUE(report.Process.Started);
    if (c.exitStatus >= 0) {
      EXPECT_EQ(report.Process.ExitStatus, c.exitStatus);
    }
    if (c.errorLine && *c.errorLine == '\0') {
      // curl downloads silently: a command that succeeded has nothing to say.
      EXPECT_EQ(report.Process.LastErrorLine, "");
    } else if (c.errorLine) {
      EXPECT_EQ(report.Process.LastErrorLine.rfind(c.errorLine, 0), 0u) << report.Process.LastErrorLine;
    }
    if (c.restored != kEither) {
      const std::vector<std::string> want =
          c.restored == kPage ? std::vector<std::string>{PageFile(c.badPage)} : std::vector<std::string>{};
      EXPECT_EQ(report.Restored, want);
    }
    EXPECT_EQ(Requests().size(), c.requests);

    // The bad page is the old one byte for byte; the others are new unless the fetch gave up.
    const bool gaveUp = std::string(c.mode) == "stall";
    std::set<std::string> names;
    for (int page : pages) {
      SCOPED_TRACE(PageFile(page));
      const bool fresh = page != c.badPage && !gaveUp;
      EXPECT_EQ(ReadBytes(PageFile(page)), Fixture(fresh ? "both" : "today-only", page));
      names.insert(PageFile(page));
    }
    EXPECT_EQ(Listing(work_), names);
    // The model itself is untouched by the fetch.
    EXPECT_EQ(model->Hinta[0][0], EiHintaa);
    EXPECT_TRUE(model->Rivit.empty());
  }
}

// Whatever command the user sets, a page it spoils is put back; a page that held no prices before
// is left as the command wrote it, and a good new page is kept. The command is played by a runner
// that starts nothing and does to the page what such a program would.
TEST_F(FetchTest, AnyCommandKeepsTheLastGoodPages) {
  const std::string errorPage = "<html><body>Captive portal: please log in</body></html>\r\n";
  const std::string fresh = Fixture("both", 1);
  struct Case {
    const char* name;
    std::function<void()> command;  // what the fetch command does in the working folder
    std::string before;             // Orvanti1.html before; "" for the fixture page
    std::string after;              // Orvanti1.html after; "" for the same as before
    bool restored;
  };
  const Case cases[] = {
      {"writes a captive portal's page", [] { WriteBytes("Orvanti1.html", "Captive portal: please log in"); },
       "", "", true},
      {"deletes the page", [] { fs::remove("Orvanti1.html"); }, "", "", true},
      {"cuts the page's block off",
       [] { WriteBytes("Orvanti1.html", ReadBytes("Orvanti1.html").substr(0, 900)); }, "", "", true},
      {"the old page held no prices either", [] { WriteBytes("Orvanti1.html", "junk"); }, errorPage, "junk",
       false},
      {"a good new page", [&fresh] { WriteBytes("Orvanti1.html", fresh); }, "", fresh, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWork();
    const std::string before = c.before.empty() ? Fixture("today-only", 1) : c.before;
    WriteBytes("Orvanti1.html", before);
    settings_.HakukomentoQ = "any-fetcher --quarters";
    FakeRunner runner;
    runner.program = [&c](const std::string&, const std::string&) {
      c.command();
      TProcessResult ended;
      ended.Started = true;
      ended.ExitStatus = 0;
      return ended;
    };
    TPorssihinnatQ model(settings_);
    const TFetchReport report = model.Hae(runner);
    ASSERT_EQ(runner.ran.size(), 1u);
    EXPECT_EQ(runner.ran[0].program, "any-fetcher");
    EXPECT_EQ(runner.ran[0].parameters, "--quarters");
    EXPECT_TRUE(report.Process.Succeeded());
    EXPECT_EQ(report.Restored,
              c.restored ? std::vector<std::string>{"Orvanti1.html"} : std::vector<std::string>{});
    EXPECT_EQ(ReadBytes("Orvanti1.html"), c.after.empty() ? before : c.after);
    EXPECT_EQ(Listing(work_), std::set<std::string>{"Orvanti1.html"});
  }
}

TEST_F(FetchTest, HourlyBaseNameStaysOneFileName) {
  CheckHourlyBaseNames(*this, false, [this](TPorssihinnat& model) {
    Reload(model);
    EXPECT_EQ(model.Paivays, "16.12.");
  });
}

TEST_F(FetchTest, QuarterHourFetchWritesTheDefaultNamesWhateverTheBaseName) {
  const std::unique_ptr<TPorssihinnatQ> model = CheckQuarterHourDefaultNames(*this);
  // The reload looks for the base name's files, which the fetch did not write.
  Reload(*model);
  EXPECT_EQ(model->Paivays, "");
  EXPECT_EQ(model->Hinta[0][0], EiHintaa);
}

TEST_F(FetchTest, MissingFetchProgramLeavesTheFilesOnDisk) {
  CheckMissingFetchProgram(*this, [this](TPorssihinnat& model) {
    Reload(model);
    EXPECT_EQ(model.Paivays, "16.12.");
    EXPECT_TRUE(model.HuomennaTiedossa);
  });
}

// The arguments that each model's command receives: the hourly command gets the page file name
// as one more argument, the quarter-hour command runs exactly as it stands. A runner that starts
// nothing records the program and its parameters, which the system runner splits by the quote
// rules; the base names carry blanks and quotes so that a split name would show.
using HaeTest = PriceTest;

TEST_F(HaeTest, CommandLineOfEachModel) {
  for (const CommandLineCase& c : kCommandLineCases) {
    SCOPED_TRACE(std::string(c.quarter ? "quarter-hour, " : "hourly, ") + c.baseName);
    TOrvantiSettings settings;
    settings.Hakukomento = "recorder --to";
    settings.HakukomentoQ = "recorder --to";
    std::unique_ptr<TPorssihinnat> model = MakeModel(c.quarter, settings);
    model->PerusNimi = c.baseName;
    FakeRunner runner;
    model->Hae(runner);
    ASSERT_EQ(runner.ran.size(), 1u);
    EXPECT_EQ(runner.ran[0].program, "recorder");
    std::vector<std::string> arguments = {"--to"};
    if (!c.quarter) arguments.push_back(std::string(c.baseName) + ".html");
    EXPECT_EQ(SplitArguments(runner.ran[0].parameters), arguments);
    EXPECT_TRUE(runner.opened.empty());
    // The fetch leaves the model as it was.
    EXPECT_EQ(model->PerusNimi, c.baseName);
    EXPECT_EQ(model->SivuTiedosto, "");
    EXPECT_TRUE(model->Rivit.empty());
    EXPECT_EQ(model->Hinta[0][0], EiHintaa);
  }
}

TEST(FetchCommands, DefaultsVerifyTheServerAndKeepOldPages) {
  // The settings and the models start from the built-in commands.
  EXPECT_EQ(TOrvantiSettings().Hakukomento, DefaultHakukomento());
  EXPECT_EQ(TOrvantiSettings().HakukomentoQ, DefaultHakukomentoQ());
  EXPECT_EQ(TPorssihinnat().Hakukomento, DefaultHakukomento());
  EXPECT_EQ(TPorssihinnatQ().HakukomentoQ, DefaultHakukomentoQ());
  for (const std::string& command : {DefaultHakukomento(), DefaultHakukomentoQ()}) {
    SCOPED_TRACE(command);
    // Every word, including those of the quarter-hour loop's script.
    std::vector<std::string> words;
    for (const std::string& arg : SplitArguments(command)) {
      for (const std::string& w : SplitArguments(arg)) words.push_back(w);
    }
    for (const std::string& w : words) {
      EXPECT_NE(w, "-k");
      EXPECT_NE(w, "--insecure");
      EXPECT_NE(w.rfind("http://", 0), 0u) << w;
    }
    EXPECT_GT(std::count(words.begin(), words.end(), "--fail"), 0);
    EXPECT_GT(std::count(words.begin(), words.end(), "--max-time"), 0);
    EXPECT_GT(std::count(words.begin(), words.end(), "--connect-timeout"), 0);
    // The download is cut at the size beyond which a page is not read.
    const auto limit = std::find(words.begin(), words.end(), "--max-filesize");
    ASSERT_NE(limit, words.end());
    ASSERT_NE(limit + 1, words.end());
    EXPECT_EQ(*(limit + 1), std::to_string(kMaxPageBytes));
  }
  // The name that Hae appends reaches the hourly script whole, as its first argument.
  const std::vector<std::string> hourly = SplitArguments(DefaultHakukomento() + " 'a b;c.html'");
  ASSERT_EQ(hourly.size(), 5u);
  EXPECT_EQ(hourly[0], "sh");
  EXPECT_EQ(hourly[4], "a b;c.html");
  // The loop reaches the interpreter as one script argument.
  EXPECT_EQ(SplitArguments(DefaultHakukomentoQ()).size(), 3u);
}
