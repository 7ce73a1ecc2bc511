/*
 * Turns a MagicBlock into the byte layout described in its header, using ByteWriter's chained
 * writers. writeMagicBlock walks the block's sections in a fixed order. Each list is written as a
 * uint32 count and then its entries, and the file-local helpers handle points, sprites, tick
 * lists, effects and spells. An optional count, where one is set, is written in place of its
 * list's true length, while every entry of the list is still written. fullMagicBlock and
 * smallMagicBlock build the two ready-made blocks the header describes.
 */
#include "tests/kit/magic_block_writer.h"

namespace kit {
namespace {

// A point is x, y and z as three float32 values, in that order, with no count.
void pointMagicBlockWriter(ByteWriter& out, Point3 p) { out.f32(p.x).f32(p.y).f32(p.z); }

void sprite(ByteWriter& out, const MagicBlockSprite& s) {
  out.counted(s.sheet).i32(s.timeline).i32(s.firstFrame).i32(s.frameCount).u8(s.drawMode).i32(s.alphaMap).f32(s.scale);
}

// The pairs go out in vector order, with no sorting: an int32 id followed by an int64 tick.
void ticks(ByteWriter& out, const MagicBlockTicks& entries) {
  out.u32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [id, tick] : entries) out.i32(id).i64(tick);
}

void effect(ByteWriter& out, const MagicBlockEffect& e) {
  out.i32(e.id).u8(e.kind);
  sprite(out, e.sprite);
  out.counted(e.placementKind);
  // A set pointCount replaces only the count, and the loop below still writes every point. A test
  // can therefore declare more or fewer points than actually follow.
  out.u32(e.pointCount.value_or(static_cast<std::uint32_t>(e.points.size())));
  for (const Point3& p : e.points) pointMagicBlockWriter(out, p);
  pointMagicBlockWriter(out, e.target);
  out.i32(e.count).f32(e.radius).i32(e.intensity).u32(e.seed).i64(e.age).i64(e.duration);
  pointMagicBlockWriter(out, e.position);
  out.i32(e.bound);
  pointMagicBlockWriter(out, e.offset);
  out.i64(e.startTick).i64(e.endTick).u8(e.hold).u8(e.fxTable).i32(e.fxEntry);
  // labelLength, when set, is handed on to be written in place of the label's true length. The
  // label's bytes themselves are written unchanged.
  out.counted(e.label, e.labelLength);
}

void spell(ByteWriter& out, const MagicBlockSpell& s, std::uint32_t version) {
  out.i32(s.id).i32(s.caster).i32(s.target).i32(s.element).i32(s.level);
  pointMagicBlockWriter(out, s.from);
  pointMagicBlockWriter(out, s.to);
  out.i64(s.startTick);
  sprite(out, s.flight);
  out.counted(s.model).u8(s.lightning);
  // block.version comes down from writeMagicBlock. Any version below 2 leaves the damage field
  // out, which shortens each spell by four bytes.
  if (version >= 2) out.i32(s.damage);
}

}  // namespace

Bytes writeMagicBlock(const MagicBlock& block) {
  ByteWriter out;
  out.u32(block.version);
  out.u32(static_cast<std::uint32_t>(block.owned.size()));
  for (const std::int32_t element : block.owned) out.i32(element);
  // This works like pointCount. A set useCount replaces the length, but every pair in uses is
  // still written.
  out.u32(block.useCount.value_or(static_cast<std::uint32_t>(block.uses.size())));
  for (const auto& [element, count] : block.uses) out.i32(element).i32(count);
  out.u32(static_cast<std::uint32_t>(block.casters.size()));
  for (const MagicBlockCaster& c : block.casters) {
    out.i32(c.id).i32(c.held);
    // The levels carry no count of their own, so however many the vector holds are written. A
    // vector that is not eight long shifts every field that follows.
    for (const std::int32_t level : c.levels) out.i32(level);
    out.f32(c.carry).i64(c.nextCastTick).i32(c.previous);
  }
  out.u32(static_cast<std::uint32_t>(block.effects.size()));
  for (const MagicBlockEffect& e : block.effects) effect(out, e);
  out.u32(static_cast<std::uint32_t>(block.spells.size()));
  for (const MagicBlockSpell& s : block.spells) spell(out, s, block.version);
  out.u32(static_cast<std::uint32_t>(block.pendingCasts.size()));
  for (const MagicBlockPendingCast& p : block.pendingCasts) {
    out.i32(p.caster).i32(p.target).i32(p.element).i32(p.level).u8(p.area);
    pointMagicBlockWriter(out, p.position);
    out.i64(p.releaseTick);
  }
  ticks(out, block.dying);
  ticks(out, block.slowed);
  ticks(out, block.enemyNextCast);
  // These are the trailing scalars: the two random words, the next effect id and the enemy casting
  // flag.
  out.u32(block.randomLow).u32(block.randomHigh).i32(block.nextEffect).u8(block.enemyCasting);
  // The extra bytes follow the last item with no count, so a test can append data the reader
  // should not expect.
  out.bytes(block.extra);
  return out.take();
}

