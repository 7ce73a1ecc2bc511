// The effect particles: the hash, the sprite of a counter, and what each
// kind draws at chosen ages, also for ages and points no game gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/core/rect.h"
#include "engine/game/effect_particles.h"
#include "tests/kit/kit_scene_effects.h"
#include "tests/kit/temp_folder.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kLongAfter = 1000;  // every staggered particle has started
// NaN and infinity serve as coordinates of a first point; both cases in the table expect nothing
// drawn at all.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Compares the hash with exact values given in steps of 2^-24, including all four inputs at their
// largest, so any change in the mixing shows at once.
TEST(ParticleRandom, MatchesTheValuesWorkedOutApartAndStaysBelowOne) {
  // From tests/game/particle_random_values.py, in steps of 2^-24.
  struct Case {
    std::uint32_t seed, index, cycle, channel;
    std::uint32_t steps;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 0, 0, 14164151},
                                         {1, 1, 0, 0, 2203585},
                                         {1, 5, 1003, 2, 10341852},
                                         {12345, 17, 1000, 3, 9324446},
                                         {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 13861644},
                                         {1, 595097, 0, 0, 16777215}}) {
    // Exact equality works here because every steps value is below 2^24 and so fits a float's
    // mantissa: 16777215 / 16777216 is exactly one step under 1.
    EXPECT_EQ(particleRandom(c.seed, c.index, c.cycle, c.channel), static_cast<float>(c.steps) / 16777216.0f)
        << c.seed << " " << c.index << " " << c.cycle << " " << c.channel;
  }
  // The largest hash of all.
  EXPECT_LT(particleRandom(1, 595097, 0, 0), 1.0f);
}

// Each test gets a fresh temporary folder holding the kit's scene effect files, and the sprite
// sheets read from it.
class ParticleTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: folder, then root on its path, then sheets. The comma
  // operator writes the effect files after root exists and just before the sheets are built from
  // it, so the sheets find the files.
  ParticleTest() : root(folder.path()), sheets((kit::writeSceneEffectFiles(folder.path(), false), root)) {}

  struct Drawn {
    std::vector<BillboardSprite> sprites;
    std::vector<GlowLine> lines;
  };
  // Takes the placement by value, sets only its age and draws into empty vectors, so one placement
  // can be drawn at many ages; the third argument is always null here.
  Drawn drawAt(EffectPlacement placement, std::int64_t age) {
    placement.age = age;
    Drawn drawn;
    drawEffectParticles(placement, sheets, nullptr, drawn.sprites, drawn.lines);
    return drawn;
  }
  // A placement at one point by default; the fixed seed 77 makes every draw of the same placement
  // and age repeatable, which the exact checks below rely on.
  static EffectPlacement at(const std::string& kind, std::vector<Vec3> points = {{100, 0, 200}}) {
    EffectPlacement placement;
    placement.kind = kind;
    placement.points = std::move(points);
    placement.seed = 77;
    return placement;
  }

  kit::TempFolder folder;
  DataRoot root;
  EffectSprites sheets;
};

