/*
 * Checks that displayAvailable reports a display only when DISPLAY or WAYLAND_DISPLAY holds a
 * non-empty value: an unset or empty variable counts as none, and either one alone is enough.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include "tests/kit/scoped_env.h"

namespace krv::platform {
namespace {

TEST(Display, AvailableOnlyWithANamedDisplay) {
  struct Case {
    const char* display;  // nullptr: not set
    const char* wayland;
    bool expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, false},    {"", "", false},         {":0", nullptr, true},
      {nullptr, "wayland-0", true}, {"", "wayland-1", true},
  };
  for (const Case& c : cases) {
    // Every case sets or unsets both variables, so no case depends on what the case before it left
    // in the environment.
    kit::ScopedEnv env;
    if (c.display) {
      env.set("DISPLAY", c.display);
    } else {
      env.unset("DISPLAY");
    }
    if (c.wayland) {
      env.set("WAYLAND_DISPLAY", c.wayland);
    } else {
      env.unset("WAYLAND_DISPLAY");
    }
    EXPECT_EQ(displayAvailable(), c.expected) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
  }
}

}  // namespace
}  // namespace krv::platform
