#include "QtWindowDoor.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <cstring>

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

// The one byte of a request to show the window.
constexpr char kShowRequest = 's';

}  // namespace

QtWindowDoor::QtWindowDoor(const std::string& address, QWidget& window) : address_(address), window_(window) {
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
  QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Answer(); });
}

QtWindowDoor::~QtWindowDoor() {
  if (fd_ < 0) return;
  delete notifier_;
  close(fd_);
  unlink(address_.c_str());
}

void QtWindowDoor::Answer() {
  for (;;) {
    const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    char request = 0;
    const ssize_t got = read(client, &request, 1);
    close(client);
    if (got == 1 && request == kShowRequest) BringWidgetToFront(window_);
  }
}

bool AskWindowToShow(const std::string& doorAddress) {
  sockaddr_un socketAddress;
  if (!SocketAddress(doorAddress, socketAddress)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool asked = connect(fd, reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress) == 0;
  if (asked) asked = write(fd, &kShowRequest, 1) == 1;
  close(fd);
  return asked;
}
