// A frame drawn in bands of rows on several threads is the frame drawn on
// one: figures stand across the bands' edges, so their triangles are cut
// by the bands, and the shadows and the occlusion are cut with them.

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/render/band_pool.h"
#include "engine/render/room_view.h"
#include "tests/render/figure_room_scene.h"

namespace halvex {
namespace {

struct BandCase {
  int threads;
  int figures;
  int scrollX;
  int scrollY;
};

class RoomViewBands : public testing::TestWithParam<BandCase> {
 protected:
  static const scene::FigureRoomScene& room() {
    static const scene::FigureRoomScene scene;
    return scene;
  }
};

TEST_P(RoomViewBands, FrameEqualsTheOneThreadFrame) {
  const BandCase c = GetParam();
  const std::vector<ModelInstance> figures = room().figures(c.figures);
  RoomView single(room().pak(), room().data(), 1);
  RoomView banded(room().pak(), room().data(), c.threads);
  single.setShadow(room().shadow());
  banded.setShadow(room().shadow());
  EXPECT_EQ(banded.threads(), c.threads);
  Surface expected(scene::kWidth, scene::kHeight);
  Surface actual(scene::kWidth, scene::kHeight);
  const RenderStats want = single.render(expected, c.scrollX, c.scrollY, figures, RenderOptions{});
  // Twice, so that the second frame starts from the scratch the first left.
  for (int frame = 0; frame < 2; ++frame) {
    const RenderStats got = banded.render(actual, c.scrollX, c.scrollY, figures, RenderOptions{});
    EXPECT_EQ(got.faces, want.faces);
    EXPECT_EQ(got.modelPixels, want.modelPixels);
    EXPECT_EQ(got.hiddenPixels, want.hiddenPixels);
    EXPECT_EQ(got.shadowPixels, want.shadowPixels);
    int differing = 0;
    for (int y = 0; y < scene::kHeight; ++y) {
      for (int x = 0; x < scene::kWidth; ++x) differing += actual.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomViewBands,
                         testing::Values(BandCase{2, 12, 0, 0}, BandCase{3, 4, 0, 0}, BandCase{5, 12, 0, 0},
                                         BandCase{8, 12, 0, 0}, BandCase{7, 1, 0, 0}, BandCase{4, 12, 40, -30},
                                         BandCase{6, 12, -25, 17}));

// Every job number of a round runs exactly once, round after round, and
// the caller sees the jobs' writes when run returns.
TEST(BandPool, RunsEveryJobOnceARound) {
  BandPool pool(4);
  EXPECT_EQ(pool.threads(), 4);
  for (int count : {0, 1, 3, 4, 9, 64}) {
    for (int round = 0; round < 20; ++round) {
      std::vector<int> runs(static_cast<std::size_t>(count), 0);
      pool.run(count, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
      for (int i = 0; i < count; ++i) ASSERT_EQ(runs[static_cast<std::size_t>(i)], 1) << count << " " << i;
    }
  }
}

TEST(BandPool, OneThreadRunsOnTheCaller) {
  BandPool pool(1);
  EXPECT_EQ(pool.threads(), 1);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> elsewhere{0};
  pool.run(5, [&](int) { elsewhere += std::this_thread::get_id() != caller ? 1 : 0; });
  EXPECT_EQ(elsewhere.load(), 0);
}

TEST(BandPool, UsableCoresStaysWithinItsBounds) {
  EXPECT_GE(usableCores(8), 1);
  EXPECT_LE(usableCores(8), 8);
  EXPECT_EQ(usableCores(1), 1);
}

}  // namespace
}  // namespace halvex
