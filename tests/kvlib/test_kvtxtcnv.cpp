#include <gtest/gtest.h>

#include <string>

#include "KvTxtCnv.h"
#include "Printable.h"

using namespace std::string_literals;

namespace {

TEST(MerkistoAnsi, TheTwentyLatin1Codes) {
  EXPECT_EQ(MerkistoAnsi, "\xC4\xE4\xD6\xF6\xC5\xE5\xDC\xFC\xC9\xE9\xC6\xE6\xF8\xC7\xE7\xD1\xF1\xB0\xB2\xB3");
}

TEST(MuunnaMerkisto, ReplacesByPlace) {
  struct Case {
    std::string from;
    std::string to;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", "xyz", "aabbcc-d", "xxyyzz-d"},
      {"", "", "keep", "keep"},
      // A character twice in the source set: its first place counts.
      {"aba", "123", "ab", "12"},
      // A target set shorter than the source set leaves the unmatched places alone.
      {"abc", "x", "abc", "xbc"},
      {"\xE4\xF6", "{|", "\xE4\xF6 \xC4", "{| \xC4"},
      {"\0"s, "0", "a\0b"s, "a0b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    std::string text = c.text;
    MuunnaMerkisto(c.from, c.to, text);
    EXPECT_EQ(text, c.expected);
  }
}

struct HtmlCase {
  std::string line;
  std::string named;    // decoded with the named references on
  std::string unnamed;  // decoded with them off
};

TEST(MuunnaHtml, DecodesIntoLatin1) {
  const std::string bigLine(1 << 20, 'a');
  const HtmlCase cases[] = {
      {"K&auml;yr&auml;", "K\xE4yr\xE4", "K\xE4yr\xE4"},
      {"&Ouml;&ouml;", "\xD6\xF6", "\xD6\xF6"},
      {"&Auml;&Aring;&aring;&Uuml;&uuml;", "\xC4\xC5\xE5\xDC\xFC", "\xC4\xC5\xE5\xDC\xFC"},
      {"&lt;pre&gt;", "<pre>", "&lt;pre&gt;"},
      {"&Lt;", "<", "&Lt;"},
      {"a&nbsp;b", "a b", "a&nbsp;b"},
      {"&AMP;&amp;", "&&", "&AMP;&amp;"},
      {"it&rsquo;s", "it's", "it&rsquo;s"},
      {"&#228;", "\xE4", "\xE4"},
      {"&#356;", "d", "d"},
      {"&#x41;", "A", "A"},
      {"&#-1;", "\xFF", "\xFF"},
      {"&#;", "\0"s, "\0"s},
      {"&#9999;", "\x0F", "\x0F"},
      // Unknown, letter-case-wrong, too long, unterminated, doubled: as they stood.
      {"&eacute; &quot;", "&eacute; &quot;", "&eacute; &quot;"},
      {"&AUML;", "&AUML;", "&AUML;"},
      {"a && b", "a && b", "a && b"},
      {"x &auml", "x &auml", "x &auml"},
      {"&&auml;", "&\xE4", "&\xE4"},
      {"&#1234567890;", "&#1234567890;", "&#1234567890;"},
      {"&#12345;", "&#12345;", "&#12345;"},
      {"&lt", "&lt", "&lt"},
      {"&", "&", "&"},
      {";&;", ";&;", ";&;"},
      {"", "", ""},
      {"a\0&lt;b"s, "a\0<b"s, "a\0&lt;b"s},
      {bigLine, bigLine, bigLine},
      {"&" + bigLine + ";", "&" + bigLine + ";", "&" + bigLine + ";"},
  };
  for (const HtmlCase& c : cases) {
    SCOPED_TRACE(Printable(c.line));
    EXPECT_EQ(MuunnaHtml(MerkistoAnsi, c.line, true), c.named);
    EXPECT_EQ(MuunnaHtml(MerkistoAnsi, c.line, false), c.unnamed);
  }
}

// In another target set the letters and the numeric references land on that set's codes.
TEST(MuunnaHtml, OtherTargetSet) {
  const std::string ascii7 = "[{\\|]}^~@`[{o\\|Nn**3";
  EXPECT_EQ(MuunnaHtml(ascii7, "&Auml;&ouml;&#228;&#65;", true), "[|{A");
  // A target set too short for a letter leaves that reference as it stood.
  EXPECT_EQ(MuunnaHtml("X", "&Auml;&auml;", true), "X&auml;");
}

}  // namespace
