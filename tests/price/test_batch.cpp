// The batch run end to end: the built program runs in a folder of its own, with a stand-in curl
// first on the search path, and its export file is checked byte for byte.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "OrvantiBatch.h"
#include "PriceTestSupport.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = ORVANTI_FIXTURES;

struct RunResult {
  int status = -1;
  std::string errors;
};

// --- An independent computation of the export from the prices that the fixture pages carry ---

struct Scenario {
  std::map<std::pair<int, int>, long long> cents;  // (day, slot) -> hundredths of c/kWh
  bool tomorrowKnown = false;
};

Scenario LoadScenario(const std::string& name) {
  Scenario sc;
  std::ifstream in(kFixtures + "/" + name + "/expected.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    std::string model;
    words >> kind >> model;
    if (model != "quarter") continue;
    if (kind == "known") {
      int k = 0;
      words >> k;
      sc.tomorrowKnown = k == 1;
    } else if (kind == "price") {
      int d = 0;
      int s = 0;
      long long c = 0;
      words >> d >> s >> c;
      sc.cents[{d, s}] = c;
    }
  }
  return sc;
}

// The hundredths text of numerator / denominator hundredths, rounded half away from zero.
std::string Hundredths(long long rounded) {
  const long long a = rounded < 0 ? -rounded : rounded;
  std::string text = std::to_string(a / 100) + "." + (a % 100 < 10 ? "0" : "") + std::to_string(a % 100);
  return rounded < 0 ? "-" + text : text;
}

// The texts a value of numerator / denominator hundredths may show: one, or at an exact half
// both neighbours, since the sums are done in floating point.
std::set<std::string> Texts(long long numerator, long long denominator) {
  const long long a = numerator < 0 ? -numerator : numerator;
  const long long sign = numerator < 0 ? -1 : 1;
  const long long down = a / denominator;
  const long long rest = (a % denominator) * 2;
  if (rest == denominator) return {Hundredths(sign * down), Hundredths(sign * (down + 1))};
  return {Hundredths(sign * (rest > denominator ? down + 1 : down))};
}

// Each line's five fields, each with the texts it may hold.
std::vector<std::vector<std::set<std::string>>> ExpectedExport(const Scenario& sc, int offset) {
  const int n = 96;
  const int k = 4;
  const int start = k * (offset - 5);
  auto cell = [&](int d, int s, int o) -> long long {
    const int t = s + o;
    if (d == 0) {
      if (t < 0) return sc.cents.at({0, 0});
      if (t < n) return sc.cents.at({0, t});
      return sc.tomorrowKnown ? sc.cents.at({1, t % n}) : sc.cents.at({0, n - 1});
    }
    if (t < 0) return sc.cents.at({0, n + t});
    if (t < n) return sc.cents.at({1, t});
    return sc.cents.at({1, n - 1});
  };
  std::vector<std::vector<std::set<std::string>>> lines;
  // Tomorrow's lines only once tomorrow is published: its "-" are no prices.
  for (int d = 0; d < (sc.tomorrowKnown ? 2 : 1); ++d) {
    long long daySum = 0;
    for (int s = 0; s < n; ++s) daySum += sc.cents.at({d, s});
    for (int s = 0; s < n; ++s) {
      const long long price = sc.cents.at({d, s});
      long long windowSum = 0;
      long long windowMax = price;
      for (int o = start; o < start + 12 * k; ++o) {
        windowSum += cell(d, s, o);
        windowMax = std::max(windowMax, cell(d, s, o));
      }
      char time[40];
      std::snprintf(time, sizeof time, "%02d.%02d.%02d", d, s / 4, (s % 4) * 25);
      lines.push_back(
          {{time}, Texts(price, 1), Texts(daySum, n), Texts(windowSum, 12 * k), Texts(windowMax, 1)});
    }
  }
  return lines;
}

