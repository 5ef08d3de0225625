// The door of the one window of a settings file: a local socket at which the running window hears
// a later start's request to show itself and answers it (AskWindowToShow of FormApplication.h
// knocks on it).
#pragma once

#include <QObject>
#include <string>

class QSocketNotifier;
class QWidget;

class QtWindowDoor : public QObject {
 public:
  // Listens at address (a socket path), replacing a socket a window that died left there; each
  // request shows window, restored when minimised, raised and activated, and is answered. Nothing
  // here ever waits for a caller: a caller that sends no request within a short time is dropped.
  // Listens nowhere when address is empty or the socket cannot be made. The application must
  // exist; window must outlive the door.
  QtWindowDoor(const std::string& address, QWidget& window);
  // Stops listening, drops the callers not yet answered and removes the socket.
  ~QtWindowDoor() override;

  bool Listening() const { return fd_ >= 0; }

 private:
  void Accept();

  std::string address_;
  QWidget& window_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};
