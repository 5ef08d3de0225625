#include "KvNumber.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr double kHalfBias = 0.50000000001;

// 10^0 .. 10^22 are exact doubles; a power of ten outside them is left to std::pow.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowers = sizeof(kPowersOfTen) / sizeof(kPowersOfTen[0]);

// A whole power of ten as the correctly rounded double: exp(n * ln 10) is a few ulps off, and
// then, say, -1.00 rounded to two decimals would lose its sign in the number formatting.
// 1 / 10^k of two exact doubles is correctly rounded too.
bool ExactPowerOfTen(double exponent, double& result) {
  if (std::trunc(exponent) != exponent || std::fabs(exponent) >= kExactPowers) return false;
  const int n = static_cast<int>(exponent);
  result = n >= 0 ? kPowersOfTen[n] : 1.0 / kPowersOfTen[-n];
  return true;
}

}  // namespace

double Log10(double x) {
  if (!(x > 0)) throw std::domain_error("Log10 of a value that is not positive");
  return std::log10(x);
}

double Power(double base, double exponent) {
  if (base == 0) return 0;
  if (exponent == 0) return 1;
  if (base < 0) throw std::domain_error("Power of a negative base");
  double exact;
  if (base == 10 && ExactPowerOfTen(exponent, exact)) return exact;
  return std::pow(base, exponent);
}

int IntPower(int base, int count) {
  // Multiplication modulo 2^32 wraps like the 32-bit original without signed overflow; squaring
  // gives the same product as count single multiplications.
  uint32_t result = base == 0 ? 0u : 1u;
  uint32_t factor = static_cast<uint32_t>(base);
  for (int remaining = count; remaining > 0; remaining >>= 1) {
    if (remaining & 1) result *= factor;
    factor *= factor;
  }
  return static_cast<int>(result);
}

int Sign(double x) {
  if (x < 0) return -1;
  if (x > 0) return 1;
  return 0;
}

int IntMax(int a, int b) {
  return a > b ? a : b;
}

int IntMin(int a, int b) {
  return a < b ? a : b;
}

double FloatMax(double a, double b) {
  return a > b ? a : b;
}

double AxisStep(double range) {
  if (range == 0) range = 1;
  const double decade = Power(10, std::trunc(Log10(range)));
  // The largest multiplier whose decade value is still below the range; the step is half of it.
  constexpr double kMultipliers[] = {10, 4, 2, 1, 0.4};
  for (double m : kMultipliers) {
    if (decade * m < range) {
      const double step = decade * m / 2;
      return step == 0 ? 1 : step;
    }
  }
  return 1;
}

double FractionBetween(double x, double lo, double hi) {
  if (hi == lo) return 0;
  return (x - lo) / (hi - lo);
}

int CeilAwayFromZero(double x) {
  const double t = std::trunc(x);
  double result = t;
  if (x - t > 0) {
    result = t + 1;
  } else if (x - t < 0) {
    result = t - 1;
  }
  // NaN fails both comparisons and so is out of range too.
  if (!(result >= INT32_MIN && result <= INT32_MAX)) {
    throw std::range_error("CeilAwayFromZero: the value does not fit a 32-bit integer");
  }
  return static_cast<int>(result);
}

int64_t RoundHalfAway(double x) {
  const double t = std::trunc(x + Sign(x) * kHalfBias);
  // -2^63 is the smallest int64; 2^63 itself is already too large.
  if (!(t >= -0x1p63 && t < 0x1p63)) {
    throw std::range_error("RoundHalfAway: the value does not fit a 64-bit integer");
  }
  return static_cast<int64_t>(t);
}

double RoundToDecimals(int n, double x) {
  const double scale = Power(10, n);
  double y = x * scale;
  // Truncation in reals, not a conversion to an integer: any value is accepted.
  y = std::trunc(y + Sign(y) * kHalfBias);
  return y / scale;
}

int CountDecimals(double x) {
  constexpr int kMaxDecimals = 15;
  for (int i = 0; i < kMaxDecimals; ++i) {
    const double scaled = std::fabs(x * Power(10, i));
    const double fraction = scaled - std::trunc(scaled);
    if (fraction < 0.0000001 || fraction > 0.9999999) return i;
  }
  return kMaxDecimals;
}
