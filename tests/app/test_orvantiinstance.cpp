// The knock of a later start at the running window's door: when it knocks, when it asks for the
// lock, and what it comes to; with stand-ins for the door and the lock, so no window and no other
// process is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvantiInstance.h"

namespace {

const char* NameOf(TKnockOutcome outcome) {
  switch (outcome) {
    case TKnockOutcome::Answered:
      return "Answered";
    case TKnockOutcome::Free:
      return "Free";
    case TKnockOutcome::NoAnswer:
      return "NoAnswer";
  }
  return "?";
}

TEST(KnockUntil, KnocksUntilTheWindowAnswersOrItsLockComesFree) {
  struct Case {
    const char* what;
    TAfterAnswer after;
    int answerAtKnock;  // the knock that is answered, from 1; 0: none
    int freeAtTry;      // the lock's try that takes it, from 1; 0: none
    int maxWaitMs;
    TKnockOutcome expected;
    int knocks;
    int tries;
  };
  const Case cases[] = {
      // A start that asks the running window to show itself.
      {"answered at once", TAfterAnswer::Return, 1, 0, 5000, TKnockOutcome::Answered, 1, 0},
      {"no door yet, then answered", TAfterAnswer::Return, 2, 0, 5000, TKnockOutcome::Answered, 2, 1},
      {"the window ended meanwhile", TAfterAnswer::Return, 0, 2, 5000, TKnockOutcome::Free, 2, 2},
      {"stopped or hung", TAfterAnswer::Return, 0, 0, 0, TKnockOutcome::NoAnswer, 1, 1},
      // A close request: on until the window has gone.
      {"closed after the answer", TAfterAnswer::WaitUntilGone, 1, 2, 5000, TKnockOutcome::Free, 1, 2},
      {"gone before an answer", TAfterAnswer::WaitUntilGone, 0, 1, 5000, TKnockOutcome::Free, 1, 1},
      {"answered but never gone", TAfterAnswer::WaitUntilGone, 1, 0, 0, TKnockOutcome::NoAnswer, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int knocks = 0;
    int tries = 0;
    std::vector<int> msLeft;
    const TKnockOutcome outcome = KnockUntil(
        [&](int left) {
          msLeft.push_back(left);
          return ++knocks == c.answerAtKnock;
        },
        [&] { return ++tries == c.freeAtTry; }, c.maxWaitMs, c.after);
    EXPECT_STREQ(NameOf(outcome), NameOf(c.expected));
    EXPECT_EQ(knocks, c.knocks);
    EXPECT_EQ(tries, c.tries);
    // Each knock waits no longer than the time that is left.
    for (std::size_t i = 0; i < msLeft.size(); ++i) {
      EXPECT_GE(msLeft[i], 0);
      EXPECT_LE(msLeft[i], c.maxWaitMs);
      if (i > 0) {
        EXPECT_LE(msLeft[i], msLeft[i - 1]);
      }
    }
  }
}

TEST(WindowInstance, TwoNamesOfOneSettingsFileShareTheDoor) {
  const TWindowInstance a("Orvanti.ini");
  const TWindowInstance b("./Orvanti.ini");
  const TWindowInstance other("Other.ini");
  EXPECT_EQ(a.Door(), b.Door());
  EXPECT_NE(a.Door(), other.Door());
}

}  // namespace
