/*
 * Pins down the exact text that numbers turn into and the exact number that a loose text is read
 * as, edge cases included. Apart from the sweep over all byte values, the tests walk tables of
 * inputs and expected results, and a trace names the row so that a failure tells which one broke.
 * The three fixed-format tables share one row type and one checking function. The tests share
 * nothing but constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "KvStrNum.h"
#include "Printable.h"

using namespace std::string_literals;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(IsDigit, OnlyTheTenDigits) {
  // The counter is an int because a char could never reach 256 and the loop would not end. Where
  // char is signed, the values from 128 up arrive as negative characters and must still be
  // refused.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(IsDigit(static_cast<char>(b)), b >= '0' && b <= '9');
  }
}

TEST(LooksNumeric, StartsLikeANumber) {
  struct Case {
    std::string text;
    bool expected;
  };
  // One sign at most, then a digit at once: "+5" passes, "--5" and ".5" do not. A leading blank is
  // refused here, although TextToInt skips it.
  const Case cases[] = {
      {"5", true},   {"5x", true},   {"-5", true},  {"+5", true},  {"-", false},   {"", false},
      {"a5", false}, {"--5", false}, {" 5", false}, {".5", false}, {"-x5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LooksNumeric(c.text), c.expected);
  }
}

TEST(IntToText, AlignedAndPadded) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-7), "-7");
  // The magnitude of INT_MIN does not fit in an int, so negating the value before writing its
  // digits would overflow.
  EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
  EXPECT_EQ(IntToText(INT_MAX), "2147483647");

  struct Case {
    int v;
    int width;
    std::string aligned;
    std::string padded;
  };
  // A negative width swaps the side of the blanks or turns zeros into blanks: 5 at -3 gives "5  "
  // aligned and "  5" padded. Zeros go in front of the minus, so -5 at 4 is "00-5". A width too
  // small cuts nothing.
  const Case cases[] = {
      {7, 2, " 7", "07"},
      {0, 2, " 0", "00"},
      {5, -3, "5  ", "  5"},
      {-5, 4, "  -5", "00-5"},
      {1234, 2, "1234", "1234"},
      {7, 0, "7", "7"},
      {INT_MIN, 3, "-2147483648", "-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " width " + std::to_string(c.width));
    EXPECT_EQ(IntToTextAligned(c.v, c.width), c.aligned);
    EXPECT_EQ(IntToTextPadded(c.v, c.width), c.padded);
  }
}

struct FixedCase {
  // Least length of the part before the point, sign included; a negative width pads with zeros.
  int width;
  // A negative count is an upper limit: trailing zeros, and a point left bare, are dropped.
  int decimals;
  double x;
  std::string expected;
};

void CheckFixed(const FixedCase* begin, const FixedCase* end) {
  for (const FixedCase* c = begin; c != end; ++c) {
    // std::to_string writes a double with six decimals, so 0.123456789 shows as 0.123457 in the
    // trace.
    SCOPED_TRACE("FloatToTextFixed(" + std::to_string(c->width) + ", " + std::to_string(c->decimals) + ", " +
                 std::to_string(c->x) + ")");
    EXPECT_EQ(FloatToTextFixed(c->width, c->decimals, c->x), c->expected);
  }
}

TEST(FloatToTextFixed, TheFormatsInUse) {
  // Halves round away from zero as the decimal text reads. The double nearest to 1.005 lies
  // slightly below it, so plain printf rounding would give "1.00" where "1.01" is expected.
  const FixedCase cases[] = {
      // Prices in the export file.
      {1, 2, 3.456, "3.46"},
      {1, 2, 12, "12.00"},
      {1, 2, -0.5, "-0.50"},
      {1, 2, 1.005, "1.01"},
      {1, 2, -1.005, "-1.01"},
      {1, 2, 0.29, "0.29"},
      {1, 2, 0.995, "1.00"},
      // Values that round to -1.00 keep their sign.
      {1, 2, -1.0, "-1.00"},
      {1, 2, -0.999, "-1.00"},
      {1, 2, -2147483648.0, "-2147483648.00"},
      // Slot times in hours, zero-padded.
      {-2, 2, 1.25, "01.25"},
      {-2, 2, 13.5, "13.50"},
      {-3, 2, 1.5, "001.50"},
      // Bar strip prices.
      {2, 1, 5, " 5.0"},
      {2, 1, 12.34, "12.3"},
      // Chart labels: at most one decimal.
      {1, -1, 2, "2"},
      {1, -1, 2.25, "2.3"},
      {1, -1, 2.5, "2.5"},
      {1, -1, 1.0 / 3, "0.3"},
      {1, 1, 7.25, "7.3"},
  };
  CheckFixed(std::begin(cases), std::end(cases));
}

TEST(FloatToTextFixed, RoundingSignAndWidth) {
  // INT_MIN as the decimals cannot be negated within an int, so the limit of 8 has to hold without
  // doing that.
  const FixedCase cases[] = {
      // No decimals: no point, no fraction digits.
      {0, 0, 7.5, "8"},
      {3, 0, -2.5, " -3"},
      {1, 0, -0.5, "-1"},
      {0, 0, -0.4, "0"},
      // A value that rounds to zero shows no sign; a small negative one keeps it.
      {2, 1, -0.04, " 0.0"},
      {1, 2, -0.004, "0.00"},
      {1, 2, -0.01, "-0.01"},
      {1, 1, -0.3, "-0.3"},
      {3, 2, -0.5, " -0.50"},
      // More than 8 decimals behave as 8.
      {1, 9, 0.123456789, "0.12345679"},
      {1, 12, 1.5, "1.50000000"},
      {1, -9, 1.0 / 3, "0.33333333"},
      {1, -9, 2.5, "2.5"},
      {1, INT_MIN, 2.5, "2.5"},
      {1, INT_MAX, 0.5, "0.50000000"},
      // Too long texts are never cut.
      {1, 2, 123456.789, "123456.79"},
  };
  CheckFixed(std::begin(cases), std::end(cases));
}

TEST(FloatToTextFixed, ValuesBeyondThe32BitRange) {
  // For NaN and infinity the padding covers the whole text: width 1, a point and 2 decimals make 4
  // places, hence " NaN". 2^62 still prints in full, while -1e19, beyond the 64-bit range, becomes
  // "-Inf".
  const FixedCase cases[] = {
      {1, 2, 3e9, "3000000000.00"},
      {1, 2, -1e12 - 0.25, "-1000000000000.25"},
      {1, 0, 0x1p62, "4611686018427387904"},
      {1, 2, kNaN, " NaN"},
      {0, 0, kInf, "Inf"},
      {-3, 1, -kInf, " -Inf"},
      {1, 2, 1e300, " Inf"},
      {1, 0, -1e19, "-Inf"},
  };
  CheckFixed(std::begin(cases), std::end(cases));
}

TEST(FloatToTextWidth, FitsTheWidth) {
  struct Case {
    int width;
    double x;
    std::string expected;
  };
  // Here the width is meant for the whole text, and a minus costs a decimal: 0.125 at 4 gives
  // "0.13", -9.25 gives "-9.3". A second whole digit does not, so 14.25 runs to five characters.
  const Case cases[] = {
      {4, 14.25, "14.25"}, {4, 14, "  14"},      {4, 9.5, " 9.5"}, {4, -9.25, "-9.3"},     {4, 0.125, "0.13"},
      {4, 13.75, "13.75"}, {4, 23.999, "24.00"}, {3, 0.5, "0.5"},  {4, -9.5, "-9.5"},      {2, 0.5, " 1"},
      {1, -0.5, "-1"},     {-4, 14, "14  "},     {0, 7, "7"},      {4, 3e9, "3000000000"}, {4, kNaN, " NaN"},
      {4, kInf, " Inf"},   {4, -1e300, "-Inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("FloatToTextWidth(" + std::to_string(c.width) + ", " + std::to_string(c.x) + ")");
    EXPECT_EQ(FloatToTextWidth(c.width, c.x), c.expected);
  }
}

TEST(TextToInt, LenientIntegers) {
  const std::string oneMegabyteOfOnes(1 << 20, '1');
  const std::string blanksThenSeven = std::string(1 << 20, ' ') + "7";
  struct Case {
    std::string text;
    int expected;
  };
  // Reading stops before the digit that would overflow: 2147483648 loses its last digit and gives
  // 214748364. Some literals are split because an escape such as \xA0 would otherwise take in the
  // following 5.
  const Case cases[] = {
      {"  42", 42},
      {"\t-3", -3},
      {"+5", 5},
      {"007", 7},
      {"12.5", 12},
      {"12abc", 12},
      {"-7 kpl", -7},
      {"5x3", 5},
      {"abc", 0},
      {"-", 0},
      {"", 0},
      {" - 5", 0},
      {"\xA0"
       "5",
       0},
      // Hexadecimal after "$", "x" or "0x", either case.
      {"$1F", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x1F", 31},
      {"X41", 65},
      {"-$1F", -31},
      {"x", 0},
      {"$", 0},
      {"$g", 0},
      {"0x", 0},
      {"0xg", 0},
      // Too long for 32 bits: read as long as the value fits.
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", 214748364},
      {"-2147483649", -214748364},
      {"99999999999", 999999999},
      {"$7FFFFFFF", INT_MAX},
      {"$FFFFFFFF", 268435455},
      {"-$80000000", INT_MIN},
      {oneMegabyteOfOnes, 1111111111},
      {blanksThenSeven, 7},
      // NUL bytes are ordinary non-digits.
      {"1\0"
       "2"s,
       1},
      {"\0"
       "5"s,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_EQ(TextToInt(c.text), c.expected);
  }
}

TEST(TextToFloat, LenientDecimals) {
  // With 1048576 zeros after the 1 this is far beyond the largest double, about 1.8e308.
  const std::string hugeNumber = "1" + std::string(1 << 20, '0');
  const std::string longFraction = "0," + std::string(1 << 20, '5');
  struct Case {
    std::string text;
    double expected;
  };
  // The first comma or point after a digit is the decimal mark and a second one ends the number,
  // so "1,234.5" is 1.234. Only nine fraction digits count.
  const Case cases[] = {
      {" 13,45", 13.45},
      {"-1,23", -1.23},
      {"+2,5", 2.5},
      {"\t7", 7},
      {"12,34", 12.34},
      {"12.34", 12.34},
      {",5", 0.5},
      {"5,", 5},
      {"..5", 0.5},
      {"1..5", 1},
      {"1,234.5", 1.234},
      {"0,1234567891", 0.123456789},
      {"1e5", 1},
      {"5-3", 5},
      {".", 0},
      {"abc", 0},
      {"", 0},
      {"4\0"
       "5"s,
       4},
      {longFraction, 0.555555555},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    // Allows a difference of a few last bits, since a value built up digit by digit need not equal
    // the compiler's literal exactly.
    EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.expected);
  }
  // A lone minus gives a negative zero, which the formatting writes without a sign.
  const double minusZero = TextToFloat("-");
  EXPECT_EQ(minusZero, 0.0);
  // Negative zero compares equal to 0.0, so only the sign bit can tell them apart.
  EXPECT_TRUE(std::signbit(minusZero));
  EXPECT_EQ(FloatToTextFixed(1, 2, minusZero), "0.00");
  // Digits beyond any real's range give infinity, not a crash.
  EXPECT_EQ(TextToFloat(hugeNumber), kInf);
  EXPECT_EQ(TextToFloat("-" + hugeNumber), -kInf);
}

}  // namespace
