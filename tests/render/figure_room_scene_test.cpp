// The frames of the room-view benchmark, pinned to the pixel: the faster
// drawing must give exactly the picture the plain one gave.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/room_view.h"
#include "tests/render/figure_room_scene.h"

namespace halvex {
namespace {

// FNV-1a over the pixels' bytes, low byte first.
std::uint64_t pixelHash(const Surface& surface) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  const std::size_t count = static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t pixel = surface.pixels()[i];
    for (int b = 0; b < 4; ++b) {
      hash = (hash ^ (pixel & 0xFF)) * 0x100000001B3ull;
      pixel >>= 8;
    }
  }
  return hash;
}

// Taken from the frames as drawn before the drawing was made faster. One
// view draws them all in turn, as a game draws frame after frame.
TEST(FigureRoomScene, FramesMatchTheirChecksums) {
  struct Case {
    int figures;
    RenderStats stats;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}, 0xCC191DA8C9240133ull},
      {1, {1008, 5062, 0, 154}, 0x31821CA8FA354AA0ull},
      {4, {4032, 20876, 0, 612}, 0xA1D2DF42B3DA81E0ull},
      {12, {12096, 34817, 4008, 893}, 0xD455E052513B12F0ull},
  };
  const scene::FigureRoomScene room;
  RoomView view(room.pak(), room.data());
  view.setShadow(room.shadow());
  Surface target(scene::kWidth, scene::kHeight);
  for (const Case& c : cases) {
    const RenderStats stats = view.render(target, 0, 0, room.figures(c.figures), RenderOptions{});
    EXPECT_EQ(stats.faces, c.stats.faces) << c.figures;
    EXPECT_EQ(stats.modelPixels, c.stats.modelPixels) << c.figures;
    EXPECT_EQ(stats.hiddenPixels, c.stats.hiddenPixels) << c.figures;
    EXPECT_EQ(stats.shadowPixels, c.stats.shadowPixels) << c.figures;
    EXPECT_EQ(pixelHash(target), c.hash) << c.figures << std::hex << " 0x" << pixelHash(target);
  }
}

}  // namespace
}  // namespace halvex
