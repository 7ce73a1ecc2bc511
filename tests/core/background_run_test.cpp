#include "engine/core/background_run.h"

#include <gtest/gtest.h>

#include "platform/process.h"

namespace halvex {
namespace {

TEST(BackgroundRun, VariableValues) {
  const auto saved = krv::platform::getEnv(kBackgroundVariable);
  struct Case {
    const char* value;  // nullptr = not set
    bool expected;
  };
  const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"00", true}, {"ja", true}};
  for (const Case& c : cases) {
    if (c.value == nullptr) {
      krv::platform::unsetEnv(kBackgroundVariable);
    } else {
      krv::platform::setEnv(kBackgroundVariable, c.value);
    }
    EXPECT_EQ(isBackgroundRun(), c.expected) << (c.value ? c.value : "(nicht gesetzt)");
  }
  if (saved) {
    krv::platform::setEnv(kBackgroundVariable, *saved);
  } else {
    krv::platform::unsetEnv(kBackgroundVariable);
  }
}

TEST(LoopEnd, EndsByQuitTimeOrWhenABackgroundRunHasNothingLeft) {
  struct Case {
    double quitAt;
    bool screenshotWanted;
    bool background;
    double now;
    bool screenshotTaken;
    bool ends;
  };
  const Case cases[] = {
      // A positive quit time decides alone, in every run.
      {2.0, false, false, 1.9, false, false},
      {2.0, false, false, 2.0, false, true},
      {2.0, true, true, 0.5, true, false},  // the screenshot does not end it early
      {2.0, true, true, 2.0, false, true},  // nor keep it going
      // A visible run without one runs until its window is closed.
      {0.0, false, false, 1000.0, false, false},
      {0.0, true, false, 1000.0, true, false},
      // A background run without one: after the first frame, or right
      // after the screenshot; 0, negative and unread times alike.
      {0.0, false, true, 0.0, false, true},
      {-1.0, false, true, 0.0, false, true},
      {0.0, true, true, 0.5, false, false},
      {0.0, true, true, 1.0, true, true},
      {-1.0, true, true, 1.0, true, true},
  };
  for (const Case& c : cases) {
    const LoopEnd end(c.quitAt, c.screenshotWanted, c.background);
    EXPECT_EQ(end.reached(c.now, c.screenshotTaken), c.ends)
        << "quit " << c.quitAt << ", screenshot " << c.screenshotWanted << "/" << c.screenshotTaken << ", background "
        << c.background << ", now " << c.now;
  }
}

}  // namespace
}  // namespace halvex
