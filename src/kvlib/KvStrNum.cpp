#include "KvStrNum.h"

#include <cmath>
#include <cstdint>

#include "KvNumber.h"
#include "KvString.h"

namespace {

// Numbers are written with this point whatever the locale says.
constexpr char kDecimalPoint = '.';
constexpr int kMaxDecimals = 8;

// |v| without the overflow of negating the smallest int.
uint64_t Magnitude(int64_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

std::string PadFront(const std::string& text, uint64_t width, char fill) {
  if (text.size() >= width) return text;
  return std::string(static_cast<std::size_t>(width - text.size()), fill) + text;
}

bool FitsInt64(double v) {
  return v >= -0x1p63 && v < 0x1p63;
}

// The text for a value that has no 64-bit integer part.
std::string OutOfRangeText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Inf" : "Inf";
}

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  }
  return value < base ? value : -1;
}

}  // namespace

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool LooksNumeric(const std::string& text) {
  if (text.empty()) return false;
  if (IsDigit(text[0])) return true;
  return text.size() >= 2 && IsDigit(text[1]) && (text[0] == '-' || text[0] == '+');
}

std::string IntToText(int v) {
  return std::to_string(v);
}

std::string IntToTextAligned(int v, int width) {
  const std::string text = IntToText(v);
  const uint64_t target = Magnitude(width);
  if (text.size() >= target) return text;
  const std::string padding(static_cast<std::size_t>(target - text.size()), ' ');
  return width > 0 ? padding + text : text + padding;
}

std::string IntToTextPadded(int v, int width) {
  return PadFront(IntToText(v), Magnitude(width), width >= 0 ? '0' : ' ');
}

// Values whose rounded integer part fits 64 bits are written by the rules below, so the 32-bit
// range of the callers is covered with room to spare. NaN gives "NaN"; an infinity or a value of
// 2^63 or more in magnitude gives "Inf" or "-Inf"; these texts are padded with spaces to the width.
std::string FloatToTextFixed(int width, int decimals, double x) {
  int d = decimals;
  if (d > kMaxDecimals) {
    d = kMaxDecimals;
  } else if (d < -kMaxDecimals) {
    d = -kMaxDecimals;
  }
  if (d < 0) d = IntMin(-d, CountDecimals(x));

  const double r = RoundToDecimals(d, x);
  const uint64_t target = d > 0 ? Magnitude(width) + static_cast<uint64_t>(d) + 1 : Magnitude(width);
  if (!FitsInt64(r)) return PadFront(OutOfRangeText(r), target, ' ');

  const double whole = std::trunc(r);
  int64_t i = static_cast<int64_t>(whole);
  const double f = r - whole;

  std::string fraction;
  if (d > 0) {
    // One digit more than wanted is rounded first and then dropped, so a fraction such as
    // 0.28999999999999998 still gives the digits 29.
    const int64_t scale = RoundHalfAway(Power(10, d + 1));
    const int64_t digits = RoundHalfAway(std::fabs(f) * scale) / 10;
    fraction = PadFront(std::to_string(digits), static_cast<uint64_t>(d), '0');
    if (fraction.size() > static_cast<std::size_t>(d)) {
      // The fraction rounded up to a whole one: it carries into the integer part, away from zero.
      if (r < 0) {
        --i;
      } else {
        ++i;
      }
      fraction.erase(0, 1);
    }
  }

  std::string text = std::to_string(i);
  if (d > 0) text += kDecimalPoint + fraction;
  // -0.01 keeps its sign although its integer part is 0; a value rounded to zero has none.
  if (i == 0 && r < 0 && text[0] != '-') text.insert(0, 1, '-');
  return PadFront(text, target, width < 0 ? '0' : ' ');
}

std::string FloatToTextWidth(int width, double x) {
  int b = CountDecimals(x);
  if (b > 0) {
    const int64_t room = static_cast<int64_t>(width) - (x >= 0 ? 2 : 3);
    if (room < b) b = static_cast<int>(room < 0 ? 0 : room);
  }
  if (b > 0) return FloatToTextFixed(static_cast<int>(static_cast<int64_t>(width) - b - 1), b, x);

  // Whole values are written as an integer; one beyond the 32-bit range keeps its digits in 64
  // bits, and NaN or a value beyond 64 bits gives the same texts as FloatToTextFixed.
  const uint64_t target = Magnitude(width);
  if (!FitsInt64(std::trunc(x + Sign(x) * 0.50000000001))) return PadFront(OutOfRangeText(x), target, ' ');
  const std::string text = std::to_string(RoundHalfAway(x));
  if (text.size() >= target) return text;
  const std::string padding(static_cast<std::size_t>(target - text.size()), ' ');
  return width > 0 ? padding + text : text + padding;
}

// The leading part of the number is read as long as its value fits a 32-bit integer: the digit
// that would overflow and everything after it are ignored, so "99999999999" gives 999999999 and
// "-2147483649" gives -214748364. Hexadecimal numbers follow the same rule with the sign applied
// ("$FFFFFFFF" gives 268435455, "-$80000000" gives the smallest integer).
int TextToInt(const std::string& text) {
  const std::size_t size = text.size();
  std::size_t p = 0;
  while (p < size && IsBlank(text[p])) ++p;

  bool negative = false;
  if (p < size && (text[p] == '+' || text[p] == '-')) {
    negative = text[p] == '-';
    ++p;
  }

  // A prefix without hex digits after it reads as 0, as its decimal reading ("0" of "0x") would.
  int base = 10;
  if (p < size && (text[p] == '$' || text[p] == 'x' || text[p] == 'X')) {
    base = 16;
    p += 1;
  } else if (p + 1 < size && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
    base = 16;
    p += 2;
  }

  const int64_t limit = negative ? INT64_C(2147483648) : INT64_C(2147483647);
  int64_t value = 0;
  for (; p < size; ++p) {
    const int digit = DigitValue(text[p], base);
    if (digit < 0) break;
    const int64_t next = value * base + digit;
    if (next > limit) break;
    value = next;
  }
  return static_cast<int>(negative ? -value : value);
}

double TextToFloat(const std::string& text) {
  // Exact powers of ten for the at most nine decimals.
  constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  constexpr int kMaxFraction = 9;

  const std::size_t size = text.size();
  std::size_t p = 0;
  while (p < size && IsBlank(text[p])) ++p;

  double sign = 1;
  if (p < size && (text[p] == '-' || text[p] == '+')) {
    if (text[p] == '-') sign = -1;
    ++p;
  }

  double value = 0;
  bool inFraction = false;
  int place = 1;
  bool previousIsDigit = false;
  for (; p < size && place <= kMaxFraction; ++p) {
    const char c = text[p];
    if (IsDigit(c)) {
      const int digit = c - '0';
      if (inFraction) {
        value += digit / kPowers[place];
        ++place;
      } else {
        value = value * 10 + digit;
      }
    } else if ((c == ',' || c == '.') && !inFraction) {
      // A separator with a digit on neither side (a lone "." or ".x") is passed over.
      inFraction = previousIsDigit || (p + 1 < size && IsDigit(text[p + 1]));
    } else {
      break;
    }
    previousIsDigit = IsDigit(c);
  }
  return value * sign;
}
