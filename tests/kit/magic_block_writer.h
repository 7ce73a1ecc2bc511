#pragma once
// The magic part of a saved game, written from its byte layout for the
// tests of its reader. Little-endian; a string is a uint32 byte count and
// the bytes; int64 low word first; a point three float32; bool one byte:
//   version uint32
//   owned elements: count, int32 each
//   use counts: count, then element, count (int32)
//   caster states: count, then id, held element, eight levels (int32),
//     recovery carry (float32), next cast tick (int64), previous element
//     (int32)
//   effects: count, then id (int32), kind (uint8), sprite, placement,
//     position (point), bound character (int32), offset (point), start
//     tick, end tick (int64), hold (bool), effect table (uint8), entry
//     (int32), label (string)
//   spells: count, then id, caster, target, element, level (int32), from,
//     to (point), start tick (int64), flight sprite, model (string),
//     lightning (bool), damage (int32; not in version 1)
//   pending casts: count, then caster, target, element, level (int32),
//     area (bool), position (point), release tick (int64)
//   dying, slowed, next enemy casts: count, then id (int32), tick (int64)
//   random low, random high (uint32), next effect (int32), enemy casting
//   (uint8)
// A sprite: sheet (string), timeline, first frame, frame count (int32),
// draw mode (uint8), alpha map (int32), scale (float32). A placement: kind
// (string), points (count, points), target (point), count (int32), radius
// (float32), intensity (int32), seed (uint32), age, duration (int64).
// Entries are written in the order given; a count, when set, is written in
// place of its list's length; extra bytes follow the last item.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"

namespace kit {

struct MagicBlockSprite {
  std::string sheet;
  std::int32_t timeline = -1;
  std::int32_t firstFrame = 0;
  std::int32_t frameCount = 1;
  std::uint8_t drawMode = 0;
  std::int32_t alphaMap = -1;
  float scale = 2.0f;
};

struct MagicBlockCaster {
  std::int32_t id = 0;
  std::int32_t held = -1;
  std::vector<std::int32_t> levels = std::vector<std::int32_t>(8, 0);  // written as given
  float carry = 0.0f;
  std::int64_t nextCastTick = 0;
  std::int32_t previous = -1;
};

struct MagicBlockEffect {
  std::int32_t id = 0x00B00001;
  std::uint8_t kind = 0;
  MagicBlockSprite sprite;
  std::string placementKind;
  std::optional<std::uint32_t> pointCount;
  std::vector<Point3> points;
  Point3 target;
  std::int32_t count = 0;
  float radius = 0.0f;
  std::int32_t intensity = 0;
  std::uint32_t seed = 1;
  std::int64_t age = 0;
  std::int64_t duration = -1;
  Point3 position;
  std::int32_t bound = 0;
  Point3 offset;
  std::int64_t startTick = 0;
  std::int64_t endTick = -1;
  std::uint8_t hold = 0;
  std::uint8_t fxTable = 7;
  std::int32_t fxEntry = -1;
  std::string label;
  std::optional<std::uint32_t> labelLength;  // written in place of the label's length
};

struct MagicBlockSpell {
  std::int32_t id = 0x00B00001;
  std::int32_t caster = 0;
  std::int32_t target = 0;
  std::int32_t element = 0;
  std::int32_t level = 0;
  Point3 from;
  Point3 to;
  std::int64_t startTick = 0;
  MagicBlockSprite flight;
  std::string model;
  std::uint8_t lightning = 0;
  std::int32_t damage = 0;  // written from version 2 on
};

struct MagicBlockPendingCast {
  std::int32_t caster = 0;
  std::int32_t target = 0;
  std::int32_t element = 0;
  std::int32_t level = 0;
  std::uint8_t area = 0;
  Point3 position;
  std::int64_t releaseTick = 0;
};

using MagicBlockTicks = std::vector<std::pair<std::int32_t, std::int64_t>>;

struct MagicBlock {
  std::uint32_t version = 2;
  std::vector<std::int32_t> owned;
  std::optional<std::uint32_t> useCount;  // written in place of uses' length
  std::vector<std::pair<std::int32_t, std::int32_t>> uses;
  std::vector<MagicBlockCaster> casters;
  std::vector<MagicBlockEffect> effects;
  std::vector<MagicBlockSpell> spells;
  std::vector<MagicBlockPendingCast> pendingCasts;
  MagicBlockTicks dying;
  MagicBlockTicks slowed;
  MagicBlockTicks enemyNextCast;
  std::uint32_t randomLow = 0x4F6CDD1D;
  std::uint32_t randomHigh = 0x2545F491;
  std::int32_t nextEffect = 1;
  std::uint8_t enemyCasting = 1;
  Bytes extra;
};

Bytes writeMagicBlock(const MagicBlock& block);

// A version-2 block with something in every list: elements 0, 3 and 7 with
// use counts, one caster state (character 0xC00010, the first id of a
// World, holding 3), a sprite, a placement bound to 0xC00010 with two
// points and an effect script on it (misc_fx_scripts 3), a lightning spell, a
// pending area cast, two dying, one slowed and one enemy decision, a moved
// generator, next effect 9 and enemy casting off.
MagicBlock fullMagicBlock();

// A block as the World's earlier small magic wrote it: element 3 owned
// (20 uses) and held by character 0xC00010, one effect with no more than
// an id and a point (its sprite empty with frame count 0 and scale 1, seed,
// duration, end tick, effect table and entry 0), next effect 2.
MagicBlock smallMagicBlock();

}  // namespace kit
