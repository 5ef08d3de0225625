/*
 * Pins down the numeric helpers at their edges: powers and logarithms, chart steps, and rounding
 * to integers or to a number of decimals. The tests are independent tables of inputs and expected
 * results without shared state. Two kinds of failure are kept apart: std::domain_error for an
 * argument outside a function's domain, std::range_error for a result that does not fit the
 * integer type. Comparison is exact where a caller could notice the last bit and tolerant
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "KvNumber.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Power, SpecialBasesAndExponents) {
  struct Case {
    double base;
    double exponent;
    double expected;
  };
  // A zero base gives 0 whatever the exponent, so 0 ^ 0 is 0 and 0 ^ -1 is no error, unlike
  // std::pow, which gives 1 and infinity.
  const Case cases[] = {
      {0, 0, 0}, {0, 5, 0}, {0, -1, 0}, {2, 0, 1}, {10, 0, 1}, {2, 10, 1024}, {4, 0.5, 2}, {10, -1, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " ^ " + std::to_string(c.exponent));
    EXPECT_DOUBLE_EQ(Power(c.base, c.exponent), c.expected);
  }
}

// Every whole power of ten that a double holds exactly, and the reciprocals, must be the correctly
// rounded value of the decimal literal: the number formatting depends on it.
TEST(Power, WholePowersOfTenAreExact) {
  for (int n = -22; n <= 22; ++n) {
    SCOPED_TRACE(n);
    const std::string literal = "1e" + std::to_string(n);
    // EXPECT_EQ is deliberate: EXPECT_DOUBLE_EQ accepts a difference of 4 units in the last place
    // and would hide an inexact power.
    EXPECT_EQ(Power(10, n), std::strtod(literal.c_str(), nullptr));
  }
}

TEST(Power, NegativeBaseIsAnError) {
  EXPECT_THROW(Power(-2, 2), std::domain_error);
  EXPECT_THROW(Power(-10, 0.5), std::domain_error);
}

TEST(Log10, PositiveValuesOnly) {
  EXPECT_DOUBLE_EQ(Log10(100), 2);
  EXPECT_DOUBLE_EQ(Log10(0.01), -2);
  EXPECT_NEAR(Log10(1000), 3, 1e-12);
  EXPECT_THROW(Log10(0), std::domain_error);
  EXPECT_THROW(Log10(-1), std::domain_error);
  // NaN compares false with everything, so a check written as x <= 0 alone would let it through.
  EXPECT_THROW(Log10(kNaN), std::domain_error);
}

TEST(IntPower, MultipliesAndWrapsIn32Bits) {
  struct Case {
    int base;
    int count;
    int expected;
  };
  // A base of 0 is decided before the count, so 0 ^ 0 is 0, while other bases give 1 for a count
  // of 0 or less. 10 ^ INT_MAX is 0 because it contains the factor 2 ^ 32.
  const Case cases[] = {
      {0, 0, 0},
      {0, 3, 0},
      {7, -1, 1},
      {7, 0, 1},
      {2, 10, 1024},
      {-3, 3, -27},
      {-1, INT_MAX, -1},
      // Wrap-around, not overflow: 2^31 is the smallest int, 2^32 is 0, 3^40 mod 2^32.
      {2, 31, INT_MIN},
      {2, 32, 0},
      {3, 40, 689956897},
      {10, INT_MAX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " ^ " + std::to_string(c.count));
    EXPECT_EQ(IntPower(c.base, c.count), c.expected);
  }
}

TEST(SmallHelpers, SignMinMax) {
  EXPECT_EQ(Sign(-0.5), -1);
  EXPECT_EQ(Sign(0.0), 0);
  EXPECT_EQ(Sign(-0.0), 0);
  EXPECT_EQ(Sign(3), 1);
  EXPECT_EQ(Sign(-kInf), -1);
  EXPECT_EQ(Sign(kNaN), 0);
  EXPECT_EQ(IntMax(3, -4), 3);
  EXPECT_EQ(IntMax(INT_MIN, INT_MAX), INT_MAX);
  EXPECT_EQ(IntMin(3, -4), -4);
  EXPECT_EQ(IntMin(INT_MIN, INT_MAX), INT_MIN);
  EXPECT_EQ(FloatMax(-1.5, -2.5), -1.5);
  EXPECT_EQ(FloatMax(2.5, 7), 7);
}

TEST(AxisStep, StepsForPriceRanges) {
  struct Case {
    double range;
    double step;
  };
  // The expected steps are 1, 2 or 5 times a power of ten. A range of 40 still gets step 10, that
  // is four intervals, and 41 moves on to 20.
  const Case cases[] = {
      {0, 0.2}, {1, 0.2}, {2, 0.5},  {3, 1},      {4, 1},   {5, 2},       {10, 2},    {20, 5},    {25, 10},
      {40, 10}, {41, 20}, {100, 20}, {1000, 200}, {0.3, 1}, {0.05, 0.02}, {0.5, 0.2}, {1e6, 2e5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    EXPECT_DOUBLE_EQ(AxisStep(c.range), c.step);
  }
  EXPECT_THROW(AxisStep(-5), std::domain_error);
}

TEST(FractionBetween, NotClamped) {
  struct Case {
    double x, lo, hi, expected;
  };
  // The result is (x - lo) / (hi - lo), also when lo is above hi: (0 - 20) / (-5 - 20) = 0.8.
  // Equal limits give 0 instead of a division by zero.
  const Case cases[] = {
      {5, 2, 2, 0}, {0, 20, -5, 0.8}, {25, 20, -5, -0.2}, {1, 0, 4, 0.25}, {8, 0, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " in " + std::to_string(c.lo) + ".." + std::to_string(c.hi));
    EXPECT_DOUBLE_EQ(FractionBetween(c.x, c.lo, c.hi), c.expected);
  }
}

TEST(CeilAwayFromZero, RoundsOutward) {
  struct Case {
    double x;
    int expected;
  };
  // The limit applies to the rounded value: 2147483646.5 becomes INT_MAX and fits, while
  // 2147483647.5 in the next test would become 2147483648 and throws.
  const Case cases[] = {
      {2.1, 3},
      {-2.1, -3},
      {2.0, 2},
      {-0.5, -1},
      {0, 0},
      {-3, -3},
      {17.01, 18},
      {1e-300, 1},
      {2147483647.0, INT_MAX},
      {-2147483648.0, INT_MIN},
      {2147483646.5, INT_MAX},
      {-2147483647.5, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(CeilAwayFromZero(c.x), c.expected);
  }
}

TEST(CeilAwayFromZero, OutOfRangeIsAnError) {
  const double bad[] = {2147483647.5, -2147483648.5, 1e300, -1e300, kNaN, kInf, -kInf};
  for (double x : bad) {
    SCOPED_TRACE(x);
    EXPECT_THROW(CeilAwayFromZero(x), std::range_error);
  }
}

TEST(RoundHalfAway, HalvesGoAwayFromZeroWithTheBias) {
  struct Case {
    double x;
    int64_t expected;
  };
  // The bias lifts values just short of a half: 2.499999999995 lacks 5e-12 and goes up,
  // 2.49999999998 lacks 2e-11 and does not. -2^63 fits in int64_t, but 2^63 is one too many.
  const Case cases[] = {
      {2.5, 3},
      {-2.5, -3},
      {2.499999999995, 3},
      {2.49999999998, 2},
      {-2.499999999995, -3},
      {-0.5, -1},
      {0, 0},
      {0.4, 0},
      {-0.4, 0},
      {0x1p62, INT64_C(4611686018427387904)},
      {-0x1p63, INT64_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(RoundHalfAway(c.x), c.expected);
  }
}

TEST(RoundHalfAway, OutOfRangeIsAnError) {
  const double bad[] = {0x1p63, 9.3e18, -9.3e18, kNaN, kInf, -kInf};
  for (double x : bad) {
    SCOPED_TRACE(x);
    EXPECT_THROW(RoundHalfAway(x), std::range_error);
  }
}

TEST(RoundToDecimals, HalvesAwayFromZero) {
  struct Case {
    int n;
    double x;
    double expected;
  };
  // The double nearest to 1.005 lies slightly below it, so without the bias the result would be
  // 1.00. A negative n rounds left of the point: 25 becomes 2.5 tens, then 3, then 30.
  const Case cases[] = {
      {1, 0.25, 0.3},  {1, -0.25, -0.3}, {2, 1.005, 1.01}, {2, -1.005, -1.01}, {0, 2.5, 3},
      {2, 0.29, 0.29}, {2, 3.456, 3.46}, {1, -0.04, 0},    {-1, 25, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " decimals of " + std::to_string(c.x));
    EXPECT_DOUBLE_EQ(RoundToDecimals(c.n, c.x), c.expected);
  }
  // Whole values stay exact: an inexact power of ten would give -0.9999999999999999 here.
  EXPECT_EQ(RoundToDecimals(2, -1.0), -1.0);
  EXPECT_EQ(RoundToDecimals(2, -0.999), -1.0);
  // NaN and infinity pass through here, whereas RoundHalfAway throws for them.
  EXPECT_TRUE(std::isnan(RoundToDecimals(2, kNaN)));
  EXPECT_EQ(RoundToDecimals(2, kInf), kInf);
}

TEST(CountDecimals, DecimalsNeeded) {
  struct Case {
    double x;
    int expected;
  };
  // The answer stops at 15, which is also what NaN and infinity give.
  const Case cases[] = {
      {10, 0},    {0, 0},    {2.5, 1},      {13.25, 2},     {0.1, 1},   {-2.25, 2},
      {0.001, 3}, {0.29, 2}, {1.0 / 3, 15}, {-2.0 / 3, 15}, {kNaN, 15}, {kInf, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(CountDecimals(c.x), c.expected);
  }
}

}  // namespace
