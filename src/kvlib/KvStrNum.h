// Numbers to text and back. The decimal point is always "."; integers are 32-bit, reals 64-bit.
#pragma once

#include <string>

bool IsDigit(char c);

// True when text begins with a digit, or with "+" or "-" followed by a digit.
bool LooksNumeric(const std::string& text);

std::string IntToText(int v);
// Padded with spaces to |width|: in front for width > 0, behind for width < 0. Never cut.
std::string IntToTextAligned(int v, int width);
// Padded in front to |width|: with "0" for width >= 0 (7, 2 -> "07"), spaces for width < 0.
std::string IntToTextPadded(int v, int width);

// x with a fixed number of decimals, halves away from zero; |width| is the minimum width of the
// part before the point (padded with spaces, or "0" for a negative width). decimals < 0 means at
// most |decimals| decimals; |decimals| is capped at 8. The integer part is handled in 64 bits, so a
// value beyond the 32-bit range is still written in full; NaN gives "NaN", and an infinity or a
// value of 2^63 or more in magnitude gives "Inf" or "-Inf" (padded with spaces). Never throws.
std::string FloatToTextFixed(int width, int decimals, double x);

// x in exactly width characters where it fits, with as many decimals as it needs and the width
// allows ("  14", " 9.5", "14.25"). Out-of-range values as in FloatToTextFixed.
std::string FloatToTextWidth(int width, double x);

// Lenient integer reader: leading blanks skipped, the longest leading part in integer syntax
// (sign, decimal digits, or hexadecimal after "$", "x" or "0x") is read, else 0. Never fails.
// A number too large for 32 bits is read as long as its value fits: the digit that would overflow
// ends it ("99999999999" gives 999999999, "-2147483648" gives the smallest integer).
int TextToInt(const std::string& text);

// Lenient decimal reader: leading blanks skipped, sign, digits, "," or "." as the decimal point,
// at most 9 decimals; a text without digits gives 0 ("-" alone gives -0.0). Never fails.
double TextToFloat(const std::string& text);
