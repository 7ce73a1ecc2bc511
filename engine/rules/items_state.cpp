/*
 * Turns the item state into a byte list and reads it back, in a fixed order: a magic number and
 * version, the records, the serial and money, the counters, unlocked exits, taken room items,
 * active classes, timed effects, the notice and the saved equipment. read must take the fields in
 * exactly the order write puts them. Any bad magic, unknown version, out-of-range place or count
 * or length above kItemsLimit ends reading with std::runtime_error. Version 1 data lacks the saved
 * equipment, which then stays empty.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/byte_view.h"
#include "engine/rules/item_record.h"

namespace halvex {
namespace {

// Counts and string lengths of the block; counts are not compared with the
// bytes left, so nothing is reserved from them.
constexpr std::uint32_t kItemsLimit = 0x100000;
// Highest place value accepted when reading; a larger byte is rejected instead of being cast to
// ItemPlace.
constexpr std::uint8_t kLastPlace = 3;

std::uint32_t readLimitedCount(ByteReader& in) {
  const std::uint32_t n = in.readU32();
  if (n > kItemsLimit) throw std::runtime_error("ItemsState: Anzahl zu groß");
  return n;
}

// The length is checked before the bytes are taken, and the bytes are copied as they are, with no
// change of encoding.
std::string readLimitedString(ByteReader& in) {
  const std::uint32_t n = in.readU32();
  if (n > kItemsLimit) throw std::runtime_error("ItemsState: Zeichenkette zu lang");
  const ByteView bytes = in.readView(n);
  return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

// Field order mirrors writeRecord exactly; a field added to one must be added to the other at the
// same point.
ItemRecord readRecord(ByteReader& in) {
  ItemRecord r;
  r.id = in.readI32();
  r.type = in.readI32();
  r.count = in.readI32();
  const std::uint8_t place = in.readU8();
  if (place > kLastPlace) throw std::runtime_error("ItemsState: unbekannter Ort");
  r.place = static_cast<ItemPlace>(place);
  r.ownerKey = readLimitedString(in);
  r.ownerId = in.readI32();
  r.room = readLimitedString(in);
  r.position = in.readVec3();
  r.equipped = in.readBool();
  r.noDrop = in.readBool();
  r.charge = in.readI32();
  r.level = in.readI32();
  // Read and kept as it is, so it is written back unchanged.
  r.reserved = in.readI32();
  r.shieldHits = in.readI32();
  r.scriptValue = in.readI32();
  return r;
}

void writeRecord(const ItemRecord& r, ByteList& out) {
  writeI32(out, r.id);
  writeI32(out, r.type);
  writeI32(out, r.count);
  writeU8(out, static_cast<std::uint8_t>(r.place));
  writeString(out, r.ownerKey);
  writeI32(out, r.ownerId);
  writeString(out, r.room);
  writeVec3(out, r.position);
  writeBool(out, r.equipped);
  writeBool(out, r.noDrop);
  writeI32(out, r.charge);
  writeI32(out, r.level);
  writeI32(out, r.reserved);
  writeI32(out, r.shieldHits);
  writeI32(out, r.scriptValue);
}

// Entries are added to the map as they come. A name seen twice keeps the later value.
void readNumbers(ByteReader& in, std::map<std::string, std::int32_t>& into) {
  for (std::uint32_t n = readLimitedCount(in); n > 0; --n) {
    std::string name = readLimitedString(in);
    into[std::move(name)] = in.readI32();
  }
}

void writeNumbers(const std::map<std::string, std::int32_t>& from, ByteList& out) {
  writeU32(out, static_cast<std::uint32_t>(from.size()));
  for (const auto& [name, value] : from) {
    writeString(out, name);
    writeI32(out, value);
  }
}

// Duplicate strings collapse into one entry of the set.
void readStrings(ByteReader& in, std::set<std::string>& into) {
  for (std::uint32_t n = readLimitedCount(in); n > 0; --n) into.insert(readLimitedString(in));
}

void writeStrings(const std::set<std::string>& from, ByteList& out) {
  writeU32(out, static_cast<std::uint32_t>(from.size()));
  for (const std::string& text : from) writeString(out, text);
}

}  // namespace

// Linear search in record order; the first record with the id wins. The pointer lasts only until
// records is resized.
ItemRecord* ItemsState::find(std::int32_t id) {
  const auto found = std::find_if(records.begin(), records.end(), [&](const ItemRecord& r) { return r.id == id; });
  return found == records.end() ? nullptr : &*found;
}

const ItemRecord* ItemsState::find(std::int32_t id) const {
  const auto found = std::find_if(records.begin(), records.end(), [&](const ItemRecord& r) { return r.id == id; });
  return found == records.end() ? nullptr : &*found;
}

// The version word written is kItemsStateVersion, and read accepts only 1 and 2.
void ItemsState::write(const ItemsState& state, ByteList& out) {
  writeU32(out, kItemsStateMagic);
  writeU32(out, kItemsStateVersion);
  writeU32(out, static_cast<std::uint32_t>(state.records.size()));
  for (const ItemRecord& record : state.records) writeRecord(record, out);
  writeI32(out, state.nextSerial);
  writeI32(out, state.money);
  writeNumbers(state.counters, out);
  writeStrings(state.unlockedExits, out);
  writeStrings(state.takenRoomItems, out);
  writeNumbers(state.activeClass, out);
  writeU32(out, static_cast<std::uint32_t>(state.timedEffects.size()));
  for (const TimedEffect& effect : state.timedEffects) {
    writeString(out, effect.ownerKey);
    writeI32(out, effect.itemType);
    writeI64(out, effect.endTick);
  }
  writeI32(out, state.noticeType);
  writeI64(out, state.noticeUntil);
  writeU32(out, static_cast<std::uint32_t>(state.savedEquipment.size()));
  for (const auto& [character, items] : state.savedEquipment) {
    writeI32(out, character);
    writeU32(out, static_cast<std::uint32_t>(items.size()));
    for (const std::int32_t item : items) writeI32(out, item);
  }
}

// A failure part-way throws, and nothing partial is returned.
ItemsState ItemsState::read(const std::uint8_t* data, std::size_t length) {
  ByteReader in(viewOf(data, length));
  if (in.readU32() != kItemsStateMagic) throw std::runtime_error("ItemsState: keine Gegenstandsdaten");
  const std::uint32_t version = in.readU32();
  if (version != 1 && version != 2) {
    throw std::runtime_error("ItemsState: unbekannte Fassung " + std::to_string(version));
  }
  ItemsState state;
  for (std::uint32_t n = readLimitedCount(in); n > 0; --n) state.records.push_back(readRecord(in));
  state.nextSerial = in.readI32();
  state.money = in.readI32();
  readNumbers(in, state.counters);
  readStrings(in, state.unlockedExits);
  readStrings(in, state.takenRoomItems);
  readNumbers(in, state.activeClass);
  for (std::uint32_t n = readLimitedCount(in); n > 0; --n) {
    TimedEffect effect;
    effect.ownerKey = readLimitedString(in);
    effect.itemType = in.readI32();
    effect.endTick = in.readI64();
    state.timedEffects.push_back(std::move(effect));
  }
  state.noticeType = in.readI32();
  state.noticeUntil = in.readI64();
  // The saved equipment is only present in version 2. A character id listed twice appends its
  // items to the same list.
  if (version == 2) {
    for (std::uint32_t n = readLimitedCount(in); n > 0; --n) {
      std::vector<std::int32_t>& items = state.savedEquipment[in.readI32()];
      for (std::uint32_t k = readLimitedCount(in); k > 0; --k) items.push_back(in.readI32());
    }
  }
  return state;
}

}  // namespace halvex
