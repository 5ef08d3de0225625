// One window per settings file, whichever copy of the program starts it: the lock that makes a
// window the only one of its settings file, the address of its door, and the knock of a later start
// at that door (show yourself; close). The lock and the address are the OS seam's (OsEnv.h), the
// door itself the window backend's (FormApplication.h: RunForm listens, AskWindowToShow and
// AskWindowToClose knock); the protocol between them is here and nowhere else.
#pragma once

#include <functional>
#include <string>

#include "OsEnv.h"

// What knocking at the running window's door came to.
enum class TKnockOutcome {
  Answered,  // the running window answered the request
  Free,      // no window holds the settings file any more: the lock is this process's now
  NoAnswer,  // a window still holds it and did not answer (or, asked to close, did not end) in time
};

// What the knocking does once the window has answered.
enum class TAfterAnswer {
  Return,         // done: the window does what was asked (a start that asked it to show itself)
  WaitUntilGone,  // go on until its lock is free, which it lets go after saving (a close request)
};

// The knock-and-retry rule, apart from the system: knock(msLeft) is called with the time left of
// maxWaitMs until it answers true, once more every round (100 ms) while it does not, because a
// window that is just starting has taken its lock but has no door yet; after each knock
// tryAcquire() is asked whether the lock came free. Never knocks again once answered. Always knocks
// at least once and asks tryAcquire at least once when the knock did not end it, also with no
// time at all.
TKnockOutcome KnockUntil(const std::function<bool(int msLeft)>& knock,
                         const std::function<bool()>& tryAcquire, int maxWaitMs, TAfterAnswer after);

// A knock that delivers a request at a door and waits at most maxWaitMs for the answer; true when
// the window answered (AskWindowToShow, AskWindowToClose, or a stand-in in tests).
using TDoorKnock = std::function<bool(const std::string& door, int maxWaitMs)>;

// The lock and the door of the window of one settings file. The lock goes with this object, and
// with the process however it ends, so a window that died never stops the next start.
class TWindowInstance {
 public:
  // For the settings file settingsFile, by its full path with links resolved (FileLockKey), so two
  // names of one file share one window.
  explicit TWindowInstance(const std::string& settingsFile);

  // Takes the lock when no window of the settings file runs; true when this process holds it now.
  bool TryAcquire() { return lock_.TryAcquire(); }
  // The address the window of this settings file answers at (RunForm's doorAddress); empty where
  // no door can be had.
  const std::string& Door() const { return door_; }
  // Knocks at the running window's door as KnockUntil says, the lock of this object tried between
  // the knocks.
  TKnockOutcome Knock(const TDoorKnock& knock, int maxWaitMs, TAfterAnswer after);

 private:
  std::string key_;
  TProcessLock lock_;
  std::string door_;
};