TEST_F(ParticleTest, EachKindDrawsItsNumberOfSpritesAndLines) {
  // Copies a placement, applies one change to the copy and returns it, so each case can state its
  // changed field inline.
  const auto with = [](EffectPlacement p, auto change) {
    change(p);
    return p;
  };
  struct Case {
    const char* what;
    EffectPlacement placement;
    std::int64_t age;
    std::size_t sprites;
    std::size_t lines;
  };
  // Worked counts: rain with count 6 or 10 draws 360 lines, with 0 or -4 only 180; a bolt 50 apart
  // draws 16 lines and 5000 apart 50; an area of radius 300 draws 18 sprites at age 24 and none at
  // 25; a door of intensity 20 draws 34 sprites, of -2 still 4; an unknown kind draws 10.
  const std::vector<Case> cases = {
      {"rain of count 10", with(at("RAIN"), [](auto& p) { p.count = 10; }), 5, 0, 360},
      {"rain of count 6", with(at("RAIN"), [](auto& p) { p.count = 6; }), 5, 0, 360},
      {"rain of count 0", at("RAIN"), 5, 0, 180},
      {"rain of count -4", with(at("RAIN"), [](auto& p) { p.count = -4; }), 5, 0, 180},
      {"snow", with(at("SNOW"), [](auto& p) { p.count = 10; }), 5, 0, 140},
      {"drips of count 12 at two points", with(at("DRIP", {{0, 500, 0}, {50, 500, 0}}), [](auto& p) { p.count = 12; }),
       5, 0, 8},
      {"drips of count 7", with(at("DRIP"), [](auto& p) { p.count = 7; }), 5, 0, 2},
      {"bolt 50 apart", at("BOLT", {{0, 0, 0}, {50, 0, 0}}), 3, 1, 16},
      {"bolt 5000 apart", at("BOLT", {{0, 0, 0}, {5000, 0, 0}}), 3, 1, 50},
      {"bolt with one point", at("BOLT"), 3, 0, 0},
      {"bolt after its duration", with(at("BOLT", {{0, 0, 0}, {500, 0, 0}}), [](auto& p) { p.duration = 40; }), 40, 0,
       0},
      {"area at 24", with(at("AREA"), [](auto& p) { p.radius = 300; }), 24, 18, 0},
      {"area after 24", with(at("AREA"), [](auto& p) { p.radius = 300; }), 25, 0, 0},
      {"lightning area at 7", with(at("AREA"), [](auto& p) { p.count = 3; }), 7, 18, 3},
      {"door of intensity 20", with(at("DOOR"), [](auto& p) { p.intensity = 20; }), kLongAfter, 34, 0},
      {"door of intensity -2", with(at("DOOR"), [](auto& p) { p.intensity = -2; }), kLongAfter, 4, 0},
      {"fire", at("FIRE"), kLongAfter, 11, 0},
      {"fire hole", at("FIREHOLEUP"), kLongAfter, 17, 0},
      {"spark jet", at("SJET"), kLongAfter, 14, 0},
      {"sparks", at("FIRESPARK"), kLongAfter, 16, 0},
      {"teleport", at("TELE"), kLongAfter, 24, 0},
      {"healing", at("HEAL"), kLongAfter, 14, 0},
      {"wisp", at("WISP"), kLongAfter, 1, 0},
      {"an unknown kind", at("NEBEL"), kLongAfter, 10, 0},
      {"sparks at 0 with none started", at("SPARK"), 0, 0, 0},
      {"sparks ended 20 ticks ago", with(at("SPARK"), [](auto& p) { p.duration = 30; }), 51, 0, 0},
      {"endless sparks", with(at("SPARK"), [](auto& p) { p.duration = -1; }), 5000000, 16, 0},
      {"no points", at("FIRE", {}), kLongAfter, 0, 0},
      {"a first point of no number", at("RAIN", {{kNaN, 0, 0}}), 5, 0, 0},
      {"a first point at infinity", at("HEAL", {{0, kInfinity, 0}}), kLongAfter, 0, 0},
  };
  // The trace names the failing case, since both checks share one loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawn drawn = drawAt(c.placement, c.age);
    EXPECT_EQ(drawn.sprites.size(), c.sprites);
    EXPECT_EQ(drawn.lines.size(), c.lines);
  }
}

// Over ages 0 to 20 the count of spark sprites never falls and ends at 16.
TEST_F(ParticleTest, SparksAppearOneByOneWithinTheirFirstPeriodAndStopAfterTheEmission) {
  std::size_t before = 0;
  for (std::int64_t age = 0; age <= 20; ++age) {
    const std::size_t shown = drawAt(at("SPARK"), age).sprites.size();
    EXPECT_GE(shown, before) << age;
    before = shown;
  }
  EXPECT_EQ(before, 16u);
  // Emission ends at 30: cycles running then finish within one period.
  EffectPlacement ending = at("SPARK");
  ending.duration = 30;
  // With duration 30, cycles still running at 31 draw sprites; by 50 all have finished.
  EXPECT_GT(drawAt(ending, 31).sprites.size(), 0u);
  EXPECT_EQ(drawAt(ending, 50).sprites.size(), 0u);
}

