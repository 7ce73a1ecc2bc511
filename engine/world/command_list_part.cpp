/*
 * Writes and reads the command-list records of a saved session. The writer always emits the full
 * 49-byte record; the reader picks the full or the short layout from the session version and
 * returns the states in file order.
 */
#include "engine/world/command_list_part.h"

#include "engine/core/byte_append.h"

namespace halvex::game {
namespace {

// The smallest record the count is checked against.
constexpr std::uint32_t kCountCheckRecordSize = 16;

CommandListState readRecord(ByteReader& reader) {
  CommandListState state;
  state.characterId = reader.readI32();
  state.startAddress = reader.readI32();
  state.listAddress = reader.readI32();
  state.programCounter = reader.readI32();
  state.phase = reader.readI32();
  state.counter = reader.readI32();
  state.cycleIndex = reader.readI32();
  state.rounds = reader.readI32();
  state.partner = reader.readI32();
  state.targetX = reader.readFloat();
  state.targetY = reader.readFloat();
  state.targetZ = reader.readFloat();
  state.stopped = reader.readU8();
  return state;
}

CommandListState readShortRecord(ByteReader& reader) {
  CommandListState state;
  state.characterId = reader.readI32();
  state.startAddress = reader.readI32();
  // Short records have no list address, cycle index, rounds, partner or target: the list resumes
  // from its start address and the other fields keep their defaults.
  state.listAddress = state.startAddress;
  state.programCounter = reader.readI32();
  state.counter = reader.readI32();
  const std::uint8_t first = reader.readU8();
  const std::uint8_t second = reader.readU8();
  // Flag bytes 0 and 1 give kListComplete; only 0 and 0 give kListExecute.
  state.phase = first != 0 || second != 0 ? kListComplete : kListExecute;
  state.stopped = reader.readU8();
  return state;
}

}  // namespace

void writeCommandListPart(const std::vector<CommandListState>& states, std::vector<std::uint8_t>& out) {
  // 4 bytes for the count plus 49 for each record.
  out.reserve(out.size() + 4 + states.size() * kCommandListRecordSize);
  writeU32(out, static_cast<std::uint32_t>(states.size()));
  for (const CommandListState& state : states) {
    // This order must match readRecord field by field.
    for (const std::int32_t word : {state.characterId, state.startAddress, state.listAddress, state.programCounter,
                                    state.phase, state.counter, state.cycleIndex, state.rounds, state.partner}) {
      writeI32(out, word);
    }
    writeFloat(out, state.targetX);
    writeFloat(out, state.targetY);
    writeFloat(out, state.targetZ);
    writeU8(out, state.stopped);
  }
}

std::vector<CommandListState> readCommandListPart(ByteReader& reader, std::int32_t sessionVersion) {
  if (sessionVersion < kFirstCommandListVersion) return {};
  const std::uint32_t count = reader.readCount(kCountCheckRecordSize);
  const bool full = sessionVersion >= kFirstFullCommandListVersion;
  std::vector<CommandListState> states;
  states.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) states.push_back(full ? readRecord(reader) : readShortRecord(reader));
  return states;
}

}  // namespace halvex::game