void ExpectExport(const std::string& bytes, const std::string& scenario, int offset) {
  const Scenario sc = LoadScenario(scenario);
  const auto expected = ExpectedExport(sc, offset);
  ASSERT_EQ(expected.size(), sc.tomorrowKnown ? 192u : 96u) << "fixture " << scenario;
  std::vector<std::string> lines;
  std::string::size_type at = 0;
  for (auto end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", at)) {
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  EXPECT_EQ(at, bytes.size()) << "text after the last CR LF";
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
    std::vector<std::string> fields;
    std::string::size_type from = 0;
    for (auto tab = lines[i].find('\t'); tab != std::string::npos; tab = lines[i].find('\t', from)) {
      fields.push_back(lines[i].substr(from, tab - from));
      from = tab + 1;
    }
    fields.push_back(lines[i].substr(from));
    ASSERT_EQ(fields.size(), 5u);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(expected[i][f].count(fields[f]), 1u) << "field " << f + 1;
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// --- What a running process is doing, as Linux tells it in /proc ---

// A file by its device and inode.
using FileId = std::pair<dev_t, ino_t>;

// The files on which the process holds a lock of flock(). A lock a process waits for is listed
// after "->" and does not count.
std::set<FileId> FilesLockedBy(pid_t pid) {
  std::set<FileId> files;
  std::ifstream in("/proc/locks");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string number, kind, advisory, access, owner, file;
    words >> number >> kind >> advisory >> access >> owner >> file;
    if (kind != "FLOCK" || owner != std::to_string(pid)) continue;
    // MAJOR:MINOR:INODE, the device numbers in hexadecimal.
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu", &major, &minor, &inode) == 3)
      files.insert({makedev(major, minor), static_cast<ino_t>(inode)});
  }
  return files;
}

std::set<FileId> FilesOpenIn(pid_t pid) {
  std::set<FileId> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    struct stat st;
    if (stat(entry.path().c_str(), &st) == 0) files.insert({st.st_dev, st.st_ino});
  }
  return files;
}

// True while the process's main thread sleeps for a while (nanosleep or clock_nanosleep).
bool Sleeping(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long call = -1;
  in >> call;
#ifdef SYS_nanosleep
  if (call == SYS_nanosleep) return true;
#endif
  return call == SYS_clock_nanosleep;
}

// True when waiter waits for a lock that holder holds: it has one of holder's locked files open
// and sleeps between two tries to take it.
bool WaitsForALockOf(pid_t waiter, pid_t holder) {
  const std::set<FileId> locked = FilesLockedBy(holder);
  if (locked.empty()) return false;
  bool hasLockedFile = false;
  for (const FileId& file : FilesOpenIn(waiter)) hasLockedFile = hasLockedFile || locked.count(file) > 0;
  return hasLockedFile && Sleeping(waiter);
}

