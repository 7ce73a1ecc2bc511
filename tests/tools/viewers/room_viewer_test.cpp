/*
 * Exercises RoomViewer, which loads a room from the game folder, keeps its depth range and a
 * scroll clamped to the picture, reacts to keys and draws the picture with one of several
 * overlays, as well as the clipped line drawing it uses. RoomFolder writes a 320 × 240 sample room
 * and a 1000 × 600 copy, so one room fits inside the 640 × 480 view and one does not. The overlay
 * test reads the same pak and occlusion data directly, so it can predict the exact colour of each
 * overlay pixel. handleInput returns whether something changed that needs a redraw.
 */
#include "engine/tools/viewers/room_viewer.h"
#include "engine/tools/viewers/clipped_line.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "tests/window/fake_window_backend.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

// A game folder holding the kit's sample room (320 × 240) and a wide one.
struct RoomFolder {
  kit::TempFolder folder;
  DataRoot root{folder.path()};

  RoomFolder() {
    kit::writeRoom(folder.path(), "kit/sample", kit::sampleRoomSpec());
    kit::RoomSpec wide = kit::sampleRoomSpec();
    wide.width = 1000;
    wide.height = 600;
    kit::writeRoom(folder.path(), "kit/wide", wide);
  }
};

GameWindow fakeWindow() { return GameWindow(std::make_unique<fake::FakeWindowBackend>(), "t", 640, 480); }

// The depth range is the nearest and farthest occlusion layer of the room. rfind(…, 0) == 0 means
// the log begins with the summary line.
TEST(RoomViewer, LoadsRoomAndDepthRange) {
  RoomFolder game;
  RoomViewer viewer(game.root);
  testing::internal::CaptureStderr();
  viewer.loadRoom("kit/sample");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(viewer.roomName(), "kit/sample");
  EXPECT_EQ(viewer.minDepth(), 300.0f);  // the pillar's layer
  EXPECT_EQ(viewer.maxDepth(), 800.0f);  // the ledge's layer
  EXPECT_EQ(log.rfind("Raum kit/sample: 320x240, 6 Flächen, 22 Ecken, Kamera 25.0 mm, Filmbreite 32.0 mm\n", 0), 0u)
      << log;
}

// A load that throws leaves the previously loaded room in place.
TEST(RoomViewer, FailedLoadKeepsTheRoom) {
  RoomFolder game;
  RoomViewer viewer(game.root);
  testing::internal::CaptureStderr();
  viewer.loadRoom("kit/sample");
  EXPECT_THROW(viewer.loadRoom("kit/fehlt"), std::runtime_error);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(viewer.roomName(), "kit/sample");
}

// Clamping to picture minus view: 5000 becomes 1000 − 640 = 360 and 600 − 480 = 120, and a
// negative scroll becomes 0.
TEST(RoomViewer, ScrollStaysOnThePicture) {
  RoomFolder game;
  RoomViewer viewer(game.root);
  testing::internal::CaptureStderr();
  viewer.loadRoom("kit/wide");
  viewer.setScroll(5000, 5000);
  EXPECT_EQ(viewer.scrollX(), 360);
  EXPECT_EQ(viewer.scrollY(), 120);
  viewer.setScroll(-50, -50);
  EXPECT_EQ(viewer.scrollX(), 0);
  EXPECT_EQ(viewer.scrollY(), 0);
  viewer.loadRoom("kit/sample");  // smaller than the view: always at (0, 0)
  testing::internal::GetCapturedStderr();
  viewer.setScroll(100, 100);
  EXPECT_EQ(viewer.scrollX(), 0);
  EXPECT_EQ(viewer.scrollY(), 0);
}

// With no room loaded, input changes nothing. Right and Down each move the scroll 8 pixels, while
// Left and Right held together cancel out. Tab steps the mode once per press, wrapping from 3 to
// 0, so four presses from 3 give 0, 1, 2, 3.
TEST(RoomViewer, KeysScrollAndTabStepsOncePerPress) {
  RoomFolder game;
  RoomViewer viewer(game.root);
  GameWindow window = fakeWindow();
  EXPECT_FALSE(viewer.handleInput(window, 640, 480));  // no room yet
  testing::internal::CaptureStderr();
  viewer.loadRoom("kit/wide");
  testing::internal::GetCapturedStderr();
  viewer.overlayMode = 3;  // as with -overlay

  window.keys[vk::kRight] = true;
  window.keys[vk::kDown] = true;
  EXPECT_TRUE(viewer.handleInput(window, 640, 480));
  EXPECT_EQ(viewer.scrollX(), 8);
  EXPECT_EQ(viewer.scrollY(), 8);
  window.keys[vk::kLeft] = true;  // both held: no change sideways
  window.keys[vk::kDown] = false;
  EXPECT_FALSE(viewer.handleInput(window, 640, 480));
  window.keys = {};

  std::vector<int> modes;
  for (int press = 0; press < 4; ++press) {
    window.keys[vk::kTab] = true;
    EXPECT_TRUE(viewer.handleInput(window, 640, 480));
    EXPECT_FALSE(viewer.handleInput(window, 640, 480));  // still held
    modes.push_back(viewer.overlayMode);
    window.keys[vk::kTab] = false;
    EXPECT_FALSE(viewer.handleInput(window, 640, 480));
  }
  EXPECT_EQ(modes, (std::vector<int>{0, 1, 2, 3}));
}

