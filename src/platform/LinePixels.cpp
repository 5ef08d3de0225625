#include "LinePixels.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The dotted pen of GDI: three pixels on, three off, counted along the line.
bool DotOn(long long index) {
  return index % 6 < 3;
}

}  // namespace

void PaintLinePixels(long long x0, long long y0, long long x1, long long y1, bool dotted, int width,
                     int height, const std::function<void(const TLineRun&)>& paint) {
  if (x0 == x1 && y0 == y1) return;
  const unsigned long long stepsX = static_cast<unsigned long long>(std::llabs(x1 - x0));
  const unsigned long long stepsY = static_cast<unsigned long long>(std::llabs(y1 - y0));
  const bool xMajor = stepsX >= stepsY;
  const unsigned long long major = xMajor ? stepsX : stepsY;
  const unsigned long long minor = xMajor ? stepsY : stepsX;
  const long long majorStart = xMajor ? x0 : y0;
  const long long minorStart = xMajor ? y0 : x0;
  const int majorDir = (xMajor ? x1 > x0 : y1 > y0) ? 1 : -1;
  const int minorDir = (xMajor ? y1 > y0 : x1 > x0) ? 1 : -1;
  const long long majorSize = xMajor ? width : height;
  const long long minorSize = xMajor ? height : width;

  // The steps i whose major coordinate majorStart + majorDir * i lies within 0..majorSize - 1.
  long long first = majorDir > 0 ? -majorStart : majorStart - (majorSize - 1);
  long long last = majorDir > 0 ? majorSize - 1 - majorStart : majorStart;
  first = std::max(first, 0LL);
  last = std::min(last, static_cast<long long>(major) - 1);
  if (first > last) return;

  // The pixels from..to of the walk (both painted) at minor coordinate m, as one run.
  const auto run = [&](long long from, long long to, long long m, bool dot) {
    const int low = static_cast<int>(majorDir > 0 ? majorStart + from : majorStart - to);
    const int length = static_cast<int>(to - from + 1);
    const int across = static_cast<int>(m);
    if (xMajor)
      paint(TLineRun{low, across, length, 1, dot});
    else
      paint(TLineRun{across, low, 1, length, dot});
  };

  if (dotted && minor == 0) {
    // A straight dotted line (the grid and the hour lines): one gap run under all of it, then the
    // dots on it, half as many runs as a run for every dot and every gap.
    if (minorStart < 0 || minorStart >= minorSize) return;
    run(first, last, minorStart, false);
    for (long long dot = first - first % 6; dot <= last; dot += 6) {
      const long long from = std::max(dot, first);
      const long long to = std::min(dot + 2, last);
      if (from <= to) run(from, to, minorStart, true);
    }
    return;
  }
  const bool upwardTies = minorDir < 0;
  long long runFrom = 0, runMinor = 0, runLength = 0;
  bool runDot = true;
  const auto flush = [&] {
    if (runLength == 0) return;
    run(runFrom, runFrom + runLength - 1, runMinor, runDot);
    runLength = 0;
  };
  for (long long i = first; i <= last; ++i) {
    long long minorSteps = 0;
    if (minor != 0) {
      // i and minor are both below 2^32, so the product fits 64 unsigned bits.
      const unsigned long long product = static_cast<unsigned long long>(i) * minor;
      const unsigned long long twiceRest = (product % major) * 2;
      const bool roundUp = twiceRest > major || (twiceRest == major && upwardTies);
      minorSteps = static_cast<long long>(product / major + (roundUp ? 1 : 0));
    }
    const long long m = minorStart + minorDir * minorSteps;
    if (m < 0 || m >= minorSize) {
      flush();
      continue;
    }
    const bool dot = !dotted || DotOn(i);
    if (runLength > 0 && m == runMinor && dot == runDot) {
      ++runLength;
      continue;
    }
    flush();
    runFrom = i;
    runMinor = m;
    runDot = dot;
    runLength = 1;
  }
  flush();
}
