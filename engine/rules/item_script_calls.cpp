// The script functions the items answer. Every one of them writes 0 into
// the result first and counts as handled even when the character, record,
// definition or room it needs is missing; a missing argument reads as 0.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/rules/character_name_key.h"
#include "engine/rules/item_record.h"
#include "engine/rules/item_system.h"
#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/nav_geometry.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {


// The upper half of a word, as a count of pieces.
std::int32_t upperHalf(std::int32_t word) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(word) >> 16); }

// True only for records a character carries or holds.
bool carriedOrHeld(const ItemRecord* record) {
  return record != nullptr && (record->place == ItemPlace::Carried || record->place == ItemPlace::Held);
}

// Ticks of a flight: the distance over the speed, truncated, at least 1;
// a quotient beyond 32 bits (a tiny speed) saturates.
std::int32_t flightTicksFor(float distance, float speed) {
  const float ticks = distance / speed;
  // Written as a negated comparison so that NaN, as from a zero distance over a zero speed, gives
  // 1.
  if (!(ticks >= 1.0f)) return 1;
  if (ticks >= 2147483648.0f) return INT32_MAX;
  // Example: distance 100 at speed 30 gives 3.33, truncated to 3 ticks.
  return static_cast<std::int32_t>(ticks);
}

}  // namespace

Character* ItemSystem::resolveCharacter(World& world, std::int32_t id) {
  Character* character = world.findCharacter(id);
  // Id 0 falls back to the selected character when no character has id 0.
  return character == nullptr && id == 0 ? world.selectedCharacter() : character;
}

bool ItemSystem::belongsTo(const World& world, const ItemRecord& record, const Character& character) const {
  // Party members own items by owner key (Carried). Everyone else holds them by id (Held).
  if (isPartyMember(world, character)) {
    return record.place == ItemPlace::Carried && record.ownerKey == characterNameKey(character);
  }
  return record.place == ItemPlace::Held && record.ownerId == character.id;
}

bool ItemSystem::handleScriptCall(World& world, GameApiImpl& api, std::uint32_t function,
                                  const std::int32_t* arguments, std::uint32_t count, std::int32_t& result) {
  result = 0;
  if (!isItemScriptFunction(function)) return false;
  // Missing arguments read as 0.
  std::int32_t a[4] = {};
  // At most four arguments are copied. The real count is passed on so that callees can tell which
  // ones were given.
  std::copy_n(arguments, std::min<std::uint32_t>(count, 4), a);
  result = scriptCall(world, api, function, a, count);
  return true;
}