MagicBlock fullMagicBlock() {
  MagicBlock block;
  block.owned = {0, 3, 7};
  block.uses = {{0, 61}, {3, 19}};
  MagicBlockCaster caster;
  caster.id = 0xC00010;
  caster.held = 3;
  caster.levels = {2, 0, 1, 0, 0, 0, 0, 2};
  caster.carry = 0.25f;
  // This value has a high word of 1 and a low word of 7, so writing the low word first shows up in
  // the bytes.
  caster.nextCastTick = 0x100000007;
  caster.previous = 0;
  block.casters = {caster};
  MagicBlockEffect sprite;
  // The initialiser follows MagicBlockSprite's field order: sheet, timeline, first frame, frame
  // count, draw mode, alpha map, scale.
  sprite.sprite = {"xplode", 3, 0, 1, 1, -1, 7.0f};
  sprite.position = {1, 2, 3};
  sprite.startTick = 40;
  sprite.endTick = 44;
  sprite.label = "Blitz Einschlag";
  MagicBlockEffect placed;
  placed.id = 0xB00002;
  placed.kind = 1;
  placed.placementKind = "DOOR";
  placed.points = {{200, 90, 260}, {5, 6, 7}};
  placed.target = {-1, -2, -3};
  placed.count = 1;
  placed.radius = 400.0f;
  placed.intensity = 3;
  placed.seed = 0xDEADBEEF;
  placed.duration = 60;
  placed.bound = 0xC00010;
  placed.offset = {0, 150, 0};
  placed.endTick = 130;
  placed.hold = 1;
  placed.label = "set_door_particle_effect";
  MagicBlockEffect script;
  script.id = 0xB00003;
  script.kind = 2;
  script.fxTable = 7;
  script.fxEntry = 3;
  script.bound = 0xC00010;
  script.label = "misc_fx_scripts 3";
  block.effects = {sprite, placed, script};
  MagicBlockSpell spell;
  spell.id = 0xB00004;
  spell.caster = 0xC00010;
  spell.target = 0xC00020;
  spell.element = 7;
  spell.level = 2;
  spell.from = {1, 150, 1};
  spell.to = {100, 120, 50};
  spell.startTick = 41;
  spell.flight = {"direct", 7, 0, 1, 1, -1, 9.0f};
  spell.model = "chars/items/feuerball.chr";
  spell.lightning = 1;
  spell.damage = 12;
  block.spells = {spell};
  // The initialiser follows MagicBlockPendingCast's field order: caster, target, element, level,
  // area, position, release tick.
  block.pendingCasts = {{0xC00010, 0, 2, 1, 1, {3, 4, 5}, 48}};
  block.dying = {{0xC00030, 90}, {0xC00040, 95}};
  block.slowed = {{0xC00030, 200}};
  // A negative tick checks that the int64 value keeps its sign through both words.
  block.enemyNextCast = {{0xC00050, -7}};
  block.randomLow = 0x11223344;
  block.randomHigh = 0x55667788;
  block.nextEffect = 9;
  block.enemyCasting = 0;
  return block;
}

MagicBlock smallMagicBlock() {
  MagicBlock block;
  block.owned = {3};
  block.uses = {{3, 20}};
  MagicBlockCaster holder;
  holder.id = 0xC00010;
  holder.held = 3;
  block.casters = {holder};
  MagicBlockEffect effect;
  // Only fields that differ from the defaults are set. Seed, duration, end tick, effect table and
  // entry are overridden to 0, against defaults of 1, -1, -1, 7 and -1.
  effect.sprite = {"", 0, 0, 0, 0, 0, 1.0f};
  effect.points = {{1, 2, 3}};
  effect.seed = 0;
  effect.duration = 0;
  effect.position = {1, 2, 3};
  effect.endTick = 0;
  effect.fxTable = 0;
  effect.fxEntry = 0;
  block.effects = {effect};
  block.nextEffect = 2;
  return block;
}

}  // namespace kit
