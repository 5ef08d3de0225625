// Ending from outside. SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C in the terminal) and the
// desktop session's quit would otherwise end the process at once, losing the window's new place.
// Here each becomes a call on the GUI thread, where the window can close as usual.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class QtEndRequests : public QObject {
 public:
  // Catches the three signals and the session's quit; end runs on the GUI thread for each. The
  // application must exist. One instance at a time.
  explicit QtEndRequests(std::function<void()> end);
  // Gives the signals back their default actions.
  ~QtEndRequests() override;

 private:
  void Receive();

  std::function<void()> end_;
  QSocketNotifier* notifier_ = nullptr;
};
