#include "platform/termination.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace krv::platform {
namespace {

void (*handlerOf(int signal))(int) {
  struct sigaction now {};
  ::sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST(TerminationCatch, NotesSigtermWhileItLivesAndGivesTheHandlingBack) {
  const auto before = handlerOf(SIGTERM);
  {
    const TerminationCatch termination;
    EXPECT_FALSE(termination.requested());
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(termination.requested());
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);  // a second one ends the process
  }
  EXPECT_EQ(handlerOf(SIGTERM), before);
  {
    const TerminationCatch again;
    EXPECT_FALSE(again.requested());
    EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
  }
  EXPECT_EQ(handlerOf(SIGTERM), before);
}

}  // namespace
}  // namespace krv::platform