TEST_F(ParticleTest, PositionsOfRainBoltAndArea) {
  // Rain without geometry falls from the box top to 1400 below it.
  EffectPlacement rain = at("RAIN", {{0, 300, 0}, {400, 200, 400}});
  const Drawn streaks = drawAt(rain, 17);
  // Start values lie beyond every possible y so the first streak sets both.
  float lowest = 1e9f, highest = -1e9f;
  for (const GlowLine& l : streaks.lines) {
    lowest = std::min(lowest, l.y0);
    highest = std::max(highest, l.y0);
    EXPECT_TRUE(l.x0 >= 0 && l.x0 <= 400 && l.z0 >= 0 && l.z0 <= 400);
    // Each streak's lower end lies exactly 70 below its upper end.
    EXPECT_EQ(l.y1, l.y0 - 70.0f);
  }
  EXPECT_LE(highest, 300.0f);
  EXPECT_GT(lowest, 300.0f - 1400.0f);
  // At age 17 the lowest streak has fallen between 1300 and 1400 below the top, never past the
  // 1400 floor.
  EXPECT_LT(lowest, 300.0f - 1300.0f);

  // A bolt's last segment ends exactly at its second point; the points
  // between jitter differently from one tick to the next.
  const Vec3 a{10, 20, 30}, b{913.7f, 41.3f, -377.1f};
  const Drawn now = drawAt(at("BOLT", {a, b}), 8);
  const Drawn next = drawAt(at("BOLT", {a, b}), 9);
  // The 18 lines are 9 segments of two lines each; the second to last line is the core of the last
  // segment and the last one ends 4 above b.
  ASSERT_EQ(now.lines.size(), 2u * 9u);
  EXPECT_EQ(now.lines.front().x0, a.x);
  const GlowLine& core = now.lines[now.lines.size() - 2];
  EXPECT_EQ(core.x1, b.x);
  EXPECT_EQ(core.y1, b.y);
  EXPECT_EQ(core.z1, b.z);
  EXPECT_EQ(now.lines.back().y1, b.y + 4.0f);
  // The first segment's end differs between ticks 8 and 9.
  EXPECT_NE(now.lines[0].x1, next.lines[0].x1);
  ASSERT_EQ(now.sprites.size(), 1u);
  EXPECT_EQ(now.sprites[0].x, b.x);
  // The end sprite's frame alternates with the age's parity: 13 at even ages, 14 at odd ones; at
  // age 8 it is 13.
  EXPECT_EQ(now.sprites[0].frame, 13 + 8 % 2);

  // An area ring at age 7 has half its radius, 40 above its centre.
  EffectPlacement area = at("AREA", {{100, 0, 200}});
  area.radius = 300;
  area.count = 0;
  for (const BillboardSprite& s : drawAt(area, 7).sprites) {
    EXPECT_NEAR(std::hypot(s.x - 100.0f, s.z - 200.0f), 150.0f, 0.01f);
    EXPECT_EQ(s.y, 40.0f);
    EXPECT_EQ(s.sheet->name(), "equipfx");
  }
}

// A door's glow (the market's door: intensity 3, type 1) and a kind of a
// script's own naming (the market's FUNKEN) rise around their point as
// sparkles of their sheet's frames, at the size the sprite table gives.
TEST_F(ParticleTest, DoorGlowAndAScriptsOwnKindRiseAroundTheirPointAtTheirSpritesSize) {
  // Each case states the expected sparkle count, the first of its 8 frames, the horizontal radius
  // they stay within and the rise per tick.
  struct Case {
    const char* kind;
    std::int32_t type;
    std::int32_t intensity;
    std::size_t particles;
    std::int32_t firstFrame;
    float radius;
    float rise;  // per tick of a period of 30
  };
  const Vec3 p0{-60, 10, 40};
  // Door type 1 of intensity 3 gives 13 sparkles on frames 16 to 23 within 90; FUNKEN, a kind the
  // code does not name, gives 10 like the unknown kind in the table, on frames 80 to 87 within 80.
  for (const Case& c : {Case{"DOOR", 1, 3, 13, 16, 90.0f, 6.0f}, Case{"FUNKEN", 0, 0, 10, 80, 80.0f, 4.0f}}) {
    SCOPED_TRACE(c.kind);
    EffectPlacement placement = at(c.kind, {p0});
    // The count field carries the door's type.
    placement.count = c.type;
    placement.intensity = c.intensity;
    const Drawn drawn = drawAt(placement, kLongAfter);
    ASSERT_EQ(drawn.sprites.size(), c.particles);
    for (const BillboardSprite& s : drawn.sprites) {
      EXPECT_EQ(s.sheet->name(), "twinkle");
      EXPECT_GE(s.frame, c.firstFrame);
      EXPECT_LT(s.frame, c.firstFrame + 8);
      EXPECT_FLOAT_EQ(s.size, 6.2f);
      EXPECT_EQ(s.mode, kSpriteAdd);
      EXPECT_LE(std::hypot(s.x - p0.x, s.z - p0.z), c.radius + 0.01f);
      // Heights lie from 20 above the point up to, not reaching, one full period of rise: 20 + 6 ×
      // 30 = 200 above for the door, 20 + 4 × 30 = 140 for FUNKEN.
      EXPECT_GE(s.y, p0.y + 20.0f);
      EXPECT_LT(s.y, p0.y + 20.0f + c.rise * 30.0f);
    }
  }
}

