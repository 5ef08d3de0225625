#include "Clock.h"

#include <cstdint>

#include "OsEnv.h"

TFinnishTime SystemClock::NowFinnish() const {
  // UTC from the system; no local time is asked for.
  const std::int64_t now = NowUtcMilliseconds();
  const std::int64_t seconds = now >= 0 ? now / 1000 : -((-now + 999) / 1000);
  return FinnishTimeOfUtc(static_cast<TUtcSeconds>(seconds), static_cast<int>(now - seconds * 1000));
}
