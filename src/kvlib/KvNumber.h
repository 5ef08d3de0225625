// Small real-number routines shared by the number formatting and the drawing.
// Arithmetic errors (logarithm or power of a non-positive value, a conversion that does not fit)
// throw std::domain_error or std::range_error; they are never a silent value.
#pragma once

#include <cstdint>

// Throws std::domain_error for x <= 0 (and for NaN).
double Log10(double x);
// base 0 gives 0 (also for exponent 0); exponent 0 gives 1; a negative base throws
// std::domain_error. Exact (the correctly rounded double) for base 10 and whole exponents.
double Power(double base, double exponent);
// base multiplied count times into 1 (into 0 for base 0); count <= 0 multiplies nothing. Wraps in
// 32 bits.
int IntPower(int base, int count);
int Sign(double x);
int IntMax(int a, int b);
int IntMin(int a, int b);
double FloatMax(double a, double b);
// The gridline step of the chart's price axis for a price range (0 counts as 1; a negative range
// throws std::domain_error).
double AxisStep(double range);
// (x - lo) / (hi - lo), 0 when hi equals lo; not clamped.
double FractionBetween(double x, double lo, double hi);
// Rounds away from zero to a whole number: 2.1 -> 3, -2.1 -> -3, 2.0 -> 2. A result outside the
// 32-bit range (or NaN) throws std::range_error.
int CeilAwayFromZero(double x);
// x + Sign(x) * 0.50000000001, truncated. Outside the 64-bit range (or NaN) throws
// std::range_error.
int64_t RoundHalfAway(double x);
// x rounded to n decimals, halves away from zero with the same bias; computed in reals, so it never
// throws (NaN and infinities pass through).
double RoundToDecimals(int n, double x);
// How many decimals x needs, 0..15 (15 also for a value whose decimals never end, NaN, infinity).
int CountDecimals(double x);
