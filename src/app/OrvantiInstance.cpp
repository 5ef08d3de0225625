#include "OrvantiInstance.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

// A knock that found no door (the window is just starting) is tried again this often.
constexpr int kKnockRoundMs = 100;

// The key of the lock and the door of the window of the settings file fileName: one window per
// settings file, whichever copy of the program started it.
std::string WindowKey(const std::string& fileName) {
  return "window of " + FileLockKey(fileName);
}

}  // namespace

TKnockOutcome KnockUntil(const std::function<bool(int msLeft)>& knock,
                         const std::function<bool()>& tryAcquire, int maxWaitMs, TAfterAnswer after) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(maxWaitMs);
  bool answered = false;
  for (;;) {
    if (!answered) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      answered = knock(left > 0 ? static_cast<int>(left) : 0);
      if (answered && after == TAfterAnswer::Return) return TKnockOutcome::Answered;
    }
    if (tryAcquire()) return TKnockOutcome::Free;
    if (Clock::now() >= deadline) return TKnockOutcome::NoAnswer;
    std::this_thread::sleep_for(std::chrono::milliseconds(kKnockRoundMs));
  }
}

TWindowInstance::TWindowInstance(const std::string& settingsFile)
    : key_(WindowKey(settingsFile)), lock_(key_), door_(WindowDoorAddress(key_)) {}

TKnockOutcome TWindowInstance::Knock(const TDoorKnock& knock, int maxWaitMs, TAfterAnswer after) {
  return KnockUntil([this, &knock](int msLeft) { return knock(door_, msLeft); },
                    [this] { return TryAcquire(); }, maxWaitMs, after);
}
