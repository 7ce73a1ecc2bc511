/*
 * Serializes command-list records into a saved game's session part: a 32-bit count, then each
 * record's fields written through ByteWriter in the order the header lays out.
 */
#include "tests/kit/command_list_part_writer.h"

namespace kit {

Bytes commandListPart(const std::vector<CommandListRecord>& records) {
  ByteWriter out;
  // The count is the vector's size cast to 32 bits, so an empty vector yields only the four count
  // bytes.
  out.u32(static_cast<std::uint32_t>(records.size()));
  for (const CommandListRecord& r : records) {
    out.i32(r.characterId).i32(r.startAddress).i32(r.listAddress).i32(r.programCounter).i32(r.phase);
    out.i32(r.counter).i32(r.cycleIndex).i32(r.rounds).i32(r.partner);
    out.f32(r.targetX).f32(r.targetY).f32(r.targetZ).u8(r.stopped);
  }
  return out.take();
}

Bytes shortCommandListPart(const std::vector<ShortCommandListRecord>& records) {
  ByteWriter out;
  out.u32(static_cast<std::uint32_t>(records.size()));
  for (const ShortCommandListRecord& r : records) {
    out.i32(r.characterId).i32(r.startAddress).i32(r.programCounter).i32(r.counter);
    out.u8(r.firstFlag).u8(r.secondFlag).u8(r.stopped);
  }
  return out.take();
}

}  // namespace kit
