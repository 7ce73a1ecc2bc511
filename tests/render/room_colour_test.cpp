#include "engine/render/room_colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/brighten_frame.h"
#include "tests/render/sample_room.h"

namespace halvex {
namespace {

using test::rgb;
using test::sampleRoom;

// Channels are clamped to 0..255 and only their top 6 bits pick the cell:
// 103 and 100 share one. The kit's palette and cube give the answers.
TEST(RoomColour, ClampsAndPicksTheCubeCell) {
  const test::SampleRoom& room = sampleRoom();
  struct Case {
    int r, g, b;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {7, 50, 248, room.cubeColour(7, 50, 248)},
      {103, 100, 2, room.cubeColour(100, 100, 0)},
      {-5, 300, 128, room.cubeColour(0, 255, 128)},
      {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, room.cubeColour(0, 255, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roomColour(room.view(), c.r, c.g, c.b), c.expected) << c.r << " " << c.g << " " << c.b;
  }
  // A colour of the palette lands on itself when the cube maps it back:
  // entry 0 (0, 1, 255) is the nearest colour to its own cell.
  EXPECT_EQ(roomColour(room.view(), 0, 1, 255), room.paletteColour(0));
}

// A surface of four pixels in runs: A A B A. Each pixel gets the cube's
// colour of its own channels times the factor (plus 0.5, truncated), so a
// result kept from the previous run shows.
TEST(BrightenFrame, Factors) {
  const test::SampleRoom& room = sampleRoom();
  const std::uint32_t a = rgb(100, 0, 200);
  const std::uint32_t b = rgb(0, 0, 0);  // does not change in value, but is remapped
  struct Case {
    float factor;
    std::uint32_t newA;  // what A and B become
    std::uint32_t newB;
  };
  const Case cases[] = {
      {1.005f, a, b},
      {0.995f, a, b},
      {std::numeric_limits<float>::quiet_NaN(), a, b},
      // 100 × 1.02 + 0.5 = 102.5 → 102; 200 × 1.02 + 0.5 = 204.5 → 204.
      {1.02f, room.cubeColour(102, 0, 204), room.cubeColour(0, 0, 0)},
      // 100 × 0.5 + 0.5 = 50.5 → 50; 200 → 100.
      {0.5f, room.cubeColour(50, 0, 100), room.cubeColour(0, 0, 0)},
      // 200 × 2 = 400 is held at 255.
      {2.0f, room.cubeColour(200, 0, 255), room.cubeColour(0, 0, 0)},
      {-1.0f, room.cubeColour(0, 0, 0), room.cubeColour(0, 0, 0)},
  };
  for (const Case& c : cases) {
    Surface surface(4, 1);
    const std::uint32_t before[4] = {a, a, b, a};
    for (int x = 0; x < 4; ++x) surface.row(0)[x] = before[x];
    brightenFrame(surface, room.view(), c.factor);
    EXPECT_EQ(surface.pixel(0, 0), c.newA) << c.factor;
    EXPECT_EQ(surface.pixel(1, 0), c.newA) << c.factor;
    EXPECT_EQ(surface.pixel(2, 0), c.newB) << c.factor;
    EXPECT_EQ(surface.pixel(3, 0), c.newA) << c.factor;
  }
  EXPECT_NE(room.cubeColour(0, 0, 0), b) << "black must not be a colour of the room palette here";
}

}  // namespace
}  // namespace halvex
