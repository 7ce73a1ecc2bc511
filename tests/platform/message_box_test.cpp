/*
 * Checks the message-box module without a display: displayAvailable needs a non-empty DISPLAY or
 * WAYLAND_DISPLAY, and with neither set, showErrorBox writes only the line "program: text" to
 * standard error, in the same form writeErrorText uses.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "tests/kit/scoped_env.h"

namespace krv::platform {
namespace {

TEST(MessageBox, DisplayAvailableOnlyWithANamedDisplay) {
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

TEST(MessageBox, WithoutADisplayOnlyTheLineIsWritten) {
  kit::ScopedEnv env;
  // With both variables gone showErrorBox cannot open a box, so the captured standard error must
  // hold exactly its line followed by writeErrorText's.
  env.unset("DISPLAY").unset("WAYLAND_DISPLAY");
  ::testing::internal::CaptureStderr();
  showErrorBox("halvex.exe", "Fenster ließ sich nicht anlegen");
  writeErrorText("halvex.exe", "zweite Zeile");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "halvex.exe: Fenster ließ sich nicht anlegen\nhalvex.exe: zweite Zeile\n");
}

}  // namespace
}  // namespace krv::platform
