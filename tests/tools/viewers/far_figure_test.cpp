// A figure placed far off the room (-actor model::1e12,0) projects far off
// the picture; converting that projection to a scroll once overflowed. The
// view now scrolls to the picture's edge nearest the figure.

#include <gtest/gtest.h>

#include "engine/tools/viewers/room_scene_viewer.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

TEST(RoomSceneViewer, FigureFarOffScrollsToTheNearestEdge) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  kit::RoomSpec wide = kit::sampleRoomSpec();
  wide.width = 1200;
  wide.height = 900;
  kit::writeRoom(folder.path(), "demo/weit", wide);
  const DataRoot root(folder.path());

  struct Case {
    const char* position;
    int scrollX;
  };
  const Case cases[] = {
      {"1e12,0", 1200 - 640},
      {"3e38,0", 1200 - 640},
      {"-1e12,0", 0},
      {"-3e38,0", 0},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const RoomSceneViewer viewer(root, "demo/weit", {std::string(kit::kDemoFigure) + "::" + c.position}, 0, 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(viewer.scrollX(), c.scrollX) << c.position;
    EXPECT_GE(viewer.scrollY(), 0) << c.position;
    EXPECT_LE(viewer.scrollY(), 900 - 480) << c.position;
  }
}

}  // namespace
}  // namespace halvex
