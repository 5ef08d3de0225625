// Whether the window counts as the active one at a click on its notification-area icon. On every
// desktop the press of the click activates the panel or taskbar that holds the icon, so the window
// has lost the activation before the click is told; it still counts as active when it lost it
// right before the click. Both backends ask this one rule.
#pragma once

#include <chrono>
#include <functional>
#include <utility>

class TrayClickActivation {
 public:
  using Clock = std::chrono::steady_clock;
  // The longest a click (press to release) is taken to last: the default double-click time of the
  // desktops. A window left longer before the click was left on purpose (the user went to another
  // program first) and does not count as active.
  static constexpr std::chrono::milliseconds kClickMs{500};

  // The clock that tells the moments of Lost() and Now(): the steady clock unless a test set its own.
  void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }
  Clock::time_point Now() const { return now_(); }

  // The window lost the activation at that moment.
  void Lost(Clock::time_point when) {
    lost_ = true;
    lostAt_ = when;
  }
  // The window lost the activation now.
  void Lost() { Lost(Now()); }
  // True when the window lost the activation no earlier than kClickMs before the click, and not
  // after it.
  bool LostJustBefore(Clock::time_point click) const {
    return lost_ && lostAt_ <= click && click - lostAt_ <= kClickMs;
  }

 private:
  std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
  bool lost_ = false;
  Clock::time_point lostAt_;
};