// True when the process has ended; it is left to be waited for.
bool Ended(pid_t pid) {
  siginfo_t info = {};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Checks the condition every few milliseconds until it holds or a minute has passed.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

class BatchTest : public PriceTest {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    work_ = Path("work");
    home_ = Path("home");
    fs::create_directories(work_);
    fs::create_directories(home_ + "/config/orvanti");
  }

  // Places the pages of a fixture folder under the base name in the work folder.
  void PlacePages(const std::string& scenario, const std::string& baseName) {
    for (int n = 1; n <= 4; ++n) {
      const std::string page = std::to_string(n) + ".html";
      WriteBytes(work_ + "/" + baseName + page, ReadBytes(kFixtures + "/" + scenario + "/Orvanti" + page));
    }
  }

  std::string SettingsFile() const { return home_ + "/config/orvanti/orvanti.ini"; }

  // The folder from which the stand-in curl serves the pages of `source` (a fixture folder or an
  // absolute folder of page files named as the fetch writes them; none when empty) under the last
  // parts of their addresses. Made afresh for each run; runs at the same time serve other sources.
  std::string ServedFolder(const std::string& source) {
    const std::string served = Path("served-" + std::to_string(std::hash<std::string>()(source)));
    fs::remove_all(served);
    fs::create_directories(served);
    if (source.empty()) return served;
    const std::string from = source[0] == '/' ? source : kFixtures + "/" + source;
    const std::pair<const char*, const char*> addresses[] = {{"Orvanti.html", "188_0001.htm"},
                                                             {"Orvanti1.html", "189_0001.htm"},
                                                             {"Orvanti2.html", "189_0002.htm"},
                                                             {"Orvanti3.html", "189_0003.htm"},
                                                             {"Orvanti4.html", "189_0004.htm"}};
    for (const auto& [page, address] : addresses)
      if (fs::exists(from + "/" + page)) fs::copy_file(from + "/" + page, served + "/" + address);
    return served;
  }

  // A run of the program under way: its process and the file that takes its standard error.
  struct Running {
    pid_t pid = -1;
    std::string errorsFile;
  };

  // Starts the program in the work folder with a private home and settings folder. The stand-in
  // curl (first on the search path) serves the pages of `served` (ServedFolder); `path` replaces
  // the search path when given; `extra` adds to the environment or replaces its variables.
  Running Start(const std::vector<std::string>& args, const std::string& served, const char* path = nullptr,
                bool slowLine = false, const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const auto eq = entry.find('=');
      if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    env["PATH"] = path ? std::string(path) : std::string(STANDIN_DIR) + ":" + env["PATH"];
    env["HOME"] = home_;
    env["XDG_CONFIG_HOME"] = home_ + "/config";
    env["FAKE_CURL_LOG"] = Path("curl.log");
    env["FAKE_CURL_PAGES"] = ServedFolder(served);
    if (slowLine) env["FAKE_CURL_SLOW"] = "1";
    for (const auto& [name, value] : extra) env[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> argText = {ORVANTI_EXE};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Runs at the same time each have their own.
    Running running;
    running.errorsFile = Path("stderr-" + std::to_string(runs_++) + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, work_.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, running.errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const int rc = posix_spawn(&running.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << ORVANTI_EXE;
      running.pid = -1;
    }
    return running;
  }

  // Waits for the run's end.
  RunResult Finish(const Running& running) {
    RunResult result;
    if (running.pid <= 0) return result;
    int status = 0;
    waitpid(running.pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.errors = ReadBytes(running.errorsFile);
    return result;
  }

  RunResult Run(const std::vector<std::string>& args, const std::string& served, const char* path = nullptr,
                bool slowLine = false) {
    return Finish(Start(args, served, path, slowLine));
  }

  std::vector<std::string> CurlCalls() {
    const std::string log = ReadBytes(Path("curl.log"));
    return log == "<missing>" ? std::vector<std::string>{} : Lines(log);
  }

  std::set<std::string> ExportFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(work_)) {
      if (entry.path().extension() == ".tsv") names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::string work_;
  std::string home_;
  std::atomic<int> runs_{0};
};

TEST_F(BatchTest, ExportsTheQuarterHourPrices) {
  struct Case {
    const char* name;
    std::string baseName;
    std::string mode;
    bool marker;         // a file named exactly like the base name exists
    const char* placed;  // pages in the folder before the run, named after the base name
    const char* served;  // what the stand-in curl downloads
    bool fetches;
    const char* exported;  // the pages the export must come from
    int offset;            // JuoksevaPoikkeama in the settings; -1: no settings file
  };
  const Case cases[] = {
      {"marker present, \"-\": no fetch", "Orvanti", "-", true, "both", "negative", false, "both", -1},
      {"no marker, \"-\": fetch", "Orvanti", "-", false, nullptr, "both", true, "both", -1},
      {"marker present, \"+\": fetch", "Orvanti", "+", true, "today-only", "negative", true, "negative", -1},
      {"tomorrow not published", "Orvanti", "-", true, "today-only", "", false, "today-only", 0},
      {"running window offset from the settings", "Orvanti", "+", true, "today-only", "both", true, "both",
       3},
      // Prices of 100 c/kWh and more, in every column and in the first hour.
      {"price spikes of three digits", "Orvanti", "-", true, "spikes", "", false, "spikes", -1},
      // The default fetch writes the Orvanti pages; the run reads the base name's own.
      {"other base name", "my prices; x", "-", false, "both", "negative", true, "both", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work_);
    fs::create_directories(work_);
    fs::remove(Path("curl.log"));
    fs::remove(SettingsFile());
    if (c.offset >= 0) {
      // The batch reads no other setting: its fetch stays the built-in one, and it exports the
      // quarter prices whatever the window shows.
      WriteBytes(SettingsFile(),
                 "[Hinnat]\r\nHakukomentoQ=sh -c 'touch hijacked'\r\nTuntikeskiarvo=1\r\n[Laskenta]\r\n"
                 "JuoksevaPoikkeama=" +
                     std::to_string(c.offset) + "\r\n");
    }
    if (c.marker) WriteBytes(work_ + "/" + c.baseName, "");
    if (c.placed) PlacePages(c.placed, c.baseName);

    const RunResult r = Run({c.baseName, c.mode}, c.served);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.errors, "");
    EXPECT_FALSE(fs::exists(work_ + "/hijacked"));

    const std::vector<std::string> calls = CurlCalls();
    if (c.fetches) {
      ASSERT_EQ(calls.size(), 4u);
      for (int n = 1; n <= 4; ++n) {
        const std::string N = std::to_string(n);
        EXPECT_NE(calls[n - 1].find("-o Orvanti" + N + ".html.tmp https://yle.fi/tekstitv/txt/189_000" + N +
                                    ".htm"),
                  std::string::npos)
            << calls[n - 1];
        EXPECT_EQ(ReadBytes(work_ + "/Orvanti" + N + ".html"),
                  ReadBytes(kFixtures + "/" + c.served + "/Orvanti" + N + ".html"));
        EXPECT_FALSE(fs::exists(work_ + "/Orvanti" + N + ".html.tmp"));
      }
    } else {
      EXPECT_TRUE(calls.empty());
    }

    const std::string exportName = c.baseName + "4.tsv";
    EXPECT_EQ(ExportFiles(), std::set<std::string>{exportName});
    ExpectExport(ReadBytes(work_ + "/" + exportName), c.exported, c.offset < 0 ? 0 : c.offset);
    // The model's own setting is written back when it was missing.
    EXPECT_NE(ReadBytes(SettingsFile()).find("JuoksevaPoikkeama="), std::string::npos);
  }
}

TEST_F(BatchTest, ExportBytes) {
  PlacePages("both", "Orvanti");
  const RunResult r = Run({"Orvanti", "+"}, "negative");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string bytes = ReadBytes(work_ + "/Orvanti4.tsv");
  // The fetched pages carry the evening peak above 50 c/kWh and negative night prices.
  EXPECT_EQ(bytes.substr(0, 36), "00.00.00\t-0.52\t8.83\t-0.16\t1.45\r\n00.0");
  const std::string lines[] = {
      "\r\n00.13.25\t6.81\t8.83\t15.45\t61.04\r\n",
      "\r\n01.00.00\t-1.20\t5.37\t4.49\t31.41\r\n",
  };
  for (const std::string& line : lines) EXPECT_NE(bytes.find(line), std::string::npos) << line;
  const std::string last = "01.23.75\t0.41\t5.37\t3.33\t19.14\r\n";
  ASSERT_GE(bytes.size(), last.size());
  EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);
}

TEST_F(BatchTest, NothingIsWrittenWithoutPrices) {
  struct Case {
    const char* name;
    const char* placed;  // pages 1 to 4 of this fixture, or none
    std::string page4;   // replaces page 4 when not empty
    bool blockExport;    // a folder already takes the export's name
    const char* reason;  // a word the message must contain
  };
  const std::string noPrices =
      CrLfText({"<html><body><pre>", " 189 YLE TEKSTI-TV  ti 16.12.", " Pörssisähkö 16.12. varttihinnat  4/4",
                "", "</pre></body></html>"});
  const Case cases[] = {
      {"no page file at all", nullptr, "", false, "Orvanti1.html"},
      {"last page without a price block", "both", noPrices, false, "Orvanti4.html"},
      {"export cannot be written", "both", "", true, "Orvanti4.tsv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work_);
    fs::create_directories(work_);
    WriteBytes(work_ + "/Orvanti", "");
    if (c.placed) PlacePages(c.placed, "Orvanti");
    if (!c.page4.empty()) WriteBytes(work_ + "/Orvanti4.html", c.page4);
    if (c.blockExport) fs::create_directory(work_ + "/Orvanti4.tsv");

    const RunResult r = Run({"Orvanti", "-"}, "");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find(c.reason), std::string::npos) << r.errors;
    EXPECT_EQ(Lines(r.errors).size(), 1u) << r.errors;
    if (c.blockExport) {
      EXPECT_TRUE(fs::is_directory(work_ + "/Orvanti4.tsv"));
    } else {
      EXPECT_TRUE(ExportFiles().empty());
    }
  }

  // Nothing to read after a fetch that found no pages.
  fs::remove_all(work_);
  fs::create_directories(work_);
  const RunResult r = Run({"Orvanti", "+"}, "");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(CurlCalls().size(), 4u);
  EXPECT_TRUE(ExportFiles().empty());
}

// Each run either exports what the pages hold or writes nothing, keeps the previous export and
// ends with status 1; the one line on standard error names the file and what is wrong with it.
TEST_F(BatchTest, TellsWhatWentWrong) {
  const std::string oldExport = "00.00.00\t1.00\t1.00\t1.00\t1.00\r\n";
  // A heading and a start line, but not one price line.
  const std::string noPriceLine = CrLfText({"<html><body><pre>", " 189 YLE TEKSTI-TV  ti 16.12.",
                                            " P\xf6rssis\xe4hk\xf6 16.12. varttihinnat  1/4",
                                            "     klo   c/kWh", "", "</pre></body></html>"});
  const std::string errorPage = CrLfText({"<html><body><h1>502 Bad Gateway</h1></body></html>"});
  struct Case {
    const char* name;
    std::function<void()> setUp;  // after the "both" pages, the marker and the old export are placed
    std::string mode;
    std::string served;  // what the stand-in curl serves; "" for nothing
    int status;
    const char* exported;               // the scenario the export must hold; nullptr: the old export stays
    std::vector<std::string> messages;  // the lines on standard error, each by a part of its text
  };
  const std::string bad = Path("bad");
  const Case cases[] = {
      {"pages with a heading but no price line",
       [&] {
         for (int n = 1; n <= 4; ++n)
           WriteBytes(work_ + "/Orvanti" + std::to_string(n) + ".html", noPriceLine);
       },
       "-",
       "",
       1,
       nullptr,
       {"no price line in Orvanti1.html, Orvanti2.html, Orvanti3.html, Orvanti4.html; nothing written"}},
      {"a page file that is a folder",
       [&] {
         fs::remove(work_ + "/Orvanti2.html");
         fs::create_directory(work_ + "/Orvanti2.html");
       },
       "-",
       "",
       1,
       nullptr,
       {"cannot read Orvanti2.html: is a folder; nothing written"}},
      {"a page file that cannot be read as a file",
       [&] {
         fs::remove(work_ + "/Orvanti3.html");
         mkfifo((work_ + "/Orvanti3.html").c_str(), 0600);
       },
       "-",
       "",
       1,
       nullptr,
       {"cannot read Orvanti3.html: not a regular file; nothing written"}},
      {"a page file over 1 MiB",
       [&] { WriteBytes(work_ + "/Orvanti1.html", std::string(3 << 20, 'x')); },
       "-",
       "",
       1,
       nullptr,
       {"Orvanti1.html is larger than 1 MiB"}},
      {"pages without a price block",
       [&] {
         for (int n = 1; n <= 4; ++n) WriteBytes(work_ + "/Orvanti" + std::to_string(n) + ".html", errorPage);
       },
       "-",
       "",
       1,
       nullptr,
       {"no page file Orvanti1.html .. Orvanti4.html holds a price block"}},
      {"a read-only export stays",
       [&] { fs::permissions(work_ + "/Orvanti4.tsv", fs::perms::owner_read); },
       "-",
       "",
       1,
       nullptr,
       {"cannot write Orvanti4.tsv: the file is read-only"}},
      // A fetch that brings an error page for one sub-page: the previous page is put back and the
      // export is made from the kept pages.
      {"the fetch brings an error page",
       [&] {
         fs::create_directories(bad);
         for (int n = 1; n <= 4; ++n)
           WriteBytes(bad + "/Orvanti" + std::to_string(n) + ".html",
                      ReadBytes(kFixtures + "/negative/Orvanti" + std::to_string(n) + ".html"));
         WriteBytes(bad + "/Orvanti2.html", errorPage);
         PlacePages("negative", "Orvanti");  // so the export shows one day's prices only
       },
       "+",
       bad,
       0,
       "negative",
       {"the fetch brought no prices for Orvanti2.html; the previous pages were kept"}},
      {"the fetch fails",
       [] {},
       "+",
       "",
       0,
       "both",
       {"404", "404", "404", "404",
        "the fetch command failed (exit status 22); the page files on disk are used"}},
      // Pages saved by Linux tools end their lines with LF alone.
      {"pages with LF line ends",
       [&] {
         for (int n = 1; n <= 4; ++n) {
           const std::string name = work_ + "/Orvanti" + std::to_string(n) + ".html";
           std::string bytes = ReadBytes(name);
           for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at))
             bytes.erase(at, 1);
           WriteBytes(name, bytes);
         }
       },
       "-",
       "",
       0,
       "both",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work_);
    fs::remove_all(bad);
    fs::create_directories(work_);
    WriteBytes(work_ + "/Orvanti", "");
    PlacePages("both", "Orvanti");
    WriteBytes(work_ + "/Orvanti4.tsv", oldExport);
    c.setUp();

    const RunResult r = Run({"Orvanti", c.mode}, c.served);
    EXPECT_EQ(r.status, c.status) << r.errors;
    const std::vector<std::string> lines = Lines(r.errors);
    ASSERT_EQ(lines.size(), c.messages.size()) << r.errors;
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_NE(lines[i].find(c.messages[i]), std::string::npos) << lines[i];
    if (c.exported) {
      ExpectExport(ReadBytes(work_ + "/Orvanti4.tsv"), c.exported, 0);
    } else {
      EXPECT_EQ(ReadBytes(work_ + "/Orvanti4.tsv"), oldExport);
    }
    EXPECT_EQ(ExportFiles(), std::set<std::string>{"Orvanti4.tsv"});
    EXPECT_FALSE(fs::exists(work_ + "/Orvanti4.tsv.tmp"));
  }
}

