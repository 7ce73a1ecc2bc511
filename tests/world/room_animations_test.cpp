// The room's 2D animations: their frame at a tick, the frames written into
// a room script's play word, held and paused films, and the order they are
// drawn in.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/script/sct_file.h"
#include "engine/world/world.h"
#include "tests/kit/sct_assembler.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

// The play word: word 0 plays (1), holds (0) or has ended (-1); word 1
// gets the frame. A second word pair follows.
constexpr std::int32_t kPlayWord = static_cast<std::int32_t>(kScriptDataBase);
constexpr std::int32_t kUntouched = 99;

const SctFile& playWordScript() {
  static const std::vector<std::uint8_t> bytes = kit::sctBytes(R"(
    script init { }
    data {
      play:  word 1
      frame: word 99
      last:  word 1
    }
  )");
  static const SctFile file = loadSct(viewOf(bytes));
  return file;
}

RoomAnimation film(bool loop, std::int32_t frameCount, double msPerFrame) {
  RoomAnimation animation;
  animation.ownerKey = kRoomAnimationBase + 1;
  animation.loop = loop ? 1 : 0;
  animation.frameCount = frameCount;
  animation.msPerFrame = msPerFrame;
  return animation;
}

struct FrameCase {
  bool loop;
  std::int32_t frameCount;
  double msPerFrame;
  std::int64_t start;
  std::int64_t tick;
  std::int64_t want;
};

TEST(RoomAnimation, TheFrameAtATickCountsFromOne) {
  const std::vector<FrameCase> cases = {
      {true, 4, 100, 0, 0, 1},
      {true, 4, 100, 0, 2, 1},  // 66.7 ms
      {true, 4, 100, 0, 3, 2},
      {true, 4, 100, 0, 300, 101},  // a looping film counts on
      {false, 4, 100, 0, 300, 4},   // the last frame
      {false, 0, 100, 0, 300, 1},
      {true, 4, 0.25, 0, 3, 101},  // at least a millisecond a frame
      {false, 4, 100, 30, 0, -9},  // before its start: −10 frames, not limited
      {true, 4, 1, 0, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()},
  };
  for (const FrameCase& row : cases) {
    RoomAnimation animation = film(row.loop, row.frameCount, row.msPerFrame);
    animation.startTick = row.start;
    EXPECT_EQ(animation.frameAt(row.tick), row.want)
        << row.loop << " " << row.frameCount << " " << row.msPerFrame << " " << row.start << " " << row.tick;
  }
}

class RoomAnimationTest : public KitWorldTest {
 protected:
  RoomAnimationTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr) {
    world.scriptVm->load(playWordScript(), "probe/halle", "probe");
  }

  // Updates and advances the tick as the World's tick does, n times; the
  // play word after each, "word 0/word 1".
  std::string run(int ticks) {
    std::string out;
    for (int i = 0; i < ticks; ++i) {
      world.updateRoomAnimations();
      ++world.tickCount;
      out += (out.empty() ? "" : " ") + std::to_string(world.scriptVm->wordAt(kPlayWord, 0)) + "/" +
             std::to_string(world.scriptVm->wordAt(kPlayWord, 1));
    }
    return out;
  }

  World world;
};

struct PlayWordCase {
  const char* name;
  RoomAnimation animation;
  std::int32_t play;  // word 0 at the start
  int ticks;
  const char* want;
};

TEST_F(RoomAnimationTest, FramesAreWrittenIntoThePlayWord) {
  const std::vector<PlayWordCase> cases = {
      // 33.3 ms a tick, 100 ms a frame.
      {"looping", film(true, 4, 100), 1, 12, "1/0 1/0 1/1 1/1 1/1 1/2 1/2 1/2 1/3 1/3 1/3 1/0"},
      {"to its end", film(false, 3, 100), 1, 10, "1/0 1/0 1/1 1/1 1/1 1/2 1/2 1/2 -1/2 -1/2"},
      {"50 ms a frame", film(true, 3, 50), 1, 6, "1/0 1/1 1/2 1/2 1/0 1/1"},
      {"held", film(true, 4, 100), 0, 3, "0/99 0/99 0/99"},
      {"without frames", film(false, 0, 100), 1, 2, "-1/99 -1/99"},
  };
  for (const PlayWordCase& row : cases) {
    SCOPED_TRACE(row.name);
    world.tickCount = 0;
    world.scriptVm->setDataWord(0, row.play);
    world.scriptVm->setDataWord(1, kUntouched);
    RoomAnimation animation = row.animation;
    animation.playWordAddress = kPlayWord;
    world.roomAnimations = {animation};
    EXPECT_EQ(run(row.ticks), row.want);
    EXPECT_EQ(world.roomAnimations[0].stopped, row.play == 0 ? 1 : 0);
    // A held film keeps its frame: its start moves on with the tick.
    EXPECT_EQ(world.roomAnimations[0].startTick, row.play == 0 ? row.ticks : 0);
  }
}

