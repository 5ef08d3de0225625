#include "Clock.h"

#include <chrono>

TFinnishTime SystemClock::NowFinnish() const {
  // The system clock counts UTC since 1970 on every platform; no local time is asked for.
  const auto now =
      std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  return FinnishTimeOfUtc(static_cast<TUtcSeconds>(seconds.count()),
                          static_cast<int>((now - seconds).count()));
}