// An export kept elsewhere through a symbolic link stays a link, and the file it leads to gets the
// new export.
TEST_F(BatchTest, ExportThroughASymbolicLink) {
  PlacePages("both", "Orvanti");
  WriteBytes(work_ + "/Orvanti", "");
  fs::create_directories(Path("exports"));
  WriteBytes(Path("exports/prices.tsv"), "old\r\n");
  fs::create_symlink("../exports/prices.tsv", work_ + "/Orvanti4.tsv");
  const RunResult r = Run({"Orvanti", "-"}, "");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work_ + "/Orvanti4.tsv")));
  ExpectExport(ReadBytes(Path("exports/prices.tsv")), "both", 0);
}

// A settings file saved by Notepad (a byte-order mark, blanks around "=", a comment after a header,
// a Ctrl+Z in a comment) gives the batch its offset and stays byte for byte; an offset beyond its
// range is named and not used, and stays in the file too.
TEST_F(BatchTest, ANotepadSettingsFileIsHonouredAndLeftWhole) {
  struct Case {
    const char* name;
    std::string settings;
    int offset;
    const char* errors;
  };
  const Case cases[] = {
      {"honoured",
       "\xEF\xBB\xBF; asetukset \x1A\r\n[Orvanti]\r\nRajaH = 20\r\n\r\n[ Laskenta ] ; omat\r\n"
       "  JuoksevaPoikkeama = 3\r\n",
       3, ""},
      {"beyond its range", "\xEF\xBB\xBF[Laskenta]\r\nJuoksevaPoikkeama = 99\r\n", 0,
       "orvanti: [Laskenta] JuoksevaPoikkeama=99 is outside -19..17; 0 is used\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work_);
    fs::create_directories(work_);
    PlacePages("both", "Orvanti");
    WriteBytes(work_ + "/Orvanti", "");
    WriteBytes(SettingsFile(), c.settings);
    const RunResult r = Run({"Orvanti", "-"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.errors, c.errors);
    ExpectExport(ReadBytes(work_ + "/Orvanti4.tsv"), "both", c.offset);
    EXPECT_EQ(ReadBytes(SettingsFile()), c.settings);
  }
}

TEST_F(BatchTest, FetchThatCannotStartIsReportedOnStandardError) {
  // Without sh on the search path the quarter-hour command cannot start; the run goes on with
  // the pages it has.
  PlacePages("both", "Orvanti");
  const RunResult r = Run({"Orvanti", "-"}, "both", STANDIN_DIR);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.errors.find("Virhe ohjelmankäynnistyksessä"), std::string::npos) << r.errors;
  EXPECT_TRUE(CurlCalls().empty());
  ExpectExport(ReadBytes(work_ + "/Orvanti4.tsv"), "both", 0);
}

// Sub-pages that were not refreshed (of the day before) give no prices: the run says which were left
// out and why, and exports only the prices of the newest page date.
TEST_F(BatchTest, SubPagesOfAnOlderDateAreLeftOutAndNamed) {
  struct Case {
    const char* name;
    std::vector<int> older;  // sub-pages kept from the day before's fetch
    const char* firstLine;   // the export's first line starts with it
    std::size_t lines;
  };
  const Case cases[] = {
      {"1 and 2 of the day before", {1, 2}, "01.00.00\t", 96},
      {"3 and 4 of the day before", {3, 4}, "00.00.00\t", 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacePages("both", "Orvanti");
    // The marker: the pages are taken as they are, nothing is fetched.
    WriteBytes(work_ + "/Orvanti", "");
    for (int n : c.older) {
      const std::string page = "Orvanti" + std::to_string(n) + ".html";
      WriteBytes(work_ + "/" + page, ReadBytes(kFixtures + "/today-only/" + page));
    }
    const RunResult r = Run({"Orvanti", "-"}, "both");
    EXPECT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> errors = Lines(r.errors);
    ASSERT_EQ(errors.size(), c.older.size()) << r.errors;
    for (std::size_t i = 0; i < errors.size(); ++i) {
      EXPECT_EQ(errors[i],
                "orvanti: Orvanti" + std::to_string(c.older[i]) +
                    ".html is of 15.12., older than the other pages (16.12.); its prices are left out");
    }
    const std::vector<std::string> lines = Lines(ReadBytes(work_ + "/Orvanti4.tsv"));
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines[0].rfind(c.firstLine, 0), 0u) << lines[0];
    // Every line of one day: none of the day before passes for today.
    for (const std::string& line : lines) EXPECT_EQ(line.substr(0, 3), lines[0].substr(0, 3)) << line;
  }
}

// A sub-page whose download broke off in its block, and price lines that cannot be read: each is
// named, and the prices that can be read are exported, never a price in another slot.
TEST_F(BatchTest, CutPagesAndUnreadableLinesAreNamed) {
  const std::string kCut = "its price block (a download cut off?); its later prices are missing";
  auto unreadable = [](const std::string& line) {
    return "orvanti: Orvanti2.html: cannot read the price line \"" + line + "\"; its prices are left out";
  };
  struct Case {
    const char* name;
    int page;            // the sub-page of "both" that is spoilt
    std::string from;    // the text that is spoilt
    std::string spoilt;  // what stands there instead
    bool cut;            // the file ends after it
    std::vector<std::string> errors;
    std::size_t lines;  // in the export
  };
  const Case cases[] = {
      // Sub-page 3 keeps hours 0 to 3 of tomorrow: 16 quarters of its 48.
      {"cut in the middle of a line",
       3,
       "04   3,39",
       "04   3,39 05   3,8",
       true,
       {"orvanti: Orvanti3.html ends in the middle of " + kCut},
       192 - 32},
      {"cut after a line",
       1,
       "08   9,98",
       "",
       true,
       {"orvanti: Orvanti1.html ends in the middle of " + kCut},
       192 - 16},
      // The block of hours 16 to 19 cannot be placed: its hour line and the three lines under it.
      {"a price line that cannot be read",
       2,
       "16   9,11",
       "16 9,11x",
       false,
       {unreadable("16 9,11x 17  11,64 18  13,19 19  11,82"),
        unreadable("9,27     11,80     13,35     11,98"), unreadable("9,43     11,96     13,51     12,14"),
        unreadable("9,55     12,08     13,63     12,26")},
       192 - 16},
  };
  const Scenario sc = LoadScenario("both");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacePages("both", "Orvanti");
    WriteBytes(work_ + "/Orvanti", "");
    const std::string name = work_ + "/Orvanti" + std::to_string(c.page) + ".html";
    std::string bytes = ReadBytes(name);
    const std::size_t at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos);
    WriteBytes(name, c.cut ? bytes.substr(0, at) + c.spoilt : bytes.replace(at, c.from.size(), c.spoilt));
    const RunResult r = Run({"Orvanti", "-"}, "both");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(Lines(r.errors), c.errors);
    const std::vector<std::string> lines = Lines(ReadBytes(work_ + "/Orvanti4.tsv"));
    EXPECT_EQ(lines.size(), c.lines);
    // Every exported price is the page's own price of that slot.
    for (const std::string& line : lines) {
      const int day = std::stoi(line.substr(0, 2));
      const int hour = std::stoi(line.substr(3, 2));
      const int quarter = std::stoi(line.substr(6, 2)) / 25;
      const double price = std::stod(line.substr(9, line.find('\t', 9) - 9));
      EXPECT_NEAR(price, sc.cents.at({day, hour * 4 + quarter}) / 100.0, 1e-9) << line;
    }
  }
}

