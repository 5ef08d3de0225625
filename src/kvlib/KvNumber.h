// Small real-number routines shared by the number formatting and the drawing.
// Arithmetic errors (logarithm or power of a non-positive value, a conversion that does not fit)
// throw std::domain_error or std::range_error; they are never a silent value.
#pragma once

#include <cstdint>

double Log10(double x);
// base 0 gives 0 (also for exponent 0); exponent 0 gives 1; exact for base 10 and whole exponents.
double Power(double base, double exponent);
int IntPower(int base, int count);
int Sign(double x);
int IntMax(int a, int b);
int IntMin(int a, int b);
double FloatMax(double a, double b);
// The gridline step of the chart's price axis for a price range.
double AxisStep(double range);
// (x - lo) / (hi - lo), 0 when hi equals lo; not clamped.
double FractionBetween(double x, double lo, double hi);
// Rounds away from zero to a whole number: 2.1 -> 3, -2.1 -> -3, 2.0 -> 2.
int CeilAwayFromZero(double x);
// x + Sign(x) * 0.50000000001, truncated.
int64_t RoundHalfAway(double x);
double RoundToDecimals(int n, double x);
// How many decimals x needs, 0..15.
int CountDecimals(double x);
