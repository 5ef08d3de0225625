#include <gtest/gtest.h>

#include <string>

#include "KvDialogs.h"

namespace {

struct Shown {
  std::string caption;
  std::string message;
  int flags = -1;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedTitle_ = ApplicationTitle;
    ApplicationTitle = "Orvanti";
  }
  void TearDown() override {
    SetMessageBoxHandler(nullptr);
    ApplicationTitle = savedTitle_;
  }
  // A handler that records the box and answers with the given button.
  void Answer(int button) {
    SetMessageBoxHandler([this, button](const std::string& caption, const std::string& message, int flags) {
      shown_ = {caption, message, flags};
      return button;
    });
  }

  Shown shown_;
  std::string savedTitle_;
};

TEST_F(DialogTest, ShowInfoPassesTextsAndFlagsThrough) {
  Answer(kIdCancel);
  const std::string message = "Orvanti 2.1\nrivi kaksi\n" + std::string(100000, 'x');
  EXPECT_EQ(ShowInfo("Tietoja", message, kMbOk), kIdCancel);
  EXPECT_EQ(shown_.caption, "Tietoja");
  EXPECT_EQ(shown_.message, message);
  EXPECT_EQ(shown_.flags, kMbOk);
}

TEST_F(DialogTest, EmptyCaptionShowsTheApplicationTitle) {
  Answer(kIdOk);
  ShowInfo("", "Suljetaan ohjelma.", kMbOk);
  EXPECT_EQ(shown_.caption, "Orvanti");
}

TEST_F(DialogTest, AskOkCancelIsTrueForOkOnly) {
  struct Case {
    int button;
    bool expected;
  };
  const Case cases[] = {{kIdOk, true}, {kIdCancel, false}, {0, false}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Answer(c.button);
    EXPECT_EQ(AskOkCancel("", "Suljetaan ohjelma."), c.expected);
    EXPECT_EQ(shown_.flags, 33);
    EXPECT_EQ(shown_.caption, "Orvanti");
    EXPECT_EQ(shown_.message, "Suljetaan ohjelma.");
  }
}

TEST_F(DialogTest, WithoutAHandlerTheMessageGoesToStandardError) {
  testing::internal::CaptureStderr();
  const int button = ShowInfo("Virhe", "ei onnistu", kMbOk);
  const bool ok = AskOkCancel("", "Suljetaan ohjelma.");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(button, kIdOk);
  EXPECT_TRUE(ok);
  EXPECT_EQ(written, "Virhe: ei onnistu\nOrvanti: Suljetaan ohjelma.\n");
}

}  // namespace
