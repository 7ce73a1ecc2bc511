/*
 * Checks that a timeline player steps through a program of words, and that an animated sprite
 * draws from it. Non-negative words show an image for stepLength steps. The negative words used
 * here act as events, ends or jumps. The player also counts steps and events, and seeking turns
 * seconds into steps at sixty a second. An animated sprite draws either its fixed image or the
 * timeline's current one. Most cases are table rows: each builds a fresh player and checks the
 * image and the ended flag after every advance.
 */
#include "engine/render/timeline_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/animated_sprite.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/spr_file.h"

namespace halvex {
namespace {

// The program vector is moved into the timeline, so callers hand over their own copy by value.
SprTimeline timeline(std::vector<std::int32_t> program, std::uint32_t stepLength) {
  SprTimeline t;
  t.stepLength = stepLength;
  t.program = std::move(program);
  return t;
}

// One move and what must hold after it.
struct Step {
  // Steps given to advance in one move; the moves of a row add up, and image and ended are what
  // must hold afterwards.
  std::uint64_t advance;
  int image;
  bool ended;
};

// One table row. firstImage and endedAtOnce hold right after construction, before any step; -1 is
// what currentImage gives when no image of the set is shown.
struct Program {
  const char* what;
  std::vector<std::int32_t> words;
  std::uint32_t stepLength;
  std::uint32_t imageCount;
  int firstImage;
  bool endedAtOnce;
  std::vector<Step> steps;
};

TEST(TimelinePlayer, Programs) {
  // In the first row images change every 10 steps: 0 for steps 0–9, 1 for 10–19, 2 for 20–29, then
  // the jump leads back to image 0 at 30. The last move of 25 reaches step 55, 25 into the second
  // round, which is image 2. Word 3 is past an image count of 2, so that row shows -1. A jump to
  // itself or out of the program, like an empty program, ends the player before its first step.
  const Program programs[] = {
      {"loop back to the start", {0, 1, 2, -1, 5}, 10, 3, 0, false,
       {{9, 0, false}, {1, 1, false}, {10, 2, false}, {10, 0, false}, {25, 2, false}}},
      {"image past the set", {3, -4}, 1, 2, -1, false, {{1, -1, true}}},
      {"event passed over", {0, -7, 1}, 1, 2, 0, false, {{1, 1, false}, {1, 1, true}}},
      {"jump outside the program", {-1, 9}, 1, 2, -1, true, {}},
      {"jump to itself", {-1, 5}, 1, 2, -1, true, {}},
      {"empty program", {}, 1, 2, -1, true, {}},
      {"end keeps the image", {1, -4}, 2, 2, 1, false, {{1, 1, false}, {5, 1, true}}},
      {"jump as last word", {0, -1}, 1, 1, 0, false, {{1, 0, true}}},
      {"step length 0 counts as 1", {0, 1}, 0, 2, 0, false, {{1, 1, false}, {1, 1, true}}},
      {"jump loop after an image", {0, -9, -1, 6}, 1, 1, 0, false, {{1, 0, true}}},
      {"zero steps change nothing", {0, 1}, 4, 2, 0, false, {{0, 0, false}, {3, 0, false}, {0, 0, false}, {1, 1, false}}},
  };
  for (const Program& p : programs) {
    TimelinePlayer player(timeline(p.words, p.stepLength), p.imageCount);
    // Messages carry the row's name and the move index, so a failing row can be found in the
    // table.
    EXPECT_EQ(player.currentImage(), p.firstImage) << p.what;
    EXPECT_EQ(player.ended(), p.endedAtOnce) << p.what;
    int n = 0;
    for (const Step& s : p.steps) {
      player.advance(s.advance);
      EXPECT_EQ(player.currentImage(), s.image) << p.what << " move " << n;
      EXPECT_EQ(player.ended(), s.ended) << p.what << " move " << n;
      ++n;
    }
  }
}

TEST(TimelinePlayer, CountersEventsAndWords) {
  // Image 0, events -7 and -8, image 1, end. With 3 steps an image, 4 steps are 3 in image 0 and 1
  // in image 1, with both events passed on the way.
  TimelinePlayer player(timeline({0, -7, -8, 1, -4}, 3), 2);
  EXPECT_EQ(player.stepLength(), 3u);
  EXPECT_EQ(player.wordCount(), 5u);
  player.advance(4);
  EXPECT_EQ(player.totalSteps(), 4u);
  EXPECT_EQ(player.stepsInImage(), 1u);
  EXPECT_EQ(player.events(), (std::vector<std::int32_t>{-7, -8}));
  player.advance(100);  // ends after image 1's three steps; the rest is dropped
  EXPECT_TRUE(player.ended());
  EXPECT_EQ(player.totalSteps(), 6u);
  // An ended player counts no further steps.
  player.advance(5);
  EXPECT_EQ(player.totalSteps(), 6u);

  // A looping timeline with an event keeps only the first events.
  TimelinePlayer loop(timeline({0, -9, -1, 5}, 1), 1);
  // The program loops on image 0: each step passes event -9 and jumps back, so 1000 steps count
  // 1000 events while the kept list stops at kMaxEvents.
  loop.advance(1000);
  EXPECT_EQ(loop.eventCount(), 1000u);
  EXPECT_EQ(loop.events().size(), TimelinePlayer::kMaxEvents);
  EXPECT_FALSE(loop.ended());
}

TEST(TimelinePlayer, SeekAtSixtyStepsASecond) {
  // One round of images 0, 1 and 2 at 10 steps each lasts 30 steps, so the step count's remainder
  // by 30 picks the image.
  TimelinePlayer player(timeline({0, 1, 2, -1, 5}, 10), 3);
  player.seek(1.0);  // step 60: the seventh image shown, image 0
  EXPECT_EQ(player.currentImage(), 0);
  EXPECT_EQ(player.totalSteps(), 60u);
  player.seek(2.0);  // step 120
  EXPECT_EQ(player.totalSteps(), 120u);
  player.seek(0.5);  // back: replayed from the start to step 30, image 0 of the second round
  EXPECT_EQ(player.totalSteps(), 30u);
  EXPECT_EQ(player.currentImage(), 0);
  player.seek(0.34);  // step 20: image 2
  EXPECT_EQ(player.currentImage(), 2);
  // Negative and NaN times both put the player back at step 0.
  player.seek(-3);
  EXPECT_EQ(player.totalSteps(), 0u);
  EXPECT_EQ(player.currentImage(), 0);
  player.seek(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(player.totalSteps(), 0u);

  // A time too large for the step count goes to its end without overflow.
  TimelinePlayer once(timeline({0, 1}, 1), 2);
  once.seek(1e300);
  EXPECT_TRUE(once.ended());
  EXPECT_EQ(once.currentImage(), 1);
}

TEST(AnimatedSprite, FollowsTheTimelineOrAFixedImage) {
  const kit::KitSpriteSet mouse = kit::kitMouseSet();  // 4 images; 0, 1, 2, 3 for 6 steps each, looping
  const SpriteSet set("mouse", mouse.bytes());
  Palette palette;
  // Only the red byte is set, and it equals the palette index, so two drawings match only where
  // the same indices land on the same pixels.
  for (int i = 0; i < 256; ++i) palette.rgb[3 * i] = static_cast<std::uint8_t>(i);

  // What one image alone draws at (20, 10).
  const auto drawnAlone = [&](int image) {
    Surface s(40, 30);
    set.draw(s, palette, image, 20, 10);
    return std::vector<std::uint32_t>(s.pixels(), s.pixels() + 40 * 30);
  };
  const auto drawnBy = [&](const AnimatedSprite& sprite) {
    Surface s(40, 30);
    sprite.draw(s, palette, 20, 10);
    return std::vector<std::uint32_t>(s.pixels(), s.pixels() + 40 * 30);
  };

  AnimatedSprite sprite(set);
  EXPECT_EQ(sprite.image, 0);
  sprite.update(0.25);  // a fixed image does not move the timeline
  EXPECT_EQ(sprite.timeline().totalSteps(), 0u);
  EXPECT_EQ(drawnBy(sprite), drawnAlone(0));

  // -1 hands the choice of image to the timeline.
  sprite.image = -1;
  const struct {
    double seconds;
    int image;
  } times[] = {{0.0, 0}, {0.1, 1}, {0.2, 2}, {0.35, 3}, {0.4, 0}, {0.1, 1}};
  for (const auto& t : times) {
    sprite.update(t.seconds);
    EXPECT_EQ(sprite.timeline().currentImage(), t.image) << t.seconds;
    EXPECT_EQ(drawnBy(sprite), drawnAlone(t.image)) << t.seconds;
  }

  // An image number past the set's four draws image 0, not the timeline's image 1.
  sprite.image = 99;
  EXPECT_EQ(drawnBy(sprite), drawnAlone(0));
  sprite.image = 3;
  EXPECT_EQ(drawnBy(sprite), drawnAlone(3));

  // A set without timelines has an empty, ended player that draws nothing.
  const SpriteSet still("still", kit::writeSpr(kit::sprFileOf(2, {kit::SprPicture{2, 2, 0, 0, {1, 2, 3, 4}}})));
  AnimatedSprite none(still);
  none.image = -1;
  none.update(3.0);
  EXPECT_TRUE(none.timeline().ended());
  // Compared with the zero pixels of a surface nothing was drawn on.
  EXPECT_EQ(drawnBy(none), std::vector<std::uint32_t>(40 * 30, 0));
}

}  // namespace
}  // namespace halvex