std::int32_t ItemSystem::scriptCall(World& world, GameApiImpl& api, std::uint32_t function, const std::int32_t* a,
                                    std::uint32_t count) {
  ItemRecord* record = nullptr;
  switch (function) {
    case ScriptFn::add_item_to_char: return addItemToCharacter(world, a, count);
    case ScriptFn::fn_20: return dropOfType(world, a[0], a[1]);
    // Returns the id of the first matching item the party carries. No record is created.
    case ScriptFn::create_item: record = findPartyItem(world, a[0]); return record != nullptr ? record->id : 0;
    case ScriptFn::fn_56: {
      record = state.find(a[0]);
      const std::int32_t moving = record != nullptr && record->flightTicks >= 1 ? 1 : 0;
      // With one argument, answers 1 when the item is at rest. With two, answers 1 when its moving
      // state (0 or 1) equals a[1].
      if (count < 2) return moving == 0 ? 1 : 0;
      return moving == a[1] ? 1 : 0;
    }
    case ScriptFn::fn_66: return findPartyItem(world, a[1]) != nullptr ? 1 : 0;
    case ScriptFn::fn_96:
      if ((record = state.find(a[1])) != nullptr) record->equipped = false;
      return 0;
    case ScriptFn::char_remove_magic_and_weapons:
      if (const Character* character = resolveCharacter(world, a[0])) {
        for (ItemRecord& r : state.records) {
          // Classes up to the charged item (hand, ranged, orb, charged) are unequipped. Shields
          // and special-attack items stay.
          if (r.equipped && equipClassOf(r.type) <= kEquipChargedItem && belongsTo(world, r, *character)) {
            r.equipped = false;
          }
        }
      }
      return 0;
    case ScriptFn::fn_104:
      if (const Character* character = resolveCharacter(world, a[0])) {
        // Replaces any earlier save for this character with the ids equipped now.
        std::vector<std::int32_t>& saved = state.savedEquipment[character->id];
        saved.clear();
        for (const ItemRecord& r : state.records) {
          if (r.equipped && belongsTo(world, r, *character)) saved.push_back(r.id);
        }
      }
      return 0;
    case ScriptFn::fn_125: restoreEquipment(world, a[0]); return 0;
    case ScriptFn::fn_134: return state.money;
    case ScriptFn::fn_142:
      // Every carried record of every owner becomes gone, and each party member loses its orb.
      for (ItemRecord& r : state.records) {
        if (r.place != ItemPlace::Carried) continue;
        r.place = ItemPlace::Gone;
        r.equipped = false;
      }
      for (const PartyMember& member : world.party) world.magic().assignOrb(member.characterId, -1);
      return 0;
    case ScriptFn::put_item_in_position: return putItemInPosition(world, api, a, count);
    case ScriptFn::fn_155: startFlight(api, a); return 0;
    case ScriptFn::get_char_item_if_equiped: return ofCharacterOfType(world, a[0], a[1], true);
    case ScriptFn::fn_175:
      if (world.room == nullptr) return 0;
      for (const ItemRecord& r : state.records) {
        // The first record lying in the current room with the type a[0].
        if (r.place == ItemPlace::InRoom && r.room == world.room->name && r.type == a[0]) return r.id;
      }
      return 0;
    case ScriptFn::get_char_item_if_exists: {
      const Character* character = resolveCharacter(world, a[0]);
      // For party members the whole party is searched, not only this character.
      if (character != nullptr && isPartyMember(world, *character)) {
        record = findPartyItem(world, a[1]);
        return record != nullptr ? record->id : 0;
      }
      return ofCharacterOfType(world, a[0], a[1], false);
    }
    case ScriptFn::remove_item_from_pie:
      // Reads the record id from a[0], where fn_182 reads it from a[1]. Only carried records lose
      // a piece.
      if ((record = state.find(a[0])) != nullptr && record->place == ItemPlace::Carried) useOnePiece(*record);
      return 0;
    case ScriptFn::fn_182:
      if (carriedOrHeld(record = state.find(a[1]))) useOnePiece(*record);
      return 0;
    case ScriptFn::fn_202: return takeLyingItem(world, a, count);
    case ScriptFn::toggle_or_use_char_item: {
      const Character* character = resolveCharacter(world, a[0]);
      if (character == nullptr || (record = state.find(a[1])) == nullptr) return 0;
      if (isPartyMember(world, *character)) {
        useItem(world, character->id, a[1]);
      } else if (record->place == ItemPlace::Held) {
        record->equipped = !record->equipped;
      }
      return 0;
    }
    case ScriptFn::fn_247:
      // With one argument the level resets to 1. Otherwise a[1] is kept within 1 to 3.
      if ((record = state.find(a[0])) != nullptr) record->level = count < 2 ? 1 : std::clamp(a[1], 1, 3);
      return 0;
    case ScriptFn::fn_248:
      if (definition(a[0]) != nullptr) showNotice(world, a[0], a[1]);
      return 0;
    case ScriptFn::fn_249:
      if ((record = state.find(a[0])) != nullptr) showNotice(world, record->type, a[1]);
      return 0;
    case ScriptFn::fn_253:
      if (carriedOrHeld(record = state.find(a[1]))) record->equipped = false;
      return 0;
    // Without arguments the money becomes 0, and negative amounts are stored as 0.
    case ScriptFn::fn_272: state.money = count < 1 ? 0 : std::max(0, a[0]); return 0;
    default: return 0;  // load_item: nothing to load
  }
}

std::int32_t ItemSystem::addItemToCharacter(World& world, const std::int32_t* a, std::uint32_t count) {
  const Character* character = resolveCharacter(world, a[0]);
  if (character == nullptr || definition(a[1]) == nullptr) return 0;
  // The upper half of a[2] gives the piece count, at least 1. Example: 0x00030001 gives 3 pieces.
  const std::int32_t pieces = std::max(1, upperHalf(a[2]));
  if (!isPartyMember(world, *character)) {
    // For holders, a clear low bit of a[2] marks the item as vanishing with its holder.
    return giveToHolder(world, character->id, a[1], pieces, a[3] != 0, (a[2] & 1) == 0);
  }
  // Money given with at least two arguments is never equipped.
  const bool money = a[1] == kMoneyItem && count >= 2;
  return giveItem(characterNameKey(*character), a[1], pieces, a[3] != 0 && !money);
}

