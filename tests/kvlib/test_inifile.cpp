/*
 * Checks a settings store, TIniFile, against real files by comparing the bytes on disk before and
 * after. Open loads the lines of a file, reads and writes work on those lines, and Release saves
 * them if something was written, so file contents are compared only after Release or a one-shot
 * WriteSetting. Large tables of cases fix how lines, blanks, comments, line ends and repeated
 * sections are treated. Smaller tests cover saves that fail, links, unreadable files and the
 * choice of the default file name. The fixture points the global IniFileName into a folder of the
 * test's own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KvFileNames.h"
#include "KvIniFile.h"
#include "Printable.h"
#include "TestFiles.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace std::string_literals;

namespace {

// Both ways to the settings file lead to the same place here: name_ given outright, and the empty
// name, which stands for IniFileName. SetUp makes only the name, not the file, because the
// first-start test and the cases without a file depend on starting with nothing there.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedIniFileName_ = IniFileName;
    name_ = folder_.Path("orvanti.ini");
    IniFileName = name_;
  }
  // IniFileName is a global that outlives the fixture, so leaving it would point later code at
  // this test's folder. Google Test calls TearDown after a failed assertion in the test body too.
  void TearDown() override { IniFileName = savedIniFileName_; }

  TempFolder folder_;
  std::string name_;
  std::string savedIniFileName_;
};

// One write into a settings file, and the file's bytes after the release.
struct WriteCase {
  const char* what;
  // std::nullopt and an empty string are different cases: the first leaves no file at the path,
  // the second puts a file of zero bytes there.
  std::optional<std::string> before;  // no file when empty
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

// A write changes one line and leaves all other bytes alone. If the key exists, its last line in
// the last section that holds it is replaced; if not, a line is added to the last occurrence of
// the section, before its trailing empty lines. So k=v added to section A of "[A] x=1, two empty
// lines, [B]" lands right after x=1, and the empty lines still separate B.
TEST_F(IniFileTest, WritesEditTheLinesInPlace) {
  // In the last two cases an added line would meet a line end of the other kind. In
  // "[A]\rx=1\n\n[B]\r", k=v ended by a lone CR would join the LF of the empty line after it into
  // one CRLF, and that empty line would be gone; hence the full \r\n in the expected bytes. The
  // NUL case needs the s suffix, since a plain literal turned into a std::string stops at the
  // first NUL.
  const WriteCase cases[] = {
      {"no file: header and key, no empty line first", std::nullopt, "Orvanti", "RajaH", "5",
       "[Orvanti]\r\nRajaH=5\r\n"},
      {"empty file", "", "Orvanti", "RajaH", "5", "[Orvanti]\r\nRajaH=5\r\n"},
      {"key in other letter case is replaced by the caller's spelling", "[Orvanti]\r\nrajah=3\r\n", "orvanti",
       "RajaH", "5", "[Orvanti]\r\nRajaH=5\r\n"},
      {"Nordic letters compare without case", "[H\xC4]\r\nk\xF6=1\r\n", "H\xE4", "K\xD6", "2",
       "[H\xC4]\r\nK\xD6=2\r\n"},
      {"new key before the empty lines that separate the next section",
       "[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n\r\n\r\n[B]\r\ny=2\r\n"},
      {"next section right after the header", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
      {"empty lines right after the header", "[A]\r\n\r\n[B]\r\n", "A", "k", "v",
       "[A]\r\nk=v\r\n\r\n[B]\r\n"},
      {"last section: appended at the end", "[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
      {"last section: trailing empty lines stay at the end", "[A]\r\nx=1\r\n\r\n\r\n", "A", "k", "v",
       "[A]\r\nx=1\r\nk=v\r\n\r\n\r\n"},
      {"header as the last line", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"new section after a non-empty last line gets an empty line", "[A]\r\nx=1\r\n", "B", "k", "v",
       "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"new section after an empty last line gets no further one", "[A]\r\nx=1\r\n\r\n", "B", "k", "v",
       "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"a header with a comment after it is found by writes", "[A] ; main\r\nk=1\r\n", "A", "k", "2",
       "[A] ; main\r\nk=2\r\n"},
      {"a header with leading spaces is found", " [A]\r\nk=1\r\n", "A", "k", "v", " [A]\r\nk=v\r\n"},
      {"a space before = is no part of the key, and stays", "[A]\r\nRajaH =5\r\n", "A", "RajaH", "6",
       "[A]\r\nRajaH =6\r\n"},
      {"a commented key is not the key", "[A]\r\n;k=1\r\n", "A", "k", "2", "[A]\r\n;k=1\r\nk=2\r\n"},
      {"writes skip comment lines as reads do", "[A]\r\n;k=1\r\n", "A", ";k", "2", "[A]\r\n;k=1\r\n;k=2\r\n"},
      {"the key's last line in a section written twice is the one written",
       "[A]\r\nk=1\r\nk=2\r\n[A]\r\nk=3\r\n", "A", "k", "9", "[A]\r\nk=1\r\nk=2\r\n[A]\r\nk=9\r\n"},
      {"a new key goes into the last occurrence of its section", "[A]\r\nx=1\r\n\r\n[B]\r\n[A]\r\ny=2\r\n",
       "A", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\n[A]\r\ny=2\r\nk=v\r\n"},
      {"the key of another section is not the key", "[B]\r\nk=1\r\n", "A", "k", "v",
       "[B]\r\nk=1\r\n\r\n[A]\r\nk=v\r\n"},
      {"unknown lines, comments and blank lines survive",
       ";top\r\n\r\n[A]\r\ngarbage\r\n=x\r\nk=1\r\n\r\n[Z]\r\nq\r\n", "A", "k", "2",
       ";top\r\n\r\n[A]\r\ngarbage\r\n=x\r\nk=2\r\n\r\n[Z]\r\nq\r\n"},
      {"a value holding = and spaces is written as it is", "", "Hinnat", "Hakukomento", " curl -o a=b ",
       "[Hinnat]\r\nHakukomento= curl -o a=b \r\n"},
      {"Ctrl+Z is a byte like any other", "[A]\r\nk=1\r\n\x1Ajunk", "A", "k", "2", "[A]\r\nk=2\r\n\x1Ajunk"},
      {"a file of lone line feeds keeps them", "[A]\nk=1\nj=3\n", "A", "k", "2", "[A]\nk=2\nj=3\n"},
      {"a last line without its line end stays so", "[A]\r\nk=v", "A", "k", "v", "[A]\r\nk=v"},
      {"a line added after a last line without a line end gives it one", "[A]\nk=v", "A", "j", "w",
       "[A]\nk=v\nj=w\n"},
      {"NUL bytes are kept", "[A]\r\nk\0=1\r\n"s, "A", "k\0"s, "2", "[A]\r\nk\0=2\r\n"s},
      // Lines of lone carriage returns beside lines of lone line feeds: a line written between them
      // never makes a CR and an LF meet as one line end, which would swallow a line.
      {"a key of lone-CR lines before an empty line of an LF", "[A]\rx=1\n\n[B]\r", "A", "k", "v",
       "[A]\rx=1\nk=v\r\n\n[B]\r"},
      {"an empty line of an LF after a line of a lone CR", "[A]\nx=1\r", "B", "k", "v",
       "[A]\nx=1\r\r\n[B]\nk=v\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one path, so the file of the previous case has to go, or a case that starts
    // without a file would find it. Removing a file that is not there is no error.
    std::filesystem::remove(name_);
    if (c.before) WriteBytes(name_, *c.before);
    TIniFile ini;
    ini.Open(name_);
    EXPECT_FALSE(ini.Modified());
    ini.WriteString(c.section, c.key, c.value);
    // The flag tells that a write was made, not that the text differs: the case that writes v over
    // k=v must set it as well.
    EXPECT_TRUE(ini.Modified());
    ini.Release();
    EXPECT_FALSE(ini.Modified());
    // Release also drops the loaded lines, so a store must be opened again before its next use.
    EXPECT_TRUE(ini.Lines().empty());
    // Printable makes CR, LF and NUL visible in a failure message, and it escapes the backslash
    // too, so different bytes cannot look alike. It keeps only the first 200 bytes and the total
    // size, so the files in the table have to stay shorter than that for a full comparison.
    EXPECT_EQ(Printable(ReadBytes(name_)), Printable(c.after));
  }
}

// One read from a settings file.
struct ReadCase {
  const char* what;
  std::string file;
  std::string section;
  std::string key;
  // Kept apart from the value because an empty value is still found: "k=" gives true and "", while
  // a missing key gives false and the default.
  bool found;
  std::string value;  // the default "def" when not found
};

// The search covers all occurrences of the section and takes the last line of the key. With [A]
// k=1, [A] k=3 and an empty [a] the answer is 3: the last occurrence holds no k, so the one before
// it counts. Lines such as "[x", "[]" and "[ ] c" name no section, so the section before them goes
// on and k=1 after them is still found in A.
TEST_F(IniFileTest, ReadsFindTheLastLineOfTheKeyInAnyOccurrenceOfItsSection) {
  const ReadCase cases[] = {
      {"key in any letter case", "[Orvanti]\r\nrajah=3\r\n", "ORVANTI", "RajaH", true, "3"},
      {"Nordic letters compare without case", "[h\xE4]\r\nK\xF6=1\r\n", "H\xC4", "k\xD6", true, "1"},
      {"blanks around = do not count", "[A]\r\nRajaH =5\r\n", "A", "RajaH", true, "5"},
      {"nor around the key asked for", "[A]\r\nRajaH\t= 5\r\n", "A", " RajaH ", true, "5"},
      {"the whole value without the blanks around it",
       "[Hinnat]\r\nHakukomento= curl -o x http://a?b=c \t\r\n", "Hinnat", "Hakukomento", true,
       "curl -o x http://a?b=c"},
      {"an empty value is found", "[A]\r\nk=\r\n", "A", "k", true, ""},
      {"a commented key", "[A]\r\n;k=1\r\n", "A", "k", false, "def"},
      {"reads skip comments even for a key written with ;", "[A]\r\n;k=1\r\n", "A", ";k", false, "def"},
      {"an indented comment", "[A]\r\n  ;k=1\r\n", "A", "k", false, "def"},
      {"a header with leading spaces", " [A]\r\nk=1\r\n", "A", "k", true, "1"},
      {"a header followed by a comment", "[A] ; c\r\nk=1\r\n", "A", "k", true, "1"},
      {"a header with blanks inside its brackets", "[ A\t]\r\nk=1\r\n", "A", "k", true, "1"},
      {"a key written twice: the later wins", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", true, "2"},
      {"a section written twice is one section", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n[A]\r\nj=3\r\n", "A", "j", true,
       "3"},
      {"and its later key wins", "[A]\r\nk=1\r\n[A]\r\nk=3\r\n[a]\r\n", "A", "k", true, "3"},
      {"the next section ends the search", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", false, "def"},
      {"a line that is no header does not end it", "[A]\r\n[x\r\n[]\r\n[ ] c\r\nk=1", "A", "k", true, "1"},
      {"an = without a key before it", "[A]\r\n  =1\r\nk=2", "A", "k", true, "2"},
      {"blank lines and comments are skipped", "\r\n[A]\r\n\r\n;c\r\n=1\r\nk=2", "A", "k", true, "2"},
      {"the value keeps every =", "[A]\r\nk=1=2\r\n", "A", "k", true, "1=2"},
      {"the key of another section", "[B]\r\nk=1\r\n", "A", "k", false, "def"},
      {"line feeds only, as Linux editors write", "[A]\nk=1\n", "A", "k", true, "1"},
      {"mixed line ends", "[A]\r\nj=0\nk=1\r\n", "A", "k", true, "1"},
      {"carriage returns only", "[A]\rk=1\r", "A", "k", true, "1"},
      {"a byte-order mark", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", true, "1"},
      {"a Ctrl+Z in a comment", "[A]\r\n; \x1A\r\nk=1\r\n", "A", "k", true, "1"},
      {"no section at all", "k=1\r\n", "A", "k", false, "def"},
      {"empty file", "", "A", "k", false, "def"},
      {"NUL inside a key", "[A]\r\nk\0=1\r\n"s, "A", "k\0"s, true, "1"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(name_, c.file);
    TIniFile ini;
    ini.Open(name_);
    // Neither an expected value nor the default, so a read that left its output untouched would
    // fail, whether the key is there or not.
    std::string value = "old";
    EXPECT_EQ(ini.ReadString(c.section, c.key, "def", value), c.found);
    EXPECT_EQ(value, c.value);
    ini.Release();
    // Reads never rewrite the file.
    EXPECT_EQ(ReadBytes(name_), c.file);
  }
}

// Settings files as people edit them by hand or save them from Notepad: the key is read as meant,
// then written with a new value (or added), and the whole file keeps every byte the write does not
// own.
TEST_F(IniFileTest, HandEditedFilesAreReadAndWrittenBackWhole) {
  // The mark has to stay the first three bytes of the file, yet must not count as part of the
  // header after it, or the first section would not be found and a write would add a second one.
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* read;  // nullptr: not found
    const char* value;
    std::string after;
  };
  // Only the value and the spelling of the key are the write's own. "Vero\t=\t2.8  " written with
  // 2.79 becomes "Vero\t=\t2.79  ", with the tabs and trailing blanks kept, and "    siirto=3.1"
  // written as Siirto with 3 keeps its indent. In a section written twice an existing key is
  // changed where it stands, even in the first occurrence, while a new key goes into the last one.
  // Added lines take the line end the file uses.
  const Case cases[] = {
      {"a byte-order mark before the first section", bom + "[Laskenta]\r\nJuoksevaPoikkeama=3\r\n",
       "Laskenta", "JuoksevaPoikkeama", "3", "4", bom + "[Laskenta]\r\nJuoksevaPoikkeama=4\r\n"},
      {"a byte-order mark and a key added to the first section",
       bom + "[Laskenta]\r\nStaticDate=0\r\n\r\n[Hinnat]\r\nVartti=1\r\n", "Laskenta", "JuoksevaPoikkeama",
       nullptr, "0",
       bom + "[Laskenta]\r\nStaticDate=0\r\nJuoksevaPoikkeama=0\r\n\r\n[Hinnat]\r\nVartti=1\r\n"},
      {"spaces around =", "[Kokonaishinta]\r\nMarginaali = 0.5\r\nVero = 2.8\r\n", "Kokonaishinta",
       "Marginaali", "0.5", "0.75", "[Kokonaishinta]\r\nMarginaali = 0.75\r\nVero = 2.8\r\n"},
      {"tabs and trailing blanks", "[Kokonaishinta]\r\nVero\t=\t2.8  \r\n", "Kokonaishinta", "Vero", "2.8",
       "2.79", "[Kokonaishinta]\r\nVero\t=\t2.79  \r\n"},
      {"an empty value after a blank", "[Kokonaishinta]\r\nYoAlkaa = \r\n", "Kokonaishinta", "YoAlkaa", "",
       "22", "[Kokonaishinta]\r\nYoAlkaa = 22\r\n"},
      {"an indented key in another letter case", "[Kokonaishinta]\r\n    siirto=3.1\r\n", "Kokonaishinta",
       "Siirto", "3.1", "3", "[Kokonaishinta]\r\n    Siirto=3\r\n"},
      {"blanks inside the brackets", "[ Kokonaishinta ]\r\nSiirto=3.1\r\n", "Kokonaishinta", "Siirto", "3.1",
       "3", "[ Kokonaishinta ]\r\nSiirto=3\r\n"},
      {"a comment after the header", "[Kokonaishinta] ; omat hinnat\r\nMarginaali=0.5\r\n", "Kokonaishinta",
       "Vero", nullptr, "2.8", "[Kokonaishinta] ; omat hinnat\r\nMarginaali=0.5\r\nVero=2.8\r\n"},
      {"a Ctrl+Z in a comment line",
       "[Orvanti]\r\n; vanha\x1A merkki\r\nRajaH=20\r\n\r\n[Kokonaishinta]\r\nMarginaali=0.5\r\n",
       "Kokonaishinta", "Marginaali", "0.5", "0.6",
       "[Orvanti]\r\n; vanha\x1A merkki\r\nRajaH=20\r\n\r\n[Kokonaishinta]\r\nMarginaali=0.6\r\n"},
      {"a section written twice: its later key",
       "[Kokonaishinta]\r\nVero=2.8\r\n\r\n[Orvanti]\r\nRajaH=20\r\n\r\n[Kokonaishinta]\r\nVero=2.79\r\n",
       "Kokonaishinta", "Vero", "2.79", "3",
       "[Kokonaishinta]\r\nVero=2.8\r\n\r\n[Orvanti]\r\nRajaH=20\r\n\r\n[Kokonaishinta]\r\nVero=3\r\n"},
      {"a section written twice: a key of its first occurrence",
       "[Kokonaishinta]\r\nMarginaali=0.5\r\n\r\n[Orvanti]\r\nRajaH=20\r\n\r\n[Kokonaishinta]\r\nVero=2."
       "8\r\n",
       "Kokonaishinta", "Marginaali", "0.5", "0.6",
       "[Kokonaishinta]\r\nMarginaali=0.6\r\n\r\n[Orvanti]\r\nRajaH=20\r\n\r\n[Kokonaishinta]\r\nVero=2."
       "8\r\n"},
      {"a section written twice: a new key",
       "[Kokonaishinta]\r\nMarginaali=0.5\r\n\r\n[Kokonaishinta]\r\nVero=2.8\r\n\r\n", "Kokonaishinta",
       "Siirto", nullptr, "3",
       "[Kokonaishinta]\r\nMarginaali=0.5\r\n\r\n[Kokonaishinta]\r\nVero=2.8\r\nSiirto=3\r\n\r\n"},
      {"line feeds only: a new section", "[Orvanti]\nRajaH = 20\n", "Laskenta", "JuoksevaPoikkeama", nullptr,
       "0", "[Orvanti]\nRajaH = 20\n\n[Laskenta]\nJuoksevaPoikkeama=0\n"},
      {"carriage returns only", "[Orvanti]\rRajaH=20\r", "Orvanti", "RajaM", nullptr, "12",
       "[Orvanti]\rRajaH=20\rRajaM=12\r"},
      {"Notepad: all of it at once",
       bom + "; Orvanti\r\n[Orvanti]\r\n  RajaH = 20\r\n\r\n[ Laskenta ] ; omat\r\nJuoksevaPoikkeama = 3\r\n",
       "Laskenta", "JuoksevaPoikkeama", "3", "-2",
       bom +
           "; Orvanti\r\n[Orvanti]\r\n  RajaH = 20\r\n\r\n[ Laskenta ] ; omat\r\nJuoksevaPoikkeama = -2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(name_, c.before);
    TIniFile ini;
    ini.Open(name_);
    std::string value;
    // When the key is missing the default must still be delivered, so the result and the value are
    // checked separately.
    EXPECT_EQ(ini.ReadString(c.section, c.key, "def", value), c.read != nullptr);
    EXPECT_EQ(value, c.read != nullptr ? c.read : "def");
    ini.WriteString(c.section, c.key, c.value);
    // What a write leaves is read back at once, and again after the save.
    EXPECT_TRUE(ini.ReadString(c.section, c.key, "def", value));
    EXPECT_EQ(value, c.value);
    ini.Release();
    EXPECT_EQ(Printable(ReadBytes(name_)), Printable(c.after));
    // The store holds no lines after Release, so this value can only come from the saved file.
    EXPECT_TRUE(ini.ReadSetting(c.section, c.key, "def", value, name_));
    EXPECT_EQ(value, c.value);
  }
}

// A number is read from the start of the text after blanks, up to the first character that does
// not fit: " 12abc" gives 12 and "True" gives 0. Eleven nines give 999999999, which still fits an
// int. A boolean is true when that number is not 0, so 7 and -1 are true, and the word True is
// false.
TEST_F(IniFileTest, IntegersAndBooleans) {
  struct Case {
    std::string text;
    int integer;
    bool boolean;
  };
  const Case cases[] = {
      {"1", 1, true},     {"7", 7, true},       {"-1", -1, true}, {"0", 0, false},
      {"True", 0, false}, {" 12abc", 12, true}, {"", 0, false},   {"99999999999", 999999999, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteBytes(name_, "[A]\r\nk=" + c.text + "\r\n");
    TIniFile ini;
    ini.Open(name_);
    // Both outputs start with wrong values, and the defaults passed below are wrong too: 42 is no
    // expected number, and the boolean default is the opposite of the answer. Only a value really
    // taken from the file passes.
    int integer = -99;
    bool boolean = !c.boolean;
    // A present key reads as its number, never as the default.
    EXPECT_TRUE(ini.ReadInteger("A", "k", 42, integer));
    EXPECT_EQ(integer, c.integer);
    EXPECT_TRUE(ini.ReadBoolean("A", "k", !c.boolean, boolean));
    EXPECT_EQ(boolean, c.boolean);
    ini.Release();
  }

  // This part goes on with the file of the last case, so section A and its key k are already
  // there. That is why the final bytes show k replaced in its place and the two new keys added
  // after it.
  TIniFile ini;
  ini.Open(name_);
  int integer = 0;
  bool boolean = false;
  EXPECT_FALSE(ini.ReadInteger("A", "missing", -42, integer));
  EXPECT_EQ(integer, -42);
  // Asked with both defaults, so that a fixed answer for a missing key could not pass.
  EXPECT_FALSE(ini.ReadBoolean("A", "missing", true, boolean));
  EXPECT_TRUE(boolean);
  EXPECT_FALSE(ini.ReadBoolean("A", "missing", false, boolean));
  EXPECT_FALSE(boolean);
  ini.WriteInteger("A", "k", -5);
  ini.WriteBoolean("A", "yes", true);
  ini.WriteBoolean("A", "no", false);
  ini.Release();
  EXPECT_EQ(ReadBytes(name_), "[A]\r\nk=-5\r\nyes=1\r\nno=0\r\n");
}

// Plays a program's first start on the global store: each setting is read with its default and
// written back, which fills the file with all settings. The second round then finds every key.
TEST_F(IniFileTest, FirstStartCompletesTheFile) {
  struct Key {
    const char* section;
    const char* key;
    int value;
  };
  // The order here is the order in the file. RajaH joins the section that Vaakapalkkeja opened,
  // and each later section gets an empty line before its header.
  const Key keys[] = {{"Orvanti", "Vaakapalkkeja", 8},
                      {"Orvanti", "RajaH", 15},
                      {"Hinnat", "Hakuaika", 14},
                      {"Laskenta", "JuoksevaPoikkeama", 0}};
  IniFile.Open("");
  EXPECT_EQ(IniFile.FileName(), name_);
  for (const Key& k : keys) {
    int value = 0;
    EXPECT_FALSE(IniFile.ReadInteger(k.section, k.key, k.value, value)) << k.key;
    // Writes what the read delivered and not k.value, so the file compared below also proves that
    // the default arrived.
    IniFile.WriteInteger(k.section, k.key, value);
  }
  IniFile.Release();
  EXPECT_EQ(ReadBytes(name_),
            "[Orvanti]\r\nVaakapalkkeja=8\r\nRajaH=15\r\n\r\n[Hinnat]\r\nHakuaika=14\r\n\r\n"
            "[Laskenta]\r\nJuoksevaPoikkeama=0\r\n");

  IniFile.Open("");
  for (const Key& k : keys) {
    int value = -1;
    // The default -1 is none of the stored numbers, so a missing key could not pass for a stored
    // one, not even for the stored 0.
    EXPECT_TRUE(IniFile.ReadInteger(k.section, k.key, -1, value)) << k.key;
    EXPECT_EQ(value, k.value) << k.key;
  }
  IniFile.Release();
}

TEST_F(IniFileTest, SavesOnlyAfterAWrite) {
  // Without a write nothing is created or rewritten, not even a file with LF line ends.
  TIniFile ini;
  ini.Open(name_);
  ini.Release();
  EXPECT_FALSE(std::filesystem::exists(name_));

  WriteBytes(name_, "[A]\nk=1\n");
  ini.Open(name_);
  std::string value;
  ini.ReadString("A", "k", "", value);
  ini.Release();
  EXPECT_EQ(ReadBytes(name_), "[A]\nk=1\n");

  // A change made by hand between two uses is picked up by the next Open.
  WriteBytes(name_, "[A]\r\nk=hand\r\n");
  ini.Open(name_);
  EXPECT_TRUE(ini.ReadString("A", "k", "", value));
  EXPECT_EQ(value, "hand");
  // Writing the same value still counts as a change and rewrites the file.
  ini.WriteString("A", "k", "hand");
  EXPECT_TRUE(ini.Modified());
  // The file changes behind the open store. Release writes the lines loaded at Open and does not
  // merge, so the later save wins. The text "hand" can be back on disk only through a rewrite,
  // which proves that writing an equal value saves.
  WriteBytes(name_, "[A]\r\nk=changed while open\r\n");
  ini.Release();
  EXPECT_EQ(ReadBytes(name_), "[A]\r\nk=hand\r\n");
}

TEST_F(IniFileTest, OneShotSettings) {
  TIniFile ini;
  // The one-shot calls need no Open or Release around them: the value is on disk when WriteSetting
  // returns, and no lines stay behind in the store.
  EXPECT_TRUE(ini.WriteSetting("Orvanti", "Paikka", "10,20,300,400", name_));
  EXPECT_EQ(ReadBytes(name_), "[Orvanti]\r\nPaikka=10,20,300,400\r\n");
  std::string value;
  EXPECT_TRUE(ini.ReadSetting("orvanti", "paikka", "def", value, name_));
  EXPECT_EQ(value, "10,20,300,400");
  EXPECT_FALSE(ini.ReadSetting("Orvanti", "Muu", "def", value, name_));
  EXPECT_EQ(value, "def");
  EXPECT_TRUE(ini.Lines().empty());
  // The empty name means the default settings file.
  EXPECT_TRUE(ini.ReadSetting("Orvanti", "Paikka", "def", value, ""));
  // Found because SetUp made IniFileName the same path as name_.
  EXPECT_EQ(value, "10,20,300,400");
}

TEST_F(IniFileTest, AMissingFolderIsMadeAtSave) {
  // Two folder levels are missing, config and orvanti inside it, so making just the last one would
  // not be enough.
  const std::string nested = folder_.Path("config/orvanti/orvanti.ini");
  TIniFile ini;
  ini.Open(nested);
  ini.WriteString("Orvanti", "RajaH", "15");
  ini.Release();
  EXPECT_EQ(ReadBytes(nested), "[Orvanti]\r\nRajaH=15\r\n");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"config"}));
}

TEST_F(IniFileTest, UnusableFilesAreEmptyStoresAndFailedSavesAreQuiet) {
  WriteBytes(folder_.Path("regular"), "[A]\r\nk=1\r\n");
  std::filesystem::create_directory(folder_.Path("folder"));
  // Three ways for a name to be unusable: it is a folder, its parent is a regular file, or a
  // folder would have to be made below a regular file.
  const std::string names[] = {folder_.Path("folder"), folder_.Path("regular/orvanti.ini"),
                               folder_.Path("regular/sub/orvanti.ini")};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TIniFile ini;
    ini.Open(name);
    EXPECT_TRUE(ini.Lines().empty());
    std::string value;
    EXPECT_FALSE(ini.ReadString("A", "k", "def", value));
    EXPECT_EQ(value, "def");
    ini.WriteString("A", "k", "2");
    ini.Release();
    // Release clears the flag even when the save failed, so a lost write is not tried again by a
    // later Release.
    EXPECT_FALSE(ini.Modified());
    // True is expected although nothing reaches the disk: the result does not tell whether the
    // value was saved.
    EXPECT_TRUE(ini.WriteSetting("A", "k", "3", name));
    // The writes are lost: the next open finds nothing.
    ini.Open(name);
    EXPECT_FALSE(ini.ReadString("A", "k", "def", value));
    ini.Release();
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Path("folder")));
  // What stood in the way must come through unchanged: the folder is not replaced and gets no
  // leftover files, and the regular file keeps its bytes.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path("folder")));
  EXPECT_EQ(ReadBytes(folder_.Path("regular")), "[A]\r\nk=1\r\n");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"folder", "regular"}));
}

// A settings file kept elsewhere through a link stays one file; a read-only one is read but
// never replaced, like a file in a read-only folder.
TEST_F(IniFileTest, LinkedAndReadOnlySettingsFiles) {
  namespace fs = std::filesystem;
  fs::create_directory(folder_.Path("dotfiles"));
  const std::string real = folder_.Path("dotfiles/orvanti.ini");
  WriteBytes(real, "[A]\nk=1\n");
  // Where there are no symbolic links, the same holds for the file itself.
  const bool linked = SymbolicLinksWork();
  // The settings name becomes a link to the file in dotfiles, so the save has to follow it. A new
  // file put in place of the link would leave the real one with the old value.
  if (linked) fs::create_symlink(real, name_);
  const std::string name = linked ? name_ : real;
  TIniFile ini;
  ini.Open(name);
  std::string value;
  EXPECT_TRUE(ini.ReadString("A", "k", "", value));
  EXPECT_EQ(value, "1");
  ini.WriteString("A", "k", "2");
  ini.Release();
  if (linked) {
    // symlink_status looks at the link itself; plain status would follow it and report the regular
    // file behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(name_)));
  }
  EXPECT_EQ(ReadBytes(real), "[A]\nk=2\n");

  // On POSIX, renaming a new file over an old one needs write permission on the folder, not on the
  // file, so a save done that way has to respect the file's own read-only state. The value must
  // stay 2.
  fs::permissions(real, fs::perms::owner_read);
  EXPECT_TRUE(ini.WriteSetting("A", "k", "3", name));
  EXPECT_TRUE(ini.ReadSetting("A", "k", "", value, name));
  EXPECT_EQ(value, "2");
  EXPECT_EQ(ReadBytes(real), "[A]\nk=2\n");
  const std::vector<std::string> names =
      linked ? std::vector<std::string>{"dotfiles", "orvanti.ini"} : std::vector<std::string>{"dotfiles"};
  // The exact list of names also shows that neither save left a temporary file beside the link.
  EXPECT_EQ(folder_.Names(), names);
  // Gives the permissions back, since a read-only file may refuse to be deleted on Windows.
  fs::permissions(real, fs::perms::owner_all);
}

#ifndef _WIN32
// A settings file that is there but cannot be opened: for want of a free file descriptor, and for
// want of permission.
TEST_F(IniFileTest, AFileWithoutAFreeFileDescriptorIsAnEmptyStore) {
  WriteBytes(name_, "[A]\r\nk=1\r\n");
  TIniFile ini;
  {
    // Lives only for the Open. Descriptors are to be had again at Release, so the unchanged bytes
    // at the end show that the store had nothing to save, not merely that it could not.
    const NoFileOpens noOpens;
    ini.Open(name_);
  }
  std::string value;
  EXPECT_FALSE(ini.ReadString("A", "k", "def", value));
  EXPECT_EQ(value, "def");
  EXPECT_TRUE(ini.Lines().empty());
  ini.Release();
  // Nothing was written over the file that could not be read.
  EXPECT_EQ(ReadBytes(name_), "[A]\r\nk=1\r\n");
}

TEST_F(IniFileTest, AFileWithoutPermissionIsAnEmptyStore) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file: run the tests as a user to see this";
  WriteBytes(name_, "[A]\r\nk=1\r\n");
  // An assertion that stops the test, because with the permissions still in place the checks below
  // would look at a readable file. The mode need not be restored: on POSIX, deleting a file
  // depends on its folder's permissions.
  ASSERT_EQ(chmod(name_.c_str(), 0), 0);
  TIniFile ini;
  ini.Open(name_);
  std::string value;
  EXPECT_FALSE(ini.ReadString("A", "k", "def", value));
  EXPECT_EQ(value, "def");
  EXPECT_TRUE(ini.Lines().empty());
  ini.Release();
}

// XDG_CONFIG_HOME comes first, but only as an absolute path; then .config under HOME; then the
// folder of the program. An empty variable counts as unset, and a slash at the end is not doubled:
// "/cfg/" and "/cfg" both give /cfg/orvanti/orvanti.ini.
TEST(DefaultIniFileName, FollowsTheConfigFolderRules) {
  // The file beside the program takes the program's own name, so this text must change if the test
  // program is renamed.
  const std::string besideProgram = ProgramDirectory() + "test_inifile.ini";
  struct Case {
    const char* xdgConfigHome;  // nullptr: unset
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/cfg", "/home/u", "/cfg/orvanti/orvanti.ini"},
      {"/cfg/", "/home/u", "/cfg/orvanti/orvanti.ini"},
      {nullptr, "/home/u", "/home/u/.config/orvanti/orvanti.ini"},
      {"", "/home/u/", "/home/u/.config/orvanti/orvanti.ini"},
      {"relative/cfg", "/home/u", "/home/u/.config/orvanti/orvanti.ini"},
      {nullptr, nullptr, besideProgram},
      {"", "", besideProgram},
      {"/cfg", nullptr, "/cfg/orvanti/orvanti.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_CONFIG_HOME=") + (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    EnvironmentGuard configGuard("XDG_CONFIG_HOME");
    EnvironmentGuard homeGuard("HOME");
    for (const auto& [name, value] :
         {std::pair{"XDG_CONFIG_HOME", c.xdgConfigHome}, std::pair{"HOME", c.home}}) {
      // Both variables are set or removed in each case, so the environment the tests are run in
      // does not decide the result. A null value means removal, which keeps the unset cases apart
      // from the empty ones.
      if (value != nullptr)
        SetEnvironment(name, value);
      else
        UnsetEnvironment(name);
    }
    EXPECT_EQ(DefaultIniFileName(), c.expected);
  }
}
#endif

}  // namespace
