#include "tests/kit/magic_block_writer.h"

namespace kit {
namespace {

void point(ByteWriter& out, Point3 p) { out.f32(p.x).f32(p.y).f32(p.z); }

void sprite(ByteWriter& out, const MagicBlockSprite& s) {
  out.counted(s.sheet).i32(s.timeline).i32(s.firstFrame).i32(s.frameCount).u8(s.drawMode).i32(s.alphaMap).f32(s.scale);
}

void ticks(ByteWriter& out, const MagicBlockTicks& entries) {
  out.u32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [id, tick] : entries) out.i32(id).i64(tick);
}

void effect(ByteWriter& out, const MagicBlockEffect& e) {
  out.i32(e.id).u8(e.kind);
  sprite(out, e.sprite);
  out.counted(e.placementKind);
  out.u32(e.pointCount.value_or(static_cast<std::uint32_t>(e.points.size())));
  for (const Point3& p : e.points) point(out, p);
  point(out, e.target);
  out.i32(e.count).f32(e.radius).i32(e.intensity).u32(e.seed).i64(e.age).i64(e.duration);
  point(out, e.position);
  out.i32(e.bound);
  point(out, e.offset);
  out.i64(e.startTick).i64(e.endTick).u8(e.hold).u8(e.fxTable).i32(e.fxEntry);
  out.counted(e.label, e.labelLength);
}

void spell(ByteWriter& out, const MagicBlockSpell& s, std::uint32_t version) {
  out.i32(s.id).i32(s.caster).i32(s.target).i32(s.element).i32(s.level);
  point(out, s.from);
  point(out, s.to);
  out.i64(s.startTick);
  sprite(out, s.flight);
  out.counted(s.model).u8(s.lightning);
  if (version >= 2) out.i32(s.damage);
}

}  // namespace

Bytes writeMagicBlock(const MagicBlock& block) {
  ByteWriter out;
  out.u32(block.version);
  out.u32(static_cast<std::uint32_t>(block.owned.size()));
  for (const std::int32_t element : block.owned) out.i32(element);
  out.u32(block.useCount.value_or(static_cast<std::uint32_t>(block.uses.size())));
  for (const auto& [element, count] : block.uses) out.i32(element).i32(count);
  out.u32(static_cast<std::uint32_t>(block.casters.size()));
  for (const MagicBlockCaster& c : block.casters) {
    out.i32(c.id).i32(c.held);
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
    point(out, p.position);
    out.i64(p.releaseTick);
  }
  ticks(out, block.dying);
  ticks(out, block.slowed);
  ticks(out, block.enemyNextCast);
  out.u32(block.randomLow).u32(block.randomHigh).i32(block.nextEffect).u8(block.enemyCasting);
  out.bytes(block.extra);
  return out.take();
}

}  // namespace kit
