#include "QtWindowDoor.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstring>
#include <functional>
#include <utility>

#include "../FormApplication.h"
#include "QtFormWindow.h"

namespace {

// The socket address of path; false when the path does not fit.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

// The one byte of a request to show the window, and the window's answer once it has shown itself;
// of a request to close it, and the answer that it closes.
constexpr char kShowRequest = 's';
constexpr char kShownAnswer = 'y';
constexpr char kCloseRequest = 'c';
constexpr char kClosingAnswer = 'z';
// A later start sends its request as soon as it is connected; a caller that has sent nothing by
// then is not one, and is dropped.
constexpr int kCallerTimeoutMs = 2000;

// One connected caller of the door: read without blocking when it has written, answered, closed.
class DoorCaller : public QObject {
 public:
  DoorCaller(int fd, QWidget& window, const std::function<void()>& close, QObject* parent)
      : QObject(parent), fd_(fd), window_(window), close_(close), notifier_(fd, QSocketNotifier::Read, this) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    QTimer::singleShot(kCallerTimeoutMs, this, [this] { Drop(); });
  }
  ~DoorCaller() override { close(fd_); }
  DoorCaller(const DoorCaller&) = delete;
  DoorCaller& operator=(const DoorCaller&) = delete;

 private:
  void Read() {
    char request = 0;
    const ssize_t got = recv(fd_, &request, 1, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (got == 1 && request == kShowRequest) {
      BringWidgetToFront(window_);
      // A caller that has gone meanwhile is no reason to end this program.
      send(fd_, &kShownAnswer, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    } else if (got == 1 && request == kCloseRequest && close_) {
      // Answered first: the close ends the loop, after which nothing more is sent. The caller
      // waits for the window to be gone by itself.
      send(fd_, &kClosingAnswer, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
      const std::function<void()> closeWindow = close_;
      Drop();
      closeWindow();
      return;
    }
    Drop();
  }

  void Drop() {
    notifier_.setEnabled(false);
    deleteLater();
  }

  int fd_;
  QWidget& window_;
  const std::function<void()>& close_;
  QSocketNotifier notifier_;
};

}  // namespace

QtWindowDoor::QtWindowDoor(const std::string& address, QWidget& window, std::function<void()> closeWindow)
    : address_(address), window_(window), close_(std::move(closeWindow)) {
  sockaddr_un socketAddress;
  if (!SocketAddress(address_, socketAddress)) return;
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return;
  // The caller holds the window lock of this address, so a socket there is a dead window's.
  unlink(address_.c_str());
  if (bind(fd_, reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress) != 0 ||
      listen(fd_, 4) != 0) {
    close(fd_);
    fd_ = -1;
    return;
  }
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Accept(); });
}

QtWindowDoor::~QtWindowDoor() {
  if (fd_ < 0) return;
  delete notifier_;
  close(fd_);
  unlink(address_.c_str());
}

void QtWindowDoor::Accept() {
  for (;;) {
    // Never read here: a caller that connects and sends nothing must not hold up the window.
    const int caller = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (caller < 0) return;
    new DoorCaller(caller, window_, close_, this);
  }
}

namespace {

// Sends the one byte of request to the door at doorAddress and waits at most maxWaitMs for the
// expected answer. Nothing here blocks: a window that is stopped or hung still has its socket,
// which takes a connection and a request, but only a live window answers.
bool Knock(const std::string& doorAddress, char request, char expected, int maxWaitMs) {
  sockaddr_un socketAddress;
  if (!SocketAddress(doorAddress, socketAddress)) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxWaitMs);
  auto waitFor = [&deadline](int fd, short events) {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
              .count();
      pollfd p{fd, events, 0};
      const int rc = poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
      if (rc < 0 && errno == EINTR) continue;
      return rc > 0;
    }
  };
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  char answer = 0;
  const bool answered =
      connect(fd, reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress) == 0 &&
      send(fd, &request, 1, MSG_NOSIGNAL) == 1 && waitFor(fd, POLLIN) && recv(fd, &answer, 1, 0) == 1 &&
      answer == expected;
  close(fd);
  return answered;
}

}  // namespace

bool AskWindowToShow(const std::string& doorAddress, int maxWaitMs) {
  return Knock(doorAddress, kShowRequest, kShownAnswer, maxWaitMs);
}

bool AskWindowToClose(const std::string& doorAddress, int maxWaitMs) {
  return Knock(doorAddress, kCloseRequest, kClosingAnswer, maxWaitMs);
}
