#pragma once
// One X server for all the dialog tests of a test program (the toolkit
// connects once), and the fixture whose tests run on it: skipped where
// Xvfb cannot start.

#include <gtest/gtest.h>

#include "platform/dialog/screen_metrics.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/virtual_display.h"

inline kit::VirtualDisplay& dialogScreen() {
  static kit::VirtualDisplay display;
  return display;
}

class DialogScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!dialogScreen().skipReason.empty()) GTEST_SKIP() << dialogScreen().skipReason;
    env_.set("DISPLAY", dialogScreen().display).unset("WAYLAND_DISPLAY");
    ASSERT_TRUE(krv::platform::openDisplay());
  }

  kit::ScopedEnv env_;
};