TEST_F(RoomAnimationTest, AHeldFilmGoesOnWhereItStopped) {
  RoomAnimation animation = film(true, 4, 100);
  animation.playWordAddress = kPlayWord;
  world.roomAnimations = {animation};
  EXPECT_EQ(run(4), "1/0 1/0 1/1 1/1");
  world.scriptVm->setDataWord(0, 0);
  std::string held = "0/1";
  for (int i = 1; i < 30; ++i) held += " 0/1";
  EXPECT_EQ(run(30), held);
  world.scriptVm->setDataWord(0, 1);
  EXPECT_EQ(run(3), "1/1 1/2 1/2");
}

TEST_F(RoomAnimationTest, APauseBitHoldsAFilmWithoutAPlayWordChange) {
  RoomAnimation animation = film(false, 3, 100);
  animation.playWordAddress = kPlayWord;
  world.roomAnimations = {animation};
  world.variables.setObjectWord(animation.ownerKey, 11, 8, 0x40000000 | 1);
  EXPECT_EQ(run(12), "1/99 1/99 1/99 1/99 1/99 1/99 1/99 1/99 1/99 1/99 1/99 1/99");
  EXPECT_EQ(world.roomAnimations[0].startTick, 12);
  EXPECT_EQ(world.roomAnimations[0].lastFrameChangeTick, 0);
  world.variables.setObjectWord(animation.ownerKey, 11, 8, 1);
  EXPECT_EQ(run(3), "1/0 1/0 1/1");
}

TEST_F(RoomAnimationTest, WithoutAPlayWordOnlyTheFrameChangesAreNoted) {
  RoomAnimation animation = film(true, 4, 100);
  world.roomAnimations = {animation};
  std::vector<std::int64_t> changes;
  for (int i = 0; i < 7; ++i) {
    world.updateRoomAnimations();
    ++world.tickCount;
    changes.push_back(world.roomAnimations[0].lastFrameChangeTick);
  }
  EXPECT_EQ(changes, (std::vector<std::int64_t>{0, 0, 3, 3, 3, 6, 6}));
  EXPECT_EQ(world.scriptVm->dataWord(1), kUntouched);

  // A play word whose frame word lies beyond the data gets no frame, but
  // its end all the same.
  RoomAnimation last = film(false, 2, 100);
  last.playWordAddress = kPlayWord + 8;
  last.startTick = world.tickCount;
  world.roomAnimations = {last};
  for (int i = 0; i < 6; ++i) {
    world.updateRoomAnimations();
    ++world.tickCount;
  }
  EXPECT_EQ(world.scriptVm->dataWord(2), -1);
  EXPECT_EQ(world.scriptVm->counters().dataOutside, 0u);

  // Without a room script nothing moves.
  world.scriptVm = std::make_unique<ScriptVm>(world.api, world.variables);
  world.roomAnimations = {animation};
  world.updateRoomAnimations();
  EXPECT_EQ(world.roomAnimations[0].lastFrameChangeTick, 0);
}

TEST_F(RoomAnimationTest, TheFilmWhoseFrameChangedLongestAgoIsDrawnFirst) {
  world.roomAnimations.resize(4);
  const std::vector<std::int64_t> changes = {5, 2, 5, 0};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    world.roomAnimations[i].id = static_cast<std::int32_t>(i);
    world.roomAnimations[i].lastFrameChangeTick = changes[i];
  }
  std::vector<std::int32_t> order;
  for (const RoomAnimation* animation : world.roomAnimationsInDrawOrder()) order.push_back(animation->id);
  EXPECT_EQ(order, (std::vector<std::int32_t>{3, 1, 0, 2}));
}

}  // namespace
}  // namespace halvex::game::test
