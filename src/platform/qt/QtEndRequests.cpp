#include "QtEndRequests.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <utility>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal handler may only write to a file descriptor: the other end wakes the event loop.
int wakeFds[2] = {-1, -1};

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full socket already holds a wake-up; losing this byte loses nothing.
  [[maybe_unused]] const ssize_t written = write(wakeFds[0], &byte, 1);
  errno = saved;
}

}  // namespace

QtEndRequests::QtEndRequests(std::function<void()> end) : end_(std::move(end)) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) == 0) {
    notifier_ = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Receive(); });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
  }
  // At logout the session manager asks to save; the window closes then, as it would for a signal.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
    if (end_) end_();
  });
}

QtEndRequests::~QtEndRequests() {
  if (notifier_ == nullptr) return;
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
  delete notifier_;
  notifier_ = nullptr;
  close(wakeFds[0]);
  close(wakeFds[1]);
  wakeFds[0] = wakeFds[1] = -1;
}

void QtEndRequests::Receive() {
  char bytes[16];
  while (read(wakeFds[1], bytes, sizeof bytes) > 0) {
  }
  if (end_) end_();
}
