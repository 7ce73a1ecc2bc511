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

}  // namespace
}  // namespace halvex
