// Whether the window counts as the active one at a click on its notification-area icon. On every
// desktop the press of the click activates the panel or taskbar that holds the icon, so the window
// has lost the activation before the click is told; it still counts as active when it lost it
// right before the click. Both backends ask this one rule.
#pragma once

#include <chrono>

class TrayClickActivation {
 public:
  using Clock = std::chrono::steady_clock;
  // The longest a click (press to release) is taken to last: the default double-click time of the
  // desktops. A window left longer before the click was left on purpose (the user went to another
  // program first) and does not count as active.
  static constexpr std::chrono::milliseconds kClickMs{500};

  // The window lost the activation at that moment.
  void Lost(Clock::time_point when = Clock::now()) {
    lost_ = true;
    lostAt_ = when;
  }
  // True when the window lost the activation no earlier than kClickMs before the click, and not
  // after it.
  bool LostJustBefore(Clock::time_point click) const {
    return lost_ && lostAt_ <= click && click - lostAt_ <= kClickMs;
  }

 private:
  bool lost_ = false;
  Clock::time_point lostAt_;
};
