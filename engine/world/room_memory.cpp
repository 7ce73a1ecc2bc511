/*
 * Keeps characters of a room alive across room changes. keepInRoom adds characters to pending
 * while a room is current. leave turns pending, plus the room's living chests outside the party,
 * into that room's record. enter recreates those records under their old ids and removes the
 * record from rooms. Companion values are stored by handle: rememberValues stores them when a
 * party member is kept, and restoreValues puts them and the stats words back on the recreated
 * character.
 */
#include "engine/world/room_memory.h"

#include <algorithm>

#include "engine/script/character_stats.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

bool isChest(const Character& character) {
  // A chest is any character whose name starts with b or B; an empty name is never a chest.
  return !character.name.empty() && (character.name.front() == 'b' || character.name.front() == 'B');
}

RememberedCharacter rememberedOf(const Character& character, std::uint8_t joinsParty) {
  return {character.id, character.handle, character.name, character.position, character.facing, joinsParty};
}

}  // namespace

void RoomMemory::reset() {
  rooms.clear();
  companionValues.clear();
  pending.clear();
}

void RoomMemory::leave(const Room& room) {
  std::vector<RememberedCharacter> kept;
  for (RememberedCharacter& entry : pending) {
    const Character* character = world.findCharacter(entry.id);
    // A pending entry stays only if its character is gone, removed or outside the party; a kept
    // character who is in the party when the room is left travels on and is not recorded.
    if (character == nullptr || character->removed != 0 || character->inParty == 0) kept.push_back(std::move(entry));
  }
  pending.clear();
  for (const auto& [id, character] : world.characters) {
    if (character.inParty == 0 && character.dead == 0 && character.removed == 0 && isChest(character)) {
      kept.push_back(rememberedOf(character, 0));
    }
  }
  // The room's entry is erased rather than left empty, so enter finds nothing to recreate.
  if (kept.empty()) {
    rooms.erase(room.name);
  } else {
    rooms[room.name] = std::move(kept);
  }
}

void RoomMemory::enter(const Room& room) {
  const auto entry = rooms.find(room.name);
  if (entry == rooms.end()) return;
  // The record is moved out and erased before recreation, so each record is used once; the next
  // leave writes a fresh one.
  const std::vector<RememberedCharacter> records = std::move(entry->second);
  rooms.erase(entry);
  for (const RememberedCharacter& record : records) {
    // An id that already exists in the world is skipped, so a character who came along is not
    // doubled.
    if (world.findCharacter(record.id) != nullptr) continue;
    Character* character = world.createCharacter(record.name, record.position, record.heading, -1, record.id);
    if (character == nullptr) continue;
    character->handle = record.handle;
    // Rejoining is capped at kPartyLimit; a character beyond it is recreated but stays outside the
    // party.
    if (record.joinsParty != 0 && world.party.size() < kPartyLimit) {
      character->inParty = 1;
      world.party.push_back({character->id, 0});
      restoreValues(*character);
    }
  }
}

void RoomMemory::keepInRoom(const Character& character) {
  // Dead characters and chests are not added to pending; leave collects living chests by itself.
  if (character.dead != 0 || isChest(character)) return;
  if (character.inParty != 0) rememberValues(character);
  const bool listed =
      std::any_of(pending.begin(), pending.end(), [&](const RememberedCharacter& e) { return e.id == character.id; });
  if (!listed) pending.push_back(rememberedOf(character, character.inParty));
}

void RoomMemory::rememberValues(const Character& character) {
  // Stored under the handle, so a later character with the same handle finds the values under a
  // new id.
  companionValues[character.handle] = {character.id, character.maxHitPoints, character.magicPoints,
                                       character.maxMagicPoints, world.magic().orbOf(character.id)};
}

void RoomMemory::restoreValues(Character& character) {
  const auto found = companionValues.find(character.handle);
  if (found == companionValues.end()) return;
  CompanionValues& values = found->second;

  GameVariables& variables = world.variables;
  std::vector<std::pair<std::uint32_t, std::int32_t>> words;
  // Walks the stats words of the old id, starting at index 0 of its stats kind and stopping at the
  // first key with another owner or kind.
  for (auto it = variables.objectWords.lower_bound({values.id, kStatsKind, 0});
       it != variables.objectWords.end() && it->first.owner == values.id && it->first.kind == kStatsKind;
       ++it) {
    words.emplace_back(it->first.index, it->second);
  }
  for (const auto& [index, value] : words) {
    variables.setObjectWord(character.id, kStatsKind, index, value);
    // The hit-point stat word also sets the live hitPoints, so the companion comes back with the
    // health it left with.
    if (index == kStatWords[kStatHp]) character.hitPoints = value;
  }

  character.maxHitPoints = values.maxHitPoints;
  character.magicPoints = values.magicPoints;
  character.maxMagicPoints = values.maxMagicPoints;
  // The orb is given back only if no other party member holds that element.
  if (values.orbElement >= 0) {
    const WorldMagic& magic = world.magic();
    const bool heldByAnother = std::any_of(world.party.begin(), world.party.end(), [&](const PartyMember& member) {
      return member.characterId != character.id && magic.orbOf(member.characterId) == values.orbElement;
    });
    if (!heldByAnother) world.magic().assignOrb(character.id, values.orbElement);
  }
  // values.id now names the new character, so the next restore copies the stats words from it.
  values.id = character.id;
}

void RoomMemory::removeDuplicateChests(const Character& character) {
  const std::int32_t id = character.id;
  const std::int32_t handle = character.handle;
  const Vec3 at = character.position;
  // Erases the other chests with the same handle whose squared distance to this one is under 1.0;
  // a chest 0.5 away goes, one at exactly 1.0 stays. The character itself is spared by its id.
  std::erase_if(world.characters, [&](const auto& entry) {
    const Character& other = entry.second;
    if (other.id == id || other.handle != handle || !isChest(other)) return false;
    const Vec3 d = other.position - at;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1.0f;
  });
}

bool RoomMemory::remembers(std::int32_t id) const {
  // Searches every room's stored record; pending is not searched.
  return std::any_of(rooms.begin(), rooms.end(), [&](const auto& room) {
    return std::any_of(room.second.begin(), room.second.end(),
                       [&](const RememberedCharacter& entry) { return entry.id == id; });
  });
}

}  // namespace halvex::game
