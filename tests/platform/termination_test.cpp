/*
 * Checks that a TerminationCatch, while it lives, notes SIGTERM or SIGINT instead of ending the
 * process, leaves the default action in place after the first signal, and on destruction gives
 * back the handler it found; a second object starts unrequested.
 */
#include "platform/termination.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace krv::platform {
namespace {

// Reads the current disposition by passing a null new action to sigaction, which changes nothing.
void (*handlerOf(int signal))(int) {
  struct sigaction now {};
  ::sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

// SIGTERM and Ctrl+C's SIGINT alike.
TEST(TerminationCatch, NotesTheSignalWhileItLivesAndGivesTheHandlingBack) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const auto before = handlerOf(signal);
    {
      const TerminationCatch termination;
      EXPECT_FALSE(termination.requested());
      ASSERT_EQ(::raise(signal), 0);
      EXPECT_TRUE(termination.requested());
      EXPECT_EQ(handlerOf(signal), SIG_DFL);  // a second one ends the process
    }
    EXPECT_EQ(handlerOf(signal), before);
    {
      const TerminationCatch again;
      EXPECT_FALSE(again.requested());
      EXPECT_NE(handlerOf(signal), SIG_DFL);
    }
    EXPECT_EQ(handlerOf(signal), before);
  }
}

}  // namespace
}  // namespace krv::platform