// The viewer's overlays against the room's own occlusion and the picture.
TEST(RoomViewer, OverlaysMixDepthRampAndDrawFloorsOnTop) {
  RoomFolder game;
  RoomViewer viewer(game.root);
  testing::internal::CaptureStderr();
  viewer.loadRoom("kit/sample");
  testing::internal::GetCapturedStderr();
  // The room is parsed again independently, to get the palette colours and occlusion depths the
  // overlays must match.
  const ByteBuffer pak = readFile(game.root.roomPakPath("kit/sample"));
  const PakRoom room = parsePak(pak.data(), pak.size());
  const RoomData data = readRoomData(room.sections);

  Surface plain(640, 480);
  viewer.draw(plain);
  // The plain view copies each picture pixel's palette colour, and area beyond the 320 × 240
  // picture stays 0.
  EXPECT_EQ(plain.pixel(5, 7), room.picture.palette.colour(room.picture.pixels[7 * 320 + 5]));
  EXPECT_EQ(plain.pixel(400, 300), 0u);  // beyond the picture

  viewer.overlayMode = 2;
  Surface ramp(640, 480);
  viewer.draw(ramp);
  // The same half mix as the overlay polygons: each channel halved with its low bit dropped, then
  // summed.
  auto mixed = [](std::uint32_t colour, std::uint32_t pixel) {
    return ((colour >> 1) & 0x7F7F7F) + ((pixel >> 1) & 0x7F7F7F);
  };
  int uncovered = 0, nearest = 0, farthest = 0, untouched = 0;
  // The loops start at 33 and skip multiples of 32 to step over the tile grid's lines, which the
  // overlay draws on top.
  for (int y = 33; y < 240; ++y) {  // below the tile grid's top lines
    for (int x = 33; x < 320; ++x) {
      if (x % 32 == 0 || y % 32 == 0) continue;  // tile grid lines
      const float d = data.occlusion.depthAt(x, y);
      const std::uint32_t before = plain.pixel(x, y);
      const std::uint32_t after = ramp.pixel(x, y);
      // Depth 0 is left as it was, a negative depth is mixed with 0xC800C8, and the range ends 300
      // and 800 are mixed with the ramp's end colours. The final count check requires every
      // sampled pixel to fall into one of these four cases.
      if (d == 0.0f) {
        untouched += after == before;
      } else if (d < 0.0f) {
        uncovered += after == mixed(0xC800C8, before);
      } else if (d == 300.0f) {
        nearest += after == mixed(0xFF0000, before);  // v = 0: red
      } else if (d == 800.0f) {
        farthest += after == mixed(0x007FFF, before);  // v = 1: (0, 127, 255)
      }
    }
  }
  EXPECT_GT(uncovered, 0);
  EXPECT_GT(nearest, 0);
  EXPECT_GT(farthest, 0);
  EXPECT_GT(untouched, 0);
  int expectedCount = 0;
  for (int y = 33; y < 240; ++y)
    for (int x = 33; x < 320; ++x) expectedCount += x % 32 != 0 && y % 32 != 0;
  EXPECT_EQ(uncovered + nearest + farthest + untouched, expectedCount);

  viewer.overlayMode = 1;
  Surface edges(640, 480);
  viewer.draw(edges);
  // The hall's front edge runs from (-200, 0, 0) to (200, 0, 0) through the
  // point the camera looks at, the picture's centre.
  EXPECT_EQ(edges.pixel(160, 120), 0x28FF28u);
  // Points 100 pixels either side on the same picture row also lie on that edge.
  EXPECT_EQ(edges.pixel(60, 120), 0x28FF28u);
  EXPECT_EQ(edges.pixel(260, 120), 0x28FF28u);
}

// Each case draws into a 5 × 3 surface. Endpoints are rounded with halves away from zero, the line
// is clipped to the surface, and the last point is drawn too. A reversed line steps from its own
// start, so its stair falls differently.
TEST(ClippedLine, ClipsAndIncludesTheLastPoint) {
  struct Case {
    float x0, y0, x1, y1;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {-5, -5, -1, 3, {".....", ".....", "....."}},           // wholly outside
      {4, -10, 4, 10, {"....#", "....#", "....#"}},           // x = width - 1
      {0, 0, 4, 2, {"#....", ".##..", "...##"}},              // shallow diagonal, stepped by hand
      {-2, 1, 9, 1, {".....", "#####", "....."}},             // clipped both ends
      {2.5f, 1.5f, 2.5f, 1.5f, {".....", ".....", "...#."}},  // halves away from zero
      {4, 2, 0, 0, {"##...", "..##.", "....#"}},              // backwards: the steps fall the other way
  };
  for (const Case& c : cases) {
    Surface s(5, 3);
    drawClippedLine(s, c.x0, c.y0, c.x1, c.y1, 1);
    std::vector<std::string> rows;
    for (int y = 0; y < 3; ++y) {
      std::string row;
      for (int x = 0; x < 5; ++x) row += s.pixel(x, y) ? '#' : '.';
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.expected) << c.x0 << "," << c.y0 << " – " << c.x1 << "," << c.y1;
  }
}

}  // namespace
}  // namespace halvex
