// The door of the one window of a settings file on the Qt backend: a request at its address shows
// the window again, however it was put away, and is answered; a request to close is answered and
// closes it, and only that request does; without a window there, or with one
// that does not answer (its process stopped), the request fails in time; and a caller that
// connects and sends nothing holds up neither the window nor the next request.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "FormApplication.h"
#include "QtTestApplication.h"
#include "QtWindowDoor.h"
#include "TestFiles.h"

namespace {

// As long as a later start of the program waits for the answer.
constexpr int kAnswerWaitMs = 5000;

// Asks from another thread, as a later start asks from its own process, while this thread runs the
// window's events. afterwards runs on the asking thread with the outcome once the request has
// ended.
bool AskFromOutside(const std::string& address, int maxWaitMs,
                    const std::function<void(bool shown)>& afterwards = {},
                    bool (*ask)(const std::string&, int) = AskWindowToShow) {
  std::future<bool> asked = std::async(std::launch::async, [&] {
    const bool shown = ask(address, maxWaitMs);
    if (afterwards) afterwards(shown);
    return shown;
  });
  if (!QTest::qWaitFor([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                       maxWaitMs + 5000)) {
    ADD_FAILURE() << "the request did not end in time";
  }
  return asked.get();
}

// A socket of this test connected (or listening, with listen) at address; -1 when it cannot be.
int SocketAt(const std::string& address, bool listening) {
  sockaddr_un socketAddress{};
  socketAddress.sun_family = AF_UNIX;
  std::strncpy(socketAddress.sun_path, address.c_str(), sizeof socketAddress.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr* where = reinterpret_cast<const sockaddr*>(&socketAddress);
  const bool made = listening ? bind(fd, where, sizeof socketAddress) == 0 && listen(fd, 4) == 0
                              : connect(fd, where, sizeof socketAddress) == 0;
  if (made) return fd;
  close(fd);
  return -1;
}

// True once the other end of fd has closed it (the events of this thread run meanwhile).
bool ClosedByPeer(int fd, int maxWaitMs) {
  return QTest::qWaitFor(
      [fd] {
        pollfd p{fd, POLLIN, 0};
        char byte = 0;
        return poll(&p, 1, 0) == 1 && recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
      },
      maxWaitMs);
}

TEST(QtWindowDoor, ARequestShowsTheWindowAgainAndIsAnswered) {
  App();
  TempFolder folder;
  const std::string address = folder.Path("door");

  EXPECT_FALSE(AskFromOutside(address, kAnswerWaitMs));
  // A socket left by a window that died is replaced.
  WriteBytes(address, "");

  struct Case {
    const char* name;
    void (*putAway)(QWidget&);
  };
  const Case cases[] = {
      {"minimised", [](QWidget& w) { w.showMinimized(); }},
      {"hidden", [](QWidget& w) { w.hide(); }},
  };
  QWidget window;
  window.resize(200, 100);
  {
    const QtWindowDoor door(address, window);
    ASSERT_TRUE(door.Listening());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      window.show();
      c.putAway(window);
      QApplication::processEvents();
      ASSERT_TRUE(window.isMinimized() || !window.isVisible());
      ASSERT_TRUE(AskFromOutside(address, kAnswerWaitMs));
      // The answer comes once the window is back.
      EXPECT_TRUE(window.isVisible() && !window.isMinimized());
    }
  }
  // The door closed with the window: nothing answers there any more.
  EXPECT_FALSE(AskFromOutside(address, kAnswerWaitMs));
}

// A request to close is answered and runs the door's close, once; a request to show never closes,
// and a door that has no close leaves a request to close unanswered.
TEST(QtWindowDoor, ARequestToCloseIsAnsweredAndClosesOnlyThen) {
  App();
  TempFolder folder;
  const std::string address = folder.Path("door");
  QWidget window;
  window.resize(200, 100);
  {
    const QtWindowDoor door(address, window);
    ASSERT_TRUE(door.Listening());
    EXPECT_FALSE(AskFromOutside(address, 500, {}, AskWindowToClose));
  }
  int closes = 0;
  const QtWindowDoor door(address, window, [&closes] { ++closes; });
  ASSERT_TRUE(door.Listening());
  EXPECT_TRUE(AskFromOutside(address, kAnswerWaitMs));
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(AskFromOutside(address, kAnswerWaitMs, {}, AskWindowToClose));
  EXPECT_EQ(closes, 1);
}

// A window whose process is stopped: its socket still takes connections (the system queues them)
// and the request, but no answer comes, and that is not taken for one.
TEST(QtWindowDoor, ASocketThatTakesTheRequestButDoesNotAnswerIsNoWindow) {
  App();
  TempFolder folder;
  const std::string address = folder.Path("door");
  const int stopped = SocketAt(address, true);
  ASSERT_GE(stopped, 0);
  EXPECT_FALSE(AskFromOutside(address, 300));
  EXPECT_FALSE(AskFromOutside(address, 300, {}, AskWindowToClose));
  close(stopped);
}

// A program of the user that connects to the door and sends nothing: the window goes on answering
// the next start while that caller is still connected, and drops the caller after a short time.
TEST(QtWindowDoor, ACallerThatSendsNothingHoldsUpNothing) {
  App();
  TempFolder folder;
  const std::string address = folder.Path("door");
  QWidget window;
  window.resize(200, 100);
  const QtWindowDoor door(address, window);
  ASSERT_TRUE(door.Listening());
  const int silent = SocketAt(address, false);
  ASSERT_GE(silent, 0);
  ASSERT_FALSE(window.isVisible());
  // The window sees the silent caller once this thread runs its events, which it does only while
  // the request below is made. Should the window then wait for the silent caller, the asking
  // thread frees it by closing that connection, so that the test fails instead of hanging.
  const bool shown = AskFromOutside(address, kAnswerWaitMs, [silent](bool answered) {
    if (!answered) shutdown(silent, SHUT_RDWR);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(ClosedByPeer(silent, 10000)) << "the silent caller was never dropped";
  close(silent);
}

}  // namespace
