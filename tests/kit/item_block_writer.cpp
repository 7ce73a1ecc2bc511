/*
 * Serialises an ItemBlock field by field, in the layout's order, through a ByteWriter; text,
 * namedNumbers and texts write the counted strings and lists. A set recordCount replaces the real
 * length, so a test can write a count that disagrees with the records that follow. The
 * saved-equipment section is written only for version 2.
 */
#include "tests/kit/item_block_writer.h"

namespace kit {
namespace {

void text(ByteWriter& out, const std::string& value) { out.counted(value); }

void namedNumbers(ByteWriter& out, const std::vector<std::pair<std::string, std::int32_t>>& entries) {
  out.u32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [name, value] : entries) {
    text(out, name);
    out.i32(value);
  }
}

void texts(ByteWriter& out, const std::vector<std::string>& entries) {
  out.u32(static_cast<std::uint32_t>(entries.size()));
  for (const std::string& entry : entries) text(out, entry);
}

}  // namespace

Bytes writeItemBlock(const ItemBlock& block) {
  ByteWriter out;
  out.u32(block.magic).u32(block.version);
  // All records are written whatever the count says: recordCount 5 with 2 records gives a count of
  // 5 followed by 2 records.
  out.u32(block.recordCount.value_or(static_cast<std::uint32_t>(block.records.size())));
  for (const ItemBlockRecord& r : block.records) {
    out.i32(r.id).i32(r.type).i32(r.count).u8(r.place);
    text(out, r.ownerKey);
    out.i32(r.ownerId);
    text(out, r.room);
    out.f32(r.position.x).f32(r.position.y).f32(r.position.z);
    out.u8(r.equipped).u8(r.noDrop);
    out.i32(r.charge).i32(r.level).i32(r.reserved).i32(r.shieldHits).i32(r.scriptValue);
  }
  out.i32(block.nextSerial).i32(block.money);
  namedNumbers(out, block.counters);
  texts(out, block.unlockedExits);
  texts(out, block.takenRoomItems);
  namedNumbers(out, block.activeClass);
  out.u32(static_cast<std::uint32_t>(block.timedEffects.size()));
  for (const ItemBlockEffect& effect : block.timedEffects) {
    text(out, effect.ownerKey);
    out.i32(effect.itemType);
    out.i64(effect.endTick);
  }
  out.i32(block.noticeType);
  out.i64(block.noticeUntil);
  // Any other version, 1 or 3 alike, leaves this section out even when savedEquipment has entries.
  if (block.version == 2) {
    out.u32(static_cast<std::uint32_t>(block.savedEquipment.size()));
    for (const auto& [character, items] : block.savedEquipment) {
      out.i32(character).u32(static_cast<std::uint32_t>(items.size()));
      for (const std::int32_t item : items) out.i32(item);
    }
  }
  return out.take();
}

}  // namespace kit