TEST_F(ParticleTest, ACounterWrapsIntoTheSpritesFramesAlsoBelowZero) {
  // First frame 8 and 8 frames, so counters wrap into frames 8 to 15: 17 mod 8 = 1 gives 9, -1 and
  // -9 both wrap to 7 and give 15, and the int64 minimum is a multiple of 8 and gives 8.
  const ParticleSprite heal{"twinkle", 8, 8, kSpriteAdd, 6.2f};
  std::vector<BillboardSprite> sprites;
  for (const std::int64_t counter : {std::int64_t{-1}, std::int64_t{-9}, std::int64_t{0}, std::int64_t{17},
                                     std::numeric_limits<std::int64_t>::min()}) {
    // Scale 2 and alpha 0.5: the size doubles from 6.2 to 12.4 and the alpha is taken as given,
    // with entry -1.
    emitBillboard(sheets, heal, counter, {1, 2, 3}, 2.0f, 0.5f, sprites);
  }
  ASSERT_EQ(sprites.size(), 5u);
  EXPECT_EQ(sprites[0].frame, 15);
  EXPECT_EQ(sprites[1].frame, 15);
  EXPECT_EQ(sprites[2].frame, 8);
  EXPECT_EQ(sprites[3].frame, 9);
  EXPECT_EQ(sprites[4].frame, 8);
  EXPECT_FLOAT_EQ(sprites[0].size, 12.4f);
  EXPECT_EQ(sprites[0].alphaEntry, -1);
  EXPECT_EQ(sprites[0].alpha, 0.5f);
  // A sheet that is not there appends nothing.
  emitBillboard(sheets, ParticleSprite{"fehlt", 0, 8, kSpriteAdd, 1.0f}, 0, {}, 1.0f, 1.0f, sprites);
  EXPECT_EQ(sprites.size(), 5u);
}

TEST_F(ParticleTest, AgesAndPointsNoGameGivesConvertWithoutFault) {
  // Under the sanitizers: every float turned into an integer stays within
  // its range, whatever the age.
  for (const char* kind : {"RAIN", "DRIP", "SJET", "FIRE", "SPARK", "ROCKFALL", "BOLT", "WISP", "AREA", "DOOR", "X"}) {
    for (const std::int64_t age : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                                   std::int64_t{-7}}) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(age));
      EffectPlacement placement = at(kind, {{0, 0, 0}, {kInfinity, 0, kNaN}});
      placement.count = std::numeric_limits<std::int32_t>::max();
      placement.intensity = std::numeric_limits<std::int32_t>::min();
      placement.duration = std::numeric_limits<std::int64_t>::max();
      const Drawn drawn = drawAt(placement, age);
      // Each sprite's frame must still be one its own sheet holds.
      for (const BillboardSprite& s : drawn.sprites) EXPECT_TRUE(s.sheet->contains(s.frame));
    }
  }
  struct Case {
    double value;
    std::int64_t integer;
  };
  // NaN gives 0, values past either end saturate, 2^63, one above the int64 maximum, gives the
  // maximum, and fractions truncate toward zero: -2.7 gives -2.
  for (const Case& c : std::vector<Case>{{std::nan(""), 0},
                                         {1e30, std::numeric_limits<std::int64_t>::max()},
                                         {-1e30, std::numeric_limits<std::int64_t>::min()},
                                         {9223372036854775808.0, std::numeric_limits<std::int64_t>::max()},
                                         {-2.7, -2},
                                         {2.7, 2}}) {
    EXPECT_EQ(clampDoubleToInt64(c.value), c.integer) << c.value;
  }
}

TEST(EffectBaseTicks, ByKind) {
  for (const auto& [kind, ticks] : std::vector<std::pair<std::string, std::int64_t>>{
           {"RAIN", 40}, {"SNOW", 40}, {"DRIP", 36}, {"AREA", 0}, {"BOLT", 0}, {"HEAL", 30}, {"", 30}}) {
    EXPECT_EQ(effectBaseTicks(kind), ticks) << kind;
  }
}

}  // namespace
}  // namespace halvex::game::test
