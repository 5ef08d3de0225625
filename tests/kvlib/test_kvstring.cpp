/*
 * Checks the byte-string helpers that change case, cut texts into words and fields, and trim them,
 * and then the line list TLista with its cursor. The texts are std::string with explicit lengths,
 * so a NUL is an ordinary character, and blanks are TAB and space only. Positions, fields and
 * words count from 1, and asking for one that is not there gives an empty string, not an error.
 * The TLista tests depend on call order, since most calls move the cursor.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "KvString.h"
#include "Printable.h"

using namespace std::string_literals;

namespace {

// The upper-case pairs listed letter by letter: ASCII, Latin-1, code page 437.
std::map<unsigned char, unsigned char> NordicPairs() {
  std::map<unsigned char, unsigned char> pairs;
  for (unsigned char c = 'a'; c <= 'z'; ++c) pairs[c] = static_cast<unsigned char>(c - 'a' + 'A');
  const unsigned char latin1[][2] = {{0xE5, 0xC5}, {0xE4, 0xC4}, {0xF6, 0xD6}, {0xFC, 0xDC},
                                     {0xE9, 0xC9}, {0xE6, 0xC6}, {0xE7, 0xC7}, {0xF1, 0xD1}};
  const unsigned char cp437[][2] = {{0x86, 0x8F}, {0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A},
                                    {0x82, 0x90}, {0x91, 0x92}, {0x87, 0x80}, {0xA4, 0xA5}};
  // The lower-case bytes of the two code pages do not overlap, so the second loop overwrites
  // nothing from the first and a single map can serve both.
  for (const auto& p : latin1) pairs[p[0]] = p[1];
  for (const auto& p : cp437) pairs[p[0]] = p[1];
  return pairs;
}

TEST(UpperCaseNordic, EveryByteFollowsTheNordicTable) {
  const auto pairs = NordicPairs();
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end. The casts matter too: where char is signed, bytes from 0x80 up would otherwise compare as
  // negative numbers.
  for (int b = 0; b < 256; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    SCOPED_TRACE(Printable(std::string(1, static_cast<char>(byte))));
    const auto pair = pairs.find(byte);
    const unsigned char expected = pair == pairs.end() ? byte : pair->second;
    const std::string upper = UpperCaseNordic(std::string(1, static_cast<char>(byte)));
    ASSERT_EQ(upper.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(upper[0]), expected);
  }
}

TEST(UpperCaseNordic, Texts) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"start", "START"},
      {"\xE4\xF6\xE5", "\xC4\xD6\xC5"},  // ä ö å
      {"RajaH = 5;[x]", "RAJAH = 5;[X]"},
      {"0123456789 ,.-+;=[]", "0123456789 ,.-+;=[]"},
      // ë ß ÿ keep their case; the currency sign and two Windows-1252 quotes are taken for
      // code-page-437 letters.
      {"\xEB\xDF\xFF", "\xEB\xDF\xFF"},
      {"\xA4\x84\x91", "\xA5\x8E\x92"},
      {"a\0b"s, "A\0B"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_EQ(UpperCaseNordic(c.text), c.expected);
  }
}

TEST(SplitFirstWord, TakesTheWordAndTrimsTheRest) {
  struct Case {
    std::string text;
    std::string word;
    std::string rest;
  };
  // The word ends at the first blank, so a leading blank gives an empty word and leaves "curl" as
  // the rest. The whole run of blanks after the word is dropped, but blanks further on stay.
  const Case cases[] = {
      {"curl -o x", "curl", "-o x"}, {" curl", "", "curl"}, {"curl", "curl", ""},
      {"a\t \tb c", "a", "b c"},     {"a ", "a", ""},       {"", "", ""},
      {"\xA0x y", "\xA0x", "y"},  // a non-breaking space is no blank
      {"a\0b c"s, "a\0b"s, "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    std::string text = c.text;
    // The old content shows that the output is overwritten even when the word found is empty.
    std::string word = "old";
    EXPECT_EQ(SplitFirstWord(text, word), c.word);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(text, c.rest);
  }
}

TEST(SplitAt, SplitsAtTheFirstSeparator) {
  struct Case {
    std::string text;
    std::string separator;
    std::string head;
    std::string rest;
  };
  // The whole separator is searched for, but only its first character is removed. An empty
  // separator counts as not found, so the whole text becomes the head and the rest is empty.
  const Case cases[] = {
      {"16.12.", ".", "16", "12."},
      {"16", ".", "16", ""},
      {".5", ".", "", "5"},
      {"", ".", "", ""},
      // The rest starts right after the separator's first character.
      {"ab::cd", "::", "ab", ":cd"},
      {"abc", "", "abc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text) + " at " + Printable(c.separator));
    std::string text = c.text;
    std::string head = "old";
    EXPECT_EQ(SplitAt(text, c.separator, head), c.head);
    EXPECT_EQ(head, c.head);
    EXPECT_EQ(text, c.rest);
  }
}

TEST(QuotedField, FieldsOfSeparatedTexts) {
  struct Case {
    std::string text;
    char separator;
    int n;
    std::string expected;
  };
  // An empty result can mean an empty field or a missing one: "a," gives "" for field 2 and for
  // field 3 alike. The caller cannot tell them apart, and even n = INT_MAX just runs out of text.
  const Case cases[] = {
      {"10,20,300,400", ',', 1, "10"},
      {"10,20,300,400", ',', 3, "300"},
      {"10,20,300,400", ',', 4, "400"},
      {"10,20,300,400", ',', 0, ""},
      {"10,20,300,400", ',', 5, ""},
      {"10,20,300,400", ',', -1, ""},
      {"10,20,300,400", ',', INT_MAX, ""},
      {"a,,b", ',', 2, ""},
      {"a,,b", ',', 3, "b"},
      {"a,", ',', 2, ""},
      {"a,", ',', 3, ""},
      {"", ',', 1, ""},
      // Quoting: a separator inside quotes is text; a doubled quote gives one quote.
      {"\"x,y\",z", ',', 1, "x,y"},
      {"\"x,y\",z", ',', 2, "z"},
      {"\"a\"\"b\"", ',', 1, "a\"b"},
      // The doubled quote of field 1 stays in field 1.
      {"\"a\"\"b\",c", ',', 1, "a\"b"},
      {"\"a\"\"b\",c", ',', 2, "c"},
      // Text between the closing quote and the separator belongs to the field.
      {"\"x\"y,z", ',', 1, "xy"},
      // A quote inside an unquoted field is an ordinary character.
      {"ab\"c,d", ',', 1, "ab\"c"},
      // A quoted part that is never closed runs to the end.
      {"\"abc,d", ',', 1, "abc,d"},
      {"\"abc,d", ',', 2, ""},
      // A space separator swallows its run of spaces, but a leading space ends an empty field 1.
      {"a   b", ' ', 1, "a"},
      {"a   b", ' ', 2, "b"},
      {" a b", ' ', 1, ""},
      {" a b", ' ', 2, "a"},
      {"a   ", ' ', 2, ""},
      {"a\0b,c"s, ',', 1, "a\0b"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text) + " sep '" + std::string(1, c.separator) + "' n=" + std::to_string(c.n));
    EXPECT_EQ(QuotedField(c.text, c.separator, c.n), c.expected);
  }
}

TEST(SubText, StartAndLengthRules) {
  struct Case {
    std::string text;
    int start;
    int length;
    std::string expected;
  };
  // A negative start counts from the end, and 0 acts like 1. Length 0 means up to the end, and a
  // negative length leaves that many characters off the end: start 2 with length -1 gives "bcde".
  // Start -8 with length 4 begins two places before the text, so two characters remain. With
  // INT_MIN and INT_MAX the zero-based start is 6 - 2147483648 = -2147483642 and the end is 5,
  // which gives "abcde"; the sums must not overflow.
  const Case cases[] = {
      {"abcdef", 3, 0, "cdef"},
      {"abcdef", -2, 0, "ef"},
      {"abcdef", 2, -1, "bcde"},
      {"abcdef", 9, 0, ""},
      {"abcdef", 0, 2, "ab"},
      {"abcdef", 1, 100, "abcdef"},
      {"abcdef", -1, 1, "f"},
      {"abcdef", 6, 1, "f"},
      {"abcdef", 7, 1, ""},
      {"abcdef", 2, -10, ""},
      // A start before the first character: only the part inside the text is kept.
      {"abcdef", -8, 4, "ab"},
      {"abcdef", -10, 3, ""},
      {"", 1, 0, ""},
      {"", -1, -1, ""},
      {"abcdef", INT_MIN, INT_MIN, ""},
      {"abcdef", INT_MAX, INT_MAX, ""},
      {"abcdef", 1, INT_MAX, "abcdef"},
      {"abcdef", INT_MIN, INT_MAX, "abcde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " start " + std::to_string(c.start) + " length " + std::to_string(c.length));
    EXPECT_EQ(SubText(c.text, c.start, c.length), c.expected);
  }
}

TEST(CharString, RepeatsOrGivesNothing) {
  EXPECT_EQ(CharString('0', 0), "");
  // A negative count gives an empty string; converted to size_t unchecked, it would ask for a huge
  // one.
  EXPECT_EQ(CharString('x', INT_MIN), "");
  EXPECT_EQ(CharString('x', 3), "xxx");
  EXPECT_EQ(CharString('\0', 2), "\0\0"s);
  EXPECT_EQ(Spaces(-3), "");
  EXPECT_EQ(Spaces(2), "  ");
}

TEST(WordN, WordsOfLines) {
  const std::string priceLine = "  12  13,45\t14";
  // A word of 1048576 characters, to show that a word's length is not bound to a fixed buffer.
  const std::string bigWord(1 << 20, 'x');
  struct Case {
    std::string text;
    int n;
    std::string expected;
  };
  // The literal with \xA0 is split in two because a hex escape takes in all the hex digits that
  // follow, and the "b" would become part of it.
  const Case cases[] = {
      {priceLine, 1, "12"},
      {priceLine, 2, "13,45"},
      {priceLine, 3, "14"},
      {priceLine, 0, ""},
      {priceLine, 4, ""},
      {priceLine, -1, ""},
      {priceLine, INT_MAX, ""},
      {"", 1, ""},
      {" \t  ", 1, ""},
      {"x  ", 1, "x"},
      {"x  ", 2, ""},
      // Only TAB and space separate: a non-breaking space, CR, LF and NUL do not.
      {"a\xA0"
       "b c",
       1,
       "a\xA0"
       "b"},
      {"a\rb c", 1, "a\rb"},
      {"a\nb", 1, "a\nb"},
      {"a\0b c"s, 1, "a\0b"s},
      {"a\0b c"s, 2, "c"},
      {bigWord + " y", 1, bigWord},
      {bigWord + " y", 2, "y"},
      {" " + bigWord, 1, bigWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text) + " n=" + std::to_string(c.n));
    EXPECT_EQ(WordN(c.text, c.n), c.expected);
  }
}

TEST(TrimLeftBlanks, OnlyLeadingBlanksGo) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"\t  5 ", "5 "}, {"", ""}, {" \t ", ""}, {"a b", "a b"}, {"\r a", "\r a"}, {" \0x"s, "\0x"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_EQ(TrimLeftBlanks(c.text), c.expected);
  }
}

// Copies the lines into a vector, so that a test can compare the whole list with ==.
std::vector<std::string> Contents(const TLista& list) {
  return {list.Lines().begin(), list.Lines().end()};
}

TEST(TLista, CursorMovesAndStopsAtTheEnds) {
  TLista list;
  EXPECT_FALSE(list.HasCurrent());
  EXPECT_FALSE(list.Next());
  EXPECT_FALSE(list.Prev());
  EXPECT_FALSE(list.IsFirst());

  list.Append("a");
  list.Append("b");
  list.Append("c");
  ASSERT_TRUE(list.HasCurrent());
  // Append leaves the cursor on the new line. A move past either end returns false and keeps the
  // cursor where it is.
  EXPECT_EQ(list.Current(), "c");
  EXPECT_FALSE(list.Next());
  EXPECT_EQ(list.Current(), "c");

  list.SetNone();
  // With no current line, Next goes to the first line, so SetNone followed by repeated Next calls
  // walks the whole list.
  EXPECT_TRUE(list.Next());
  EXPECT_EQ(list.Current(), "a");
  EXPECT_TRUE(list.IsFirst());
  EXPECT_FALSE(list.Prev());
  EXPECT_EQ(list.Current(), "a");
  EXPECT_TRUE(list.Next());
  EXPECT_FALSE(list.IsFirst());
  EXPECT_EQ(list.Current(), "b");
  EXPECT_TRUE(list.Prev());
  EXPECT_EQ(list.Current(), "a");

  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.HasCurrent());
  EXPECT_FALSE(list.Next());
}

TEST(TLista, InsertBeforeTheCursorOrAtTheEnd) {
  TLista list;
  list.InsertBefore("only");  // no cursor: goes to the end
  list.Append("b");
  list.InsertBefore("x");  // before b
  // The cursor moves to the inserted line. The same holds after an insert at the end: the
  // assignment through Current() below changes the last line, which also shows that it returns a
  // reference into the list.
  EXPECT_EQ(list.Current(), "x");
  list.SetNone();
  list.InsertBefore("end");
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"only", "x", "b", "end"}));
  list.Current() = "END";
  EXPECT_EQ(list.Lines().back(), "END");
}

TEST(TLista, ACopyHasItsOwnCursor) {
  TLista copy;
  {
    TLista original;
    original.Append("a");
    original.Append("b");
    // Moves from "b" back to "a", so a copy whose cursor went to the last line would be noticed.
    original.Prev();
    copy = original;
    // Copy construction is tested beside the assignment above: writing through the second list's
    // cursor must not reach the original's line.
    TLista second(original);
    second.Current() = "second";
    EXPECT_EQ(original.Current(), "a");
  }
  // The original is gone: the copy's cursor must still be valid and on its own line "a".
  ASSERT_TRUE(copy.HasCurrent());
  EXPECT_EQ(copy.Current(), "a");
  copy.Current() = "changed";
  copy.InsertBefore("new");
  EXPECT_EQ(Contents(copy), (std::vector<std::string>{"new", "changed", "b"}));
}

}  // namespace
