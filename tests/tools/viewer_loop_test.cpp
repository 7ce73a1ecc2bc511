// When a viewer's loop ends by itself: a background run without pictures
// after its first frame, unless the mode asks to play on (the UI demo),
// and with a screenshot once it is saved.

#include "engine/tools/viewer_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "engine/core/background_run.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

TEST(ViewerLoop, FirstPassEndsTheRunOrNot) {
  struct Case {
    const char* name;
    bool background;
    bool shot;
    bool idleEnds;
    bool ends;
  };
  const Case cases[] = {
      {"hidden, nothing to take", true, false, true, true},
      {"hidden, nothing to take, playing on", true, false, false, false},
      {"hidden with a screenshot, playing on", true, true, false, true},
      {"hidden with a screenshot", true, true, true, true},
      {"visible with a screenshot", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::ScopedEnv env;
    if (c.background) {
      env.set(kBackgroundVariable, "1");
    } else {
      env.unset(kBackgroundVariable);
    }
    const kit::TempFolder folder;
    const std::string shot = c.shot ? folder.file("bild.bmp") : std::string();
    ViewerLoop loop(0.0, shot, 0.0, false, c.idleEnds);
    EXPECT_EQ(loop.passDone(Surface(4, 4), 0.0), c.ends);
    EXPECT_EQ(fileExists(folder.file("bild.bmp")), c.shot);
  }
}

}  // namespace
}  // namespace halvex
