// When a viewer's loop ends by itself: a background run without pictures
// after its first frame, unless the mode asks to play on (the UI demo),
// and with a screenshot once it is saved; a quit time before the
// screenshot's takes the picture of the last frame.

#include "engine/tools/viewers/viewer_loop.h"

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

TEST(ViewerLoop, QuittingBeforeTheScreenshotTakesItOfTheLastFrame) {
  kit::ScopedEnv env;
  env.set(kBackgroundVariable, "1");
  const kit::TempFolder folder;
  ViewerLoop loop(0.5, folder.file("bild.bmp"), 1.0);
  EXPECT_FALSE(loop.passDone(Surface(4, 4), 0.2));
  EXPECT_FALSE(fileExists(folder.file("bild.bmp")));
  EXPECT_TRUE(loop.passDone(Surface(4, 4), 0.6));
  EXPECT_TRUE(fileExists(folder.file("bild.bmp")));
}

}  // namespace
}  // namespace halvex
