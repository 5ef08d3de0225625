// The door of the one window of a settings file: a local socket at which the running window hears
// a later start's request to show itself, or a request to close (AskWindowToShow and
// AskWindowToClose of FormApplication.h knock on it), and answers it.
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QSocketNotifier;
class QWidget;

class QtWindowDoor : public QObject {
 public:
  // Listens at address (a socket path), replacing a socket a window that died left there; each
  // request to show shows window, restored when minimised, raised and activated, and is answered.
  // A request to close is answered and then runs closeWindow; without closeWindow
  // it is not answered. Nothing here ever waits for a caller: a caller that sends no request
  // within a short time is dropped. Listens nowhere when address is empty or the socket cannot be
  // made. The application must exist; window must outlive the door.
  QtWindowDoor(const std::string& address, QWidget& window, std::function<void()> closeWindow = {});
  // Stops listening, drops the callers not yet answered and removes the socket.
  ~QtWindowDoor() override;

  bool Listening() const { return fd_ >= 0; }

 private:
  void Accept();

  std::string address_;
  QWidget& window_;
  std::function<void()> close_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};
