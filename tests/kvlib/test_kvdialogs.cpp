/*
 * Checks the dialog functions against a fake service object that records each box and answers with
 * a button set beforehand. Answer comes first, then the call under test, then Last, which hands
 * back the recorded caption, message and flags. The last test uses the console services instead
 * and reads standard error.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakeServices.h"
#include "KvDialogs.h"

namespace {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The title is shared state outside the fixture, so TearDown has to put it back.
    savedTitle_ = ApplicationTitle;
    ApplicationTitle = "Orvanti";
  }
  void TearDown() override { ApplicationTitle = savedTitle_; }
  // Boxes are recorded and answered with the given button.
  void Answer(int button) {
    services_.answer = button;
    // Dropping earlier boxes keeps Last from returning one shown before this answer was set.
    services_.shown.clear();
  }
  // The last box shown.
  FakeServices::Shown Last() const {
    EXPECT_FALSE(services_.shown.empty());
    return services_.shown.empty() ? FakeServices::Shown{"", "", -1} : services_.shown.back();
  }

  FakeServices services_;
  std::string savedTitle_;
};

TEST_F(DialogTest, ShowInfoPassesTextsAndFlagsThrough) {
  Answer(kIdCancel);
  const std::string message = "Orvanti 2.1\nrivi kaksi\n" + std::string(100000, 'x');
  EXPECT_EQ(ShowInfo(services_, "Tietoja", message, kMbOk), kIdCancel);
  EXPECT_EQ(Last().caption, "Tietoja");
  EXPECT_EQ(Last().message, message);
  EXPECT_EQ(Last().flags, kMbOk);
}

TEST_F(DialogTest, EmptyCaptionShowsTheApplicationTitle) {
  Answer(kIdOk);
  ShowInfo(services_, "", "Suljetaan ohjelma.", kMbOk);
  EXPECT_EQ(Last().caption, "Orvanti");
}

TEST_F(DialogTest, AskOkCancelIsTrueForOkOnly) {
  struct Case {
    int button;
    bool expected;
  };
  // 0 and 7 must give false as well: a test for "not Cancel" would fail here.
  const Case cases[] = {{kIdOk, true}, {kIdCancel, false}, {0, false}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Answer(c.button);
    EXPECT_EQ(AskOkCancel(services_, "", "Suljetaan ohjelma."), c.expected);
    EXPECT_EQ(Last().flags, 33);
    EXPECT_EQ(Last().caption, "Orvanti");
    EXPECT_EQ(Last().message, "Suljetaan ohjelma.");
  }
}

TEST_F(DialogTest, WithoutAWindowTheMessageGoesToStandardError) {
  testing::internal::CaptureStderr();
  const int button = ShowInfo(ConsoleServices(), "Virhe", "ei onnistu", kMbOk);
  const bool ok = AskOkCancel(ConsoleServices(), "", "Suljetaan ohjelma.");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(button, kIdOk);
  EXPECT_TRUE(ok);
  // The empty caption of the second call turns into the title here too.
  EXPECT_EQ(written, "Virhe: ei onnistu\nOrvanti: Suljetaan ohjelma.\n");
}

}  // namespace
