/*
 * Computes every particle from scratch each frame. drawEffectParticles picks a routine by the
 * placement's kind. Each routine numbers its particles and asks cycleOf where each one stands in
 * its repeating cycle. It then turns the cycle's three hashed values and its phase into a
 * position, a frame counter, a size and a strength. Sprite particles go out through a
 * SpriteEmitter or emitBillboard, while rain, snow, drips, bolts and area lightning become glow
 * lines. Nothing is kept between calls, so the output depends only on the placement, its age, the
 * geometry and the sheets.
 */
#include "engine/game/effect_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rect.h"
#include "engine/formats/floor_queries.h"
#include "engine/rules/magic_system.h"

namespace halvex::game {
namespace {

// A full turn in radians, for turning a value in [0, 1) into an angle.
constexpr float kTwoPi = 6.2831855f;

// A frame counter is wrapped into the frame count and added to the first frame, so the jet plays
// frames 29 to 58.
constexpr ParticleSprite kJetSprite{"xplode", 29, 30, kSpriteAdd, 7.5f};
constexpr ParticleSprite kSparkSprite{"xplode", 8, 5, kSpriteAdd, 5.0f};
constexpr ParticleSprite kFlameSprite{"xplode", 64, 5, kSpriteAdd, 7.5f};
constexpr ParticleSprite kFireGlowSprite{"twinkle", 24, 8, kSpriteAdd, 15.0f};
constexpr ParticleSprite kRockSprite{"direct", 0, 8, kSpriteReplace, 4.5f};
constexpr ParticleSprite kWispSprite{"twinkle", 48, 8, kSpriteAdd, 7.5f};
constexpr ParticleSprite kBoltFlashSprite{"xplode", 13, 2, kSpriteAdd, 6.0f};
constexpr ParticleSprite kTeleportSprite{"twinkle", 16, 8, kSpriteAdd, 7.5f};
constexpr ParticleSprite kHealSprite{"twinkle", 8, 8, kSpriteAdd, 6.2f};
constexpr ParticleSprite kOtherSprite{"twinkle", 80, 8, kSpriteAdd, 6.2f};
// DOOR effects pick one of these by their count, clamped to 0..3.
constexpr ParticleSprite kDoorSprites[4] = {
    {"twinkle", 0, 8, kSpriteAdd, 6.2f},
    {"twinkle", 16, 8, kSpriteAdd, 6.2f},
    {"twinkle", 8, 8, kSpriteAdd, 6.2f},
    {"twinkle", 40, 8, kSpriteAdd, 6.2f},
};
// By element: fire, ice, life, lightning, earth, acid, time, light.
constexpr ParticleSprite kAreaSprites[8] = {
    {"equipfx", 0, 8, kSpriteAdd, 6.2f},   {"direct", 40, 8, kSpriteReplace, 4.0f},
    {"twinkle", 8, 8, kSpriteAdd, 7.5f},   {"direct", 79, 8, kSpriteAdd, 5.0f},
    {"direct", 0, 8, kSpriteReplace, 4.5f}, {"equipfx", 60, 4, kSpriteAdd, 6.2f},
    {"direct", 111, 8, kSpriteAdd, 6.2f},  {"twinkle", 0, 8, kSpriteAdd, 8.8f},
};

// drawEffectParticles runs this on the first point, which every routine reads, before calling any
// of them.
bool finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float asFloat(std::int64_t value) { return static_cast<float>(value); }
// Sums of counters that may sit at the ends of the range wrap.
std::int64_t wrappingSum(std::int64_t a, std::int64_t b) {
  // Unsigned addition wraps modulo 2^64, where signed overflow would be undefined; the result is
  // cast back.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// One particle's place in its cycle.
struct Cycle {
  float phase = 0.0f;      // age in the current cycle, 0 ≤ phase < period
  std::int64_t cycle = 0;  // number of the current cycle, + 1000
  // Hashed from seed, particle and cycle number on channels 1 to 3, so they stay fixed within one
  // cycle and change with the next.
  float r1 = 0.0f;
  float r2 = 0.0f;
  float r3 = 0.0f;
};

// False when the particle shows nothing now: with staggered starts before
// its first cycle, and when its cycle would begin after the emission.
bool cycleOf(const EffectPlacement& placement, std::uint32_t seed, std::uint32_t index, float period, bool staggered,
             Cycle& out) {
  const float t = asFloat(placement.age);
  // Each particle is shifted by its own random share of a period (channel 0, cycle 0), so the
  // particles of one effect do not restart together.
  const float h = t + particleRandom(seed, index, 0, 0) * period;
  // Example: period 40, age 50, offset 0.25 gives h = 60, c = 1, phase = 20, and a cycle that
  // began at tick 30.
  const float c = std::floor(h / period);
  out.phase = h - c * period;
  const float start = t - out.phase;
  // With the same offset at age 5: h = 15, phase = 15, start = −10, so a staggered particle stays
  // hidden.
  if (staggered && start < 0.0f) return false;
  // A negative duration never hides anything here; otherwise cycles begun after it are dropped,
  // while those begun earlier run to their end.
  if (placement.duration >= 0 && start > asFloat(placement.duration)) return false;
  // The cycle number is clamped to the int64 range before 1000 is added with wrapping; its low 32
  // bits feed the hash.
  out.cycle = wrappingSum(clampDoubleToInt64(c), 1000);
  const auto cycle = static_cast<std::uint32_t>(out.cycle);
  out.r1 = particleRandom(seed, index, cycle, 1);
  out.r2 = particleRandom(seed, index, cycle, 2);
  out.r3 = particleRandom(seed, index, cycle, 3);
  return true;
}

// Appends the sprite's frame for the counter; nothing without a sheet.
void appendBillboard(const EffectSheet* sheet, const ParticleSprite& sprite, std::int64_t counter, Vec3 position,
                     float sizeFactor, float intensity, std::vector<BillboardSprite>& sprites) {
  if (sheet == nullptr) return;
  // At least one frame, so the modulo never divides by zero.
  const std::int64_t n = std::max(sprite.frameCount, 1);
  BillboardSprite out;
  out.sheet = sheet;
  // The double modulo keeps negative counters in range: counter −3 with 8 frames gives 5, and then
  // the first frame is added.
  out.frame = static_cast<std::int32_t>(((counter % n) + n) % n + sprite.firstFrame);
  out.x = position.x;
  out.y = position.y;
  out.z = position.z;
  out.size = sprite.size * sizeFactor;
  out.mode = sprite.drawMode;
  out.alphaEntry = -1;
  out.alpha = intensity;
  sprites.push_back(out);
}

// The particles of one sprite in one effect: its sheet is looked up at the
// first particle (as emitBillboard would) and kept for the others.
class SpriteEmitter {
 public:
  // Holds references to the sheets, the sprite and the output list, so all three must outlive the
  // emitter; every routine here keeps it on the stack for one call.
  SpriteEmitter(EffectSprites& sheets, const ParticleSprite& sprite, std::vector<BillboardSprite>& sprites)
      : sheets_(sheets), sprite_(sprite), sprites_(sprites) {}

  void operator()(std::int64_t counter, Vec3 position, float sizeFactor, float intensity) {
    // The flag, not the pointer, records the lookup, so a missing sheet is asked for only once and
    // each later particle is dropped.
    if (!looked_) {
      sheet_ = sheets_.sheet(std::string(sprite_.sheet));
      looked_ = true;
    }
    appendBillboard(sheet_, sprite_, counter, position, sizeFactor, intensity, sprites_);
  }

 private:
  EffectSprites& sheets_;
  const ParticleSprite& sprite_;
  std::vector<BillboardSprite>& sprites_;
  const EffectSheet* sheet_ = nullptr;
  bool looked_ = false;
};

// The floor under (x, z) near reference + 200 when it lies below top;
// else top − 1400.
float groundUnder(const RoomGeometry* geometry, float x, float z, float top) {
  float floor = 0.0f;
  // The query starts 1200 below the top; a floor at or above the top counts as no floor.
  if (geometry != nullptr && floorHeightAt(*geometry, x, z, top - 1200.0f, floor) && floor < top) return floor;
  // Without geometry or a floor, the fall is 1400 units deep.
  return top - 1400.0f;
}

void line(std::vector<GlowLine>& lines, Vec3 from, Vec3 to, std::uint8_t r, std::uint8_t g, std::uint8_t b,
          float intensity) {
  lines.push_back(GlowLine{from.x, from.y, from.z, to.x, to.y, to.z, r, g, b, intensity});
}

void fallingStreaks(const EffectPlacement& placement, const RoomGeometry* geometry, bool snow,
                    std::vector<GlowLine>& lines) {
  const Vec3 p0 = placement.points[0];
  // Without a second point, the area is a 600 by 600 square toward +x and +z from the first point.
  const Vec3 p1 = placement.points.size() > 1 ? placement.points[1] : p0 + Vec3{600.0f, 0.0f, 600.0f};
  const float minX = std::min(p0.x, p1.x), maxX = std::max(p0.x, p1.x);
  const float minZ = std::min(p0.z, p1.z), maxZ = std::max(p0.z, p1.z);
  const float top = std::max(p0.y, p1.y);
  // Rain gets 180 streaks for count 0, rising by 30 per step to 360 at 6 or more; snow always gets
  // 140.
  const std::int32_t count = snow ? 140 : 30 * (std::clamp(placement.count, 0, 6) + 6);
  const float speed = snow ? 7.0f : 70.0f;
  const float age = asFloat(placement.age);
  Cycle p;
  for (std::int32_t i = 0; i < count; ++i) {
    // These are not staggered, so every streak shows from age 0; the 40-tick cycle only picks a
    // new spot.
    if (!cycleOf(placement, placement.seed, static_cast<std::uint32_t>(i), 40.0f, false, p)) continue;
    const float x = minX + p.r1 * (maxX - minX);
    const float z = minZ + p.r2 * (maxZ - minZ);
    const float height = top - groundUnder(geometry, x, z, top);
    const float fall = std::max(1.0f, height / speed);
    // Each streak falls its height in height / speed ticks (at least 1) and repeats within the
    // cycle. Rain over 1400 units takes 20 ticks; with r3 = 0.5 at phase 10, 30 mod 20 = 10 puts
    // it halfway down.
    const float t = std::fmod(p.r3 * 40.0f + p.phase, fall);
    const float y = top - t / fall * height;
    if (snow) {
      // Flakes sway ±40 units sideways, each out of step by its number.
      const float drift = x + 40.0f * std::sin(0.08f * age + static_cast<float>(i));
      line(lines, {drift, y, z}, {drift, y - 4.0f, z}, 200, 200, 200, 0.8f);
    } else {
      line(lines, {x, y, z}, {x - 6.0f, y - 70.0f, z}, 70, 80, 100, 0.7f);
    }
  }
}

void drips(const EffectPlacement& placement, const RoomGeometry* geometry, std::vector<GlowLine>& lines) {
  // A count over 11 gives 4 drops per point, otherwise a third of the count and at least 1: count
  // 9 gives 3, count 2 gives 1.
  const std::int32_t drops = placement.count > 11 ? 4 : std::max(1, placement.count / 3);
  Cycle p;
  for (std::size_t j = 0; j < placement.points.size(); ++j) {
    const Vec3 at = placement.points[j];
    // A seed per point keeps the points dripping out of step.
    const std::uint32_t seed = placement.seed * 31u + static_cast<std::uint32_t>(j);
    const float height = at.y - groundUnder(geometry, at.x, at.z, at.y);
    for (std::int32_t i = 0; i < drops; ++i) {
      if (!cycleOf(placement, seed, static_cast<std::uint32_t>(i), 36.0f, false, p)) continue;
      // The drop falls with the square of its share of the 36-tick cycle, speeding up and reaching
      // the floor as the cycle ends; at phase 18 it has covered a quarter of the height.
      const float fallen = p.phase / 36.0f;
      const float y = at.y - fallen * fallen * height;
      line(lines, {at.x, y, at.z}, {at.x, y - 25.0f, at.z}, 110, 130, 150, 1.0f);
    }
  }
}

void sparkJet(const EffectPlacement& placement, EffectSprites& sheets, std::vector<BillboardSprite>& sprites) {
  const float reach = length(placement.target);
  // The target serves as a direction: its unit vector, or straight up when its length is 0.01 or
  // less.
  const Vec3 direction = reach > 0.01f ? placement.target * (1.0f / reach) : Vec3{0.0f, 1.0f, 0.0f};
  SpriteEmitter emit(sheets, kJetSprite, sprites);
  Cycle p;
  for (std::uint32_t i = 0; i < 14; ++i) {
    if (!cycleOf(placement, placement.seed, i, 24.0f, true, p)) continue;
    const float f = p.phase / 24.0f;
    // The scatter grows with the particle's share of its cycle, up to ±30 units per axis.
    const Vec3 scatter = Vec3{p.r1 - 0.5f, p.r2 - 0.5f, p.r3 - 0.5f} * (f * 60.0f);
    const Vec3 position = placement.points[0] + direction * (p.phase * 18.0f) + scatter;
    // f stays below 1, so the counter covers frames 0 to 28 of the 30; the size grows from 0.5 to
    // 1.5 while the strength falls from 0.45 toward 0.
    emit(clampDoubleToInt64(f * 29.0f), position, f + 0.5f, (1.0f - f) * 0.45f);
  }
}

void fire(const EffectPlacement& placement, float scale, std::uint32_t flames, EffectSprites& sheets,
          std::vector<BillboardSprite>& sprites) {
  const Vec3 p0 = placement.points[0];
  // A single glow above the base, not hashed, advancing a frame every 3 ticks.
  emitBillboard(sheets, kFireGlowSprite, placement.age / 3, p0 + Vec3{0.0f, 40.0f * scale, 0.0f}, scale, 0.5f,
                sprites);
  SpriteEmitter emit(sheets, kFlameSprite, sprites);
  Cycle p;
  for (std::uint32_t i = 0; i < flames; ++i) {
    // Each flame lives 16 ticks, rising 7 units a tick and spread over ±35 units, both times the
    // scale.
    if (!cycleOf(placement, placement.seed, i, 16.0f, true, p)) continue;
    const float f = p.phase / 16.0f;
    const Vec3 position =
        p0 + Vec3{(p.r1 - 0.5f) * 70.0f * scale, p.phase * 7.0f * scale, (p.r2 - 0.5f) * 70.0f * scale};
    // Flames shrink from 1.2 to 0.6 of the scale and dim to half while stepping through the 5
    // frames.
    emit(clampDoubleToInt64(f * 5.0f), position, (1.2f - 0.6f * f) * scale, 1.0f - 0.5f * f);
  }
}

void sparks(const EffectPlacement& placement, EffectSprites& sheets, std::vector<BillboardSprite>& sprites) {
  SpriteEmitter emit(sheets, kSparkSprite, sprites);
  Cycle p;
  for (std::uint32_t i = 0; i < 16; ++i) {
    if (!cycleOf(placement, placement.seed, i, 20.0f, true, p)) continue;
    // Horizontal speed is 8 to 18 in a random direction, and upward speed 10 to 22 against 0.9 t².
    // With upward speed 10, a spark peaks near tick 5.6 at about 28 units.
    const float speed = p.r2 * 10.0f + 8.0f;
    const float angle = p.r1 * kTwoPi;
    const float t = p.phase;
    const Vec3 position =
        placement.points[0] +
        Vec3{std::cos(angle) * speed * t, (p.r3 * 12.0f + 10.0f) * t - 0.9f * t * t, std::sin(angle) * speed * t};
    // t / 4 walks the 5 frames over 20 ticks, and the strength reaches 0 at the end of the cycle.
    emit(clampDoubleToInt64(t * 0.25f), position, 1.0f, 1.0f - t / 20.0f);
  }
}

void rockfall(const EffectPlacement& placement, EffectSprites& sheets, std::vector<BillboardSprite>& sprites) {
  const Vec3 p0 = placement.points[0];
  SpriteEmitter emit(sheets, kRockSprite, sprites);
  Cycle p;
  for (std::uint32_t i = 0; i < 8; ++i) {
    if (!cycleOf(placement, placement.seed, i, 26.0f, true, p)) continue;
    const Vec3 position =
        p0 + Vec3{(p.r1 - 0.5f) * 300.0f, 900.0f - 1.4f * p.phase * p.phase, (p.r2 - 0.5f) * 300.0f};
    // A rock below the base is skipped, so it vanishes on landing.
    if (position.y < p0.y) continue;
    // Adding the cycle number starts each fall on another frame; after that the frame advances
    // every 2 ticks.
    emit(wrappingSum(p.cycle, clampDoubleToInt64(p.phase / 2.0f)), position, 1.0f, 1.0f);
  }
}

void bolt(const EffectPlacement& placement, EffectSprites& sheets, std::vector<BillboardSprite>& sprites,
          std::vector<GlowLine>& lines) {
  // A bolt needs both ends.
  if (placement.points.size() < 2) return;
  if (placement.duration >= 0 && placement.age >= placement.duration) return;
  const Vec3 a = placement.points[0];
  const Vec3 b = placement.points[1];
  const Vec3 span = b - a;
  // There is one segment per 100 units of span, kept between 8 and 25: a span of 1500 gives 15.
  const auto n = static_cast<std::int32_t>(std::clamp<std::int64_t>(clampDoubleToInt64(length(span) / 100.0f), 8, 25));
  // The age is the hash's cycle, so the zigzag changes every tick.
  const auto cycle = static_cast<std::uint32_t>(placement.age);
  Vec3 previous = a;
  for (std::int32_t k = 1; k <= n; ++k) {
    Vec3 q = b;
    // Inner points move up to ±45 units per axis, and the last segment ends exactly on the second
    // point.
    if (k < n) {
      const auto index = static_cast<std::uint32_t>(k);
      q = a + span * (static_cast<float>(k) / static_cast<float>(n));
      q.x += (particleRandom(placement.seed, index, cycle, 1) - 0.5f) * 90.0f;
      q.y += (particleRandom(placement.seed, index, cycle, 2) - 0.5f) * 90.0f;
      q.z += (particleRandom(placement.seed, index, cycle, 3) - 0.5f) * 90.0f;
    }
    const Vec3 up{0.0f, 4.0f, 0.0f};
    line(lines, previous, q, 150, 180, 255, 1.0f);
    // A dimmer copy 4 units higher thickens the bolt.
    line(lines, previous + up, q + up, 90, 90, 160, 1.0f);
    previous = q;
  }
  emitBillboard(sheets, kBoltFlashSprite, placement.age, b, 1.0f, 1.0f, sprites);
}

void wisp(const EffectPlacement& placement, EffectSprites& sheets, std::vector<BillboardSprite>& sprites) {
  const float t = asFloat(placement.age);
  // The wisp swings ±120 units across and 50 to 110 units above the point, each axis at its own
  // frequency.
  const Vec3 position =
      placement.points[0] +
      Vec3{120.0f * std::sin(0.05f * t), 80.0f + 30.0f * std::sin(0.13f * t), 120.0f * std::cos(0.07f * t)};
  emitBillboard(sheets, kWispSprite, clampDoubleToInt64(t / 3.0f), position, 1.0f, 1.0f, sprites);
}

void areaRing(const EffectPlacement& placement, EffectSprites& sheets, std::vector<BillboardSprite>& sprites,
              std::vector<GlowLine>& lines) {
  const std::int64_t age = placement.age;
  // The ring lasts from age 0 to 24.
  if (age > 24) return;
  const std::int32_t element = std::clamp(placement.count, 0, 7);
  const ParticleSprite& sprite = kAreaSprites[element];
  const float t = asFloat(age);
  // The ring widens to its full radius by tick 14, then fades over 10 ticks: at tick 19 its
  // strength is 0.5.
  const float fade = age <= 14 ? 1.0f : 1.0f - (t - 14.0f) / 10.0f;
  const float ring = placement.radius * std::min(t / 14.0f, 1.0f);
  SpriteEmitter emit(sheets, sprite, sprites);
  for (std::int32_t i = 0; i < 18; ++i) {
    const float fi = static_cast<float>(i);
    // There are 18 sprites evenly around the ring, turning 0.04 radians a tick.
    const float angle = fi * kTwoPi / 18.0f + 0.04f * t;
    float height = 40.0f;
    // Earth sprites bounce between 40 and 160 units, and life sprites rise 6 units a tick.
    if (element == kElementEarth) height = 40.0f + 120.0f * std::fabs(std::sin(fi + 0.35f * t));
    if (element == kElementLife) height = 40.0f + 6.0f * t;
    const Vec3 position = placement.points[0] + Vec3{std::cos(angle) * ring, height, std::sin(angle) * ring};
    // Adding i gives neighbouring sprites different frames.
    emit(age / 2 + i, position, 1.0f, fade);
    // Strikes from 900 above hit every fifth sprite and shift by one each tick: at age 0 they hit
    // sprites 0, 5, 10 and 15.
    if (element == kElementLightning && (age + i) % 5 == 0) {
      line(lines, position + Vec3{0.0f, 900.0f, 0.0f}, position, 170, 190, 255, 1.0f);
    }
  }
}

// Particle count, cycle length in ticks, disc radius, rise per tick, and the phase at which the
// strength reaches 0.
struct Sparkles {
  std::int32_t count;
  float period;
  float radius;
  float rise;
  float fade;
};

void risingSparkles(const EffectPlacement& placement, const ParticleSprite& sprite, const Sparkles& shape,
                    EffectSprites& sheets, std::vector<BillboardSprite>& sprites) {
  SpriteEmitter emit(sheets, sprite, sprites);
  Cycle p;
  for (std::int32_t i = 0; i < shape.count; ++i) {
    if (!cycleOf(placement, placement.seed, static_cast<std::uint32_t>(i), shape.period, true, p)) continue;
    // The square root spreads sparkles evenly over the disc's area instead of crowding the centre.
    const float distance = std::sqrt(p.r2) * shape.radius;
    const float angle = p.r1 * kTwoPi + p.phase * 0.1f;
    const Vec3 position = placement.points[0] + Vec3{std::cos(angle) * distance, shape.rise * p.phase + 20.0f,
                                                     std::sin(angle) * distance};
    // Every caller passes a fade equal to the period, so each sparkle dims to 0 as its cycle ends.
    emit(wrappingSum(i, clampDoubleToInt64(p.phase / 2.0f)), position, 1.0f, 1.0f - p.phase / shape.fade);
  }
}

}  // namespace

float particleRandom(std::uint32_t seed, std::uint32_t index, std::uint32_t cycle, std::uint32_t channel) {
  // The inputs are shifted by different amounts and mixed by xor-shifts and multiplications. The
  // top 24 bits, scaled by 2^-24, give the value, so 1.0 is never reached.
  std::uint64_t x = std::uint64_t{index} * 0x9E3779B97F4A7C15ull;
  x ^= (std::uint64_t{seed} << 32) ^ (std::uint64_t{cycle} << 20) ^ (std::uint64_t{channel} << 8);
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return static_cast<float>(x >> 40) * (1.0f / 16777216.0f);
}

void emitBillboard(EffectSprites& effectSprites, const ParticleSprite& sprite, std::int64_t counter, Vec3 position,
                   float sizeFactor, float intensity, std::vector<BillboardSprite>& sprites) {
  // Looks up the sheet on every call; routines with many particles use SpriteEmitter instead.
  appendBillboard(effectSprites.sheet(std::string(sprite.sheet)), sprite, counter, position, sizeFactor, intensity,
                  sprites);
}

void drawEffectParticles(const EffectPlacement& placement, EffectSprites& effectSprites,
                         const RoomGeometry* geometry, std::vector<BillboardSprite>& sprites,
                         std::vector<GlowLine>& lines) {
  if (placement.points.empty() || !finite(placement.points[0])) return;
  const std::string& kind = placement.kind;
  // Kinds match by exact string; any kind not listed falls to the generic sparkles at the end.
  if (kind == "RAIN" || kind == "SNOW") {
    fallingStreaks(placement, geometry, kind == "SNOW", lines);
  } else if (kind == "DRIP") {
    drips(placement, geometry, lines);
  } else if (kind == kSparkJetEffect) {
    sparkJet(placement, effectSprites, sprites);
  } else if (kind == "FIRE") {
    // Plain fire uses 10 flames at scale 1; the hole kinds use 16 at 1.8.
    fire(placement, 1.0f, 10, effectSprites, sprites);
  } else if (kind == "FHOLE" || kind == "FIREHOLE" || kind == "FIREHOLEUP") {
    fire(placement, 1.8f, 16, effectSprites, sprites);
  } else if (kind == "SPARK" || kind == "FIRESPARK") {
    sparks(placement, effectSprites, sprites);
  } else if (kind == "ROCKFALL") {
    rockfall(placement, effectSprites, sprites);
  } else if (kind == "BOLT") {
    bolt(placement, effectSprites, sprites, lines);
  } else if (kind == "WISP") {
    wisp(placement, effectSprites, sprites);
  } else if (kind == "AREA") {
    areaRing(placement, effectSprites, sprites, lines);
  } else if (kind == "DOOR") {
    // DOOR draws 4 sparkles at intensity 0 and 3 more per step, up to 34 at 10.
    const std::int32_t count = 3 * std::clamp(placement.intensity, 0, 10) + 4;
    risingSparkles(placement, kDoorSprites[std::clamp(placement.count, 0, 3)], {count, 30.0f, 90.0f, 6.0f, 30.0f},
                   effectSprites, sprites);
  } else if (kind == "TELE") {
    risingSparkles(placement, kTeleportSprite, {24, 26.0f, 70.0f, 9.0f, 26.0f}, effectSprites, sprites);
  } else if (kind == "HEAL") {
    risingSparkles(placement, kHealSprite, {14, 24.0f, 60.0f, 7.0f, 24.0f}, effectSprites, sprites);
  } else {
    risingSparkles(placement, kOtherSprite, {10, 30.0f, 80.0f, 4.0f, 30.0f}, effectSprites, sprites);
  }
}

}  // namespace halvex::game
