// Lines that fit a width, measured by a stand-in: every character (not byte) one pixel wide, so
// the widths of the table can be counted by eye.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvantiTextFit.h"

namespace {

int Characters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

TEST(TextFit, LinesBreakAtBlanksAndAWordTooLongIsCutWithAnEllipsis) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits as it is", "Haku epäonnistui (paluukoodi 1).", 40, {"Haku epäonnistui (paluukoodi 1)."}},
      {"exactly the width", "abc def", 7, {"abc def"}},
      {"one pixel short: the last word goes down", "abc def", 6, {"abc", "def"}},
      {"as many words as fit on each line",
       "Can't recognize 'curl --fail --silent --show-error' as a command",
       20,
       {"Can't recognize", "'curl --fail", "--silent", "--show-error' as a", "command"}},
      {"runs of blanks count as one", "  a   b  ", 10, {"a b"}},
      {"a word longer than the width, cut",
       "Sivu: Orvanti1234567890.html puuttuu",
       12,
       {"Sivu:", "Orvanti1234…", "puuttuu"}},
      {"a cut counts characters, not bytes", "ääääää", 4, {"äää…"}},
      {"room for the ellipsis alone", "abcdef", 1, {"…"}},
      {"no room even for the ellipsis", "abcdef gh", 0, {}},
      {"nothing to write", "", 10, {}},
      {"blanks only", "   ", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = WrapText(c.text, c.width, Characters);
    EXPECT_EQ(lines, c.lines);
    for (const std::string& line : lines) EXPECT_LE(Characters(line), c.width) << line;
  }
}

// A cut word ends where a character ends, however the font measures the bytes of a character
// cut in two: measured here by bytes, "ä…" (5 bytes) fits 6 and so would half of the next "ä".
TEST(TextFit, ACutNeverEndsInsideACharacter) {
  const auto bytes = [](const std::string& text) { return static_cast<int>(text.size()); };
  struct Case {
    const char* text;
    int width;
    const char* line;
  };
  const Case cases[] = {
      {"ääääää", 6, "ä…"},
      {"ääääää", 7, "ää…"},
      {"€€€€", 7, "€…"},
      {"a€€€", 7, "a€…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    EXPECT_EQ(WrapText(c.text, c.width, bytes), std::vector<std::string>{c.line});
  }
}

TEST(TextFit, JoinedLinesAreSeparatedByLineFeeds) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({"Haku epäonnistui (paluukoodi 1).", "", "curl: (6)"}),
            "Haku epäonnistui (paluukoodi 1).\n\ncurl: (6)");
}

}  // namespace