std::int32_t ItemSystem::dropOfType(World& world, std::int32_t characterId, std::int32_t type) {
  const Character* character = resolveCharacter(world, characterId);
  if (character == nullptr || world.room == nullptr) return 0;
  for (const ItemRecord& record : state.records) {
    if (record.type == type && belongsTo(world, record, *character)) {
      return dropItem(world, record.id, character->position);
    }
  }
  return 0;
}

std::int32_t ItemSystem::putItemInPosition(World& world, GameApiImpl& api, const std::int32_t* a,
                                           std::uint32_t count) {
  Vec3 point;
  if (!api.positionArg(a[0], point) || definition(a[1]) == nullptr || world.room == nullptr) return 0;
  const std::string& room = world.room->name;
  // An item a holder has taken from this spot is not placed again.
  if (state.takenRoomItems.count(roomItemKey(room, a[1], point)) != 0) return 0;
  // An item already lying there with this type is returned instead of a duplicate, so a repeated
  // call places only one.
  if (const ItemRecord* lying = lyingAt(room, a[1], point)) return lying->id;
  // A piece count from the upper half of a[3] applies only with four arguments, a stackable type
  // and a non-zero count.
  const std::int32_t pieces = count >= 4 && isStackable(a[1]) && upperHalf(a[3]) != 0 ? upperHalf(a[3]) : 1;
  ItemRecord& record = newRecord(a[1], pieces);
  layDown(record, room, point);
  record.scriptValue = count >= 3 ? a[2] : 0;
  return record.id;
}

void ItemSystem::startFlight(GameApiImpl& api, const std::int32_t* a) {
  // The speed arrives as the bit pattern of a float. Zero, negative or NaN speeds start no flight.
  const float speed = std::bit_cast<float>(a[2]);
  ItemRecord* record = state.find(a[0]);
  Vec3 target;
  if (record == nullptr || !(speed > 0.0f) || !api.positionArg(a[1], target)) return;
  record->flightTarget = target;
  // Measured from the record's stored position, whatever place the record is in.
  record->flightTicks = flightTicksFor(distance3(record->position, target), speed);
}

std::int32_t ItemSystem::ofCharacterOfType(World& world, std::int32_t characterId, std::int32_t type,
                                           bool equippedOnly) {
  const Character* character = resolveCharacter(world, characterId);
  if (character == nullptr) return 0;
  for (const ItemRecord& record : state.records) {
    if (record.type == type && (!equippedOnly || record.equipped) && belongsTo(world, record, *character)) {
      return record.id;
    }
  }
  return 0;
}

std::int32_t ItemSystem::takeLyingItem(World& world, const std::int32_t* a, std::uint32_t count) {
  ItemRecord* record = state.find(a[1]);
  const Character* character = resolveCharacter(world, a[0]);
  if (record == nullptr || record->place != ItemPlace::InRoom || character == nullptr) return 0;
  if (isPartyMember(world, *character)) {
    pickUp(world, character->id, a[1]);
  } else {
    // When a holder takes an item, its spot is marked as taken, so putItemInPosition will not
    // place it there again.
    state.takenRoomItems.insert(roomItemKey(record->room, record->type, record->position));
    record->place = ItemPlace::Held;
    record->ownerId = character->id;
    record->ownerKey.clear();
  }
  // The item id is answered only when at least two arguments were given.
  return count >= 2 ? a[1] : 0;
}

void ItemSystem::restoreEquipment(World& world, std::int32_t characterId) {
  const Character* character = resolveCharacter(world, characterId);
  if (character == nullptr) return;
  const auto saved = state.savedEquipment.find(character->id);
  if (saved == state.savedEquipment.end()) return;
  for (const std::int32_t id : saved->second) {
    ItemRecord* record = state.find(id);
    // Saved items that no longer belong to the character are skipped. Items equipped since the
    // save stay equipped.
    if (record != nullptr && belongsTo(world, *record, *character)) record->equipped = true;
  }
  // The save is erased, so a second restore does nothing.
  state.savedEquipment.erase(saved);
}

}  // namespace halvex::game