// Two fetches in one folder at the same moment (two "+" runs, or one beside a window's) take their
// turns: every page is one download whole, never pieces of two, and no temporary page is left.
TEST_F(BatchTest, TwoFetchesAtOnceNeverMixTheirPages) {
  const std::vector<std::string> sources = {"both", "negative"};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    RunResult results[2];
    std::thread runs[2];
    for (int i = 0; i < 2; ++i) {
      runs[i] = std::thread([&, i] { results[i] = Run({"Orvanti", "+"}, sources[i], nullptr, true); });
    }
    for (std::thread& t : runs) t.join();
    for (const RunResult& r : results) EXPECT_EQ(r.status, 0) << r.errors;
    for (int n = 1; n <= 4; ++n) {
      const std::string page = "Orvanti" + std::to_string(n) + ".html";
      const std::string bytes = ReadBytes(work_ + "/" + page);
      EXPECT_TRUE(bytes == ReadBytes(kFixtures + "/both/" + page) ||
                  bytes == ReadBytes(kFixtures + "/negative/" + page))
          << page << " is no whole download (" << bytes.size() << " bytes)";
    }
    for (const auto& entry : fs::directory_iterator(work_)) {
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
  }
}

// A second fetch into the folder while the first is under way waits for it, whichever process runs
// each. Not left to chance: the first run's first download stops half-way at a gate, which opens
// only once the second run is seen waiting for the lock the first holds. Both runs then end as
// usual without a word, and every page is the second run's download, whole.
TEST_F(BatchTest, ASecondFetchIntoTheFolderWaitsUntilTheFirstHasEnded) {
  const std::string gate = Path("gate");
  const Running first = Start({"Orvanti", "+"}, "both", nullptr, false, {{"FAKE_CURL_GATE", gate}});
  const bool atGate = WaitFor([&] { return fs::exists(gate + ".reached") || Ended(first.pid); }) &&
                      fs::exists(gate + ".reached");
  EXPECT_TRUE(atGate) << "the first run's download did not reach the gate";
  Running second;
  std::string seen = "neither waiting nor downloading";
  if (atGate) {
    second = Start({"Orvanti", "+"}, "negative");
    WaitFor([&] {
      if (CurlCalls().size() > 1) {
        seen = "downloading";
      } else if (Ended(second.pid)) {
        seen = "ended";
      } else if (WaitsForALockOf(second.pid, first.pid)) {
        seen = "waiting";
      }
      return seen != "neither waiting nor downloading";
    });
  }
  EXPECT_EQ(seen, "waiting") << "the second run, while the first run's download was half-way";
  WriteBytes(gate, "");
  const RunResult results[] = {Finish(first), Finish(second)};
  for (const RunResult& r : results) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.errors, "");
  }
  EXPECT_EQ(CurlCalls().size(), 8u);
  for (int n = 1; n <= 4; ++n) {
    const std::string page = "Orvanti" + std::to_string(n) + ".html";
    const std::string bytes = ReadBytes(work_ + "/" + page);
    EXPECT_TRUE(bytes == ReadBytes(kFixtures + "/negative/" + page))
        << page << " is not the second run's download whole (" << bytes.size() << " bytes, "
        << (bytes == ReadBytes(kFixtures + "/both/" + page) ? "the first run's" : "of no one download")
        << ")";
  }
  for (const auto& entry : fs::directory_iterator(work_)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

TEST(IsBatchCommandLine, SecondArgumentExactlyMinusOrPlus) {
  struct Case {
    std::vector<std::string> args;
    bool batch;
  };
  const Case cases[] = {
      {{"Orvanti", "-"}, true},
      {{"Orvanti", "+"}, true},
      {{"my prices", "+", "extra"}, true},
      {{"-", "-"}, true},
      {{}, false},
      {{"Orvanti"}, false},
      {{"-"}, false},
      {{"Orvanti", "--"}, false},
      {{"Orvanti", "+-"}, false},
      {{"Orvanti", "x"}, false},
      {{"Orvanti", ""}, false},
      {{"-", "Orvanti"}, false},
      {{"Orvanti", " -"}, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    EXPECT_EQ(IsBatchCommandLine(c.args), c.batch);
  }
}
