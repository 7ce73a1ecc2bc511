// Scripts and rooms: positions remembered per room, the per-room words of
// any room (exit flags, room_state, clearance, variant), leaving through a
// door, door particles, party members beyond a line or near a point,
// effects and missiles beyond a line, and teleport zones.

#include <cstdint>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// fn_153: a zone list gives at most this many destinations, 12 bytes apart.
constexpr std::int32_t kZoneDestinations = 16;
// Destination i of a zone list is read at the table address plus 12 times i, so the third
// destination (i = 2) sits 24 bytes after the table.
constexpr std::int32_t kZoneDestinationBytes = 12;

// Room keys are kept in Latin-1; the log lines below pass them through this helper to get UTF-8.
std::string utf8(const std::string& latin1) { return krv::latin1ToUtf8(latin1); }

}  // namespace

// A later save for the same room and id overwrites the earlier position. With no room loaded,
// nothing is stored.
std::int32_t GameApiImpl::save_pos_to_room_memory(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t z) {
  countCall(ScriptFn::save_pos_to_room_memory);
  if (world.room != nullptr) world.rememberedPositions[RememberedPositionKey{world.room->name, id}] = {x, y, z};
  return 0;
}

// Returns 1 only when this room holds a position for the id and the address is script data;
// otherwise the script's memory is left untouched.
std::int32_t GameApiImpl::load_pos_from_room_memory(std::int32_t id, std::int32_t address) {
  countCall(ScriptFn::load_pos_from_room_memory);
  if (world.room == nullptr) return 0;
  return writeRememberedPosition(world.room->name, id, address) ? 1 : 0;
}

// Words 1 to 3 at the address are taken as x, y, z, and word 0 is skipped. This matches the block
// writeRememberedPosition fills (id, x, y, z), so a block read by fn_124 can be handed back here
// for any room.
std::int32_t GameApiImpl::fn_77(std::int32_t id, std::int32_t address, std::int32_t area, std::int32_t room) {
  countCall(ScriptFn::fn_77);
  if (!isDataAddress(address)) return 0;
  world.rememberedPositions[RememberedPositionKey{roomKey(area, room), id}] = {
      dataWordAt(address, 1), dataWordAt(address, 2), dataWordAt(address, 3)};
  return 0;
}

// Works like load_pos_from_room_memory, but for a room named by area and room instead of the
// current one.
std::int32_t GameApiImpl::fn_124(std::int32_t id, std::int32_t address, std::int32_t area, std::int32_t room) {
  countCall(ScriptFn::fn_124);
  return writeRememberedPosition(roomKey(area, room), id, address) ? 1 : 0;
}

// Answers 1 if that room holds at least one remembered position for the id; fn_192 gives the same
// answer.
std::int32_t GameApiImpl::fn_191(std::int32_t id, std::int32_t area, std::int32_t room) {
  countCall(ScriptFn::fn_191);
  return countRememberedPositions(roomKey(area, room), id) != 0 ? 1 : 0;
}

std::int32_t GameApiImpl::fn_192(std::int32_t id, std::int32_t area, std::int32_t room) {
  countCall(ScriptFn::fn_192);
  return countRememberedPositions(roomKey(area, room), id) != 0 ? 1 : 0;
}

// Writes four consecutive words through the running VM: the id, then x, y, z. When there is no
// entry or the address is not script data, it returns false before writing anything.
bool GameApiImpl::writeRememberedPosition(const std::string& room, std::int32_t id, std::int32_t address) {
  const auto found = world.rememberedPositions.find(RememberedPositionKey{room, id});
  if (found == world.rememberedPositions.end() || !isDataAddress(address)) return false;
  const RememberedPosition& p = found->second;
  const std::int32_t words[] = {id, p.x, p.y, p.z};
  for (std::int32_t i = 0; i < 4; ++i) currentVm->setWordAt(address, i, words[i]);
  return true;
}

std::int32_t GameApiImpl::fn_113(std::int32_t area, std::int32_t room, std::int32_t exit, std::int32_t value) {
  countCall(ScriptFn::fn_113);
  const std::string key = roomKey(area, room);
  // The unsigned cast rejects negative exits along with those at or above kExitCount: -1 becomes
  // 0xFFFFFFFF and fails. Exit 2 is stored under kFirstExitFlagKey + 8.
  if (static_cast<std::uint32_t>(exit) < static_cast<std::uint32_t>(kExitCount)) {
    world.variables.setRoomWord(key, kFirstExitFlagKey + 4 * exit, value);
  }
  // The line is logged even when the exit was out of range and nothing was stored.
  logLine("Türmerker %s Ausgang %d = %d", utf8(key).c_str(), exit, value);
  return 0;
}

std::int32_t GameApiImpl::fn_130(std::int32_t area, std::int32_t room) {
  countCall(ScriptFn::fn_130);
  return world.variables.getRoomWord(roomKey(area, room), kRoomStateKey);
}

std::int32_t GameApiImpl::fn_278(std::int32_t area, std::int32_t room, std::int32_t value) {
  countCall(ScriptFn::fn_278);
  world.variables.setRoomWord(roomKey(area, room), kRoomStateKey, value);
  return 0;
}

std::int32_t GameApiImpl::set_scene_overwrite_act(std::int32_t zone, std::int32_t room, std::int32_t value) {
  countCall(ScriptFn::set_scene_overwrite_act);
  world.variables.setRoomWord(roomKey(zone, room), kRoomClearedKey, value);
  return 0;
}

std::int32_t GameApiImpl::fn_280(std::int32_t area, std::int32_t room, std::int32_t variant) {
  countCall(ScriptFn::fn_280);
  const std::string key = roomKey(area, room);
  world.variables.setRoomWord(key, kRoomVariantKey, variant);
  logLine("Raumvariante %s = %d", utf8(key).c_str(), variant);
  return 0;
}

std::int32_t GameApiImpl::char_exit_door(std::int32_t id, std::int32_t door) {
  countCall(ScriptFn::char_exit_door);
  Character* character = characterById(id);
  // Without a room, or with a door the room does not know, the character is not moved and 0 is
  // returned.
  const RoomExit* exit = world.room != nullptr ? world.room->findExit(door) : nullptr;
  if (character == nullptr || exit == nullptr) return 0;
  walkOrFly(*character, exit->walkTarget);
  // The door is recorded after the character is sent to the exit's walk target.
  character->exitToTake = door;
  return 0;
}

std::int32_t GameApiImpl::set_door_particle_effect(std::int32_t door, std::int32_t intensity, std::int32_t type,
                                                   std::int32_t duration) {
  countCall(ScriptFn::set_door_particle_effect);
  if (world.room == nullptr) return 0;
  // Returns whatever the magic system answers; without a room it returns 0 and never calls it.
  return world.magic().setDoorParticleEffect(door, intensity, type, duration);
}

// Returns the first party member, in party order, whose position lies left of the line. 0 means
// none.
std::int32_t GameApiImpl::fn_138(std::int32_t line) {
  countCall(ScriptFn::fn_138);
  for (const PartyMember& member : world.party) {
    const Character* character = characterById(member.characterId);
    if (character != nullptr && isLeftOfLine(line, character->position)) return member.characterId;
  }
  return 0;
}

std::int32_t GameApiImpl::fn_171(std::int32_t radius, std::int32_t position) {
  countCall(ScriptFn::fn_171);
  Vec3 point;
  if (!positionArg(position, point)) return 0;
  for (const PartyMember& member : world.party) {
    const Character* character = characterById(member.characterId);
    if (character == nullptr) continue;
    // The boundary counts as near: a member exactly at the radius is returned. Only horizontal
    // distance is used, and the first match in party order wins.
    if (horizontalDistance(point, character->position) <= static_cast<float>(radius)) return member.characterId;
  }
  return 0;
}

std::int32_t GameApiImpl::fn_209(std::int32_t line) {
  countCall(ScriptFn::fn_209);
  // Effect instances are checked before projectiles, and projectiles only when a combat system
  // exists. Any single hit answers 1.
  for (const EffectInstance& effect : world.magic().effectInstances()) {
    if (isLeftOfLine(line, effect.position)) return 1;
  }
  if (const WorldCombat* combat = world.combatSystem()) {
    for (const Projectile& missile : combat->projectiles()) {
      if (isLeftOfLine(line, missile.position)) return 1;
    }
  }
  return 0;
}

// A pair of zones (mode 1) sends whoever steps into one to the other's
// centre; any other mode makes one zone with up to 16 destinations taken
// in turn.
std::int32_t GameApiImpl::fn_153(std::int32_t mode, std::int32_t address) {
  countCall(ScriptFn::fn_153);
  Vec3 first;
  // Word 0 is the first zone's position and word 1 its radius, shared by both zones in mode 1. An
  // unreadable first position adds no zone.
  if (!isDataAddress(address) || !positionArg(dataWordAt(address, 0), first)) return 0;
  const auto radius = static_cast<float>(dataWordAt(address, 1));
  if (mode == 1) {
    Vec3 second;
    // If the second position does not resolve, neither zone of the pair is added.
    if (!positionArg(dataWordAt(address, 2), second)) return 0;
    world.teleportZones.push_back(TeleportZone{second, radius, {first}, 0});
    world.teleportZones.push_back(TeleportZone{first, radius, {second}, 0});
    return 0;
  }
  // Word 2 is the destination count and word 3 the table address. A count of 0 or less still adds
  // a zone, one with no destinations.
  const std::int32_t count = dataWordAt(address, 2);
  const auto table = static_cast<std::uint32_t>(dataWordAt(address, 3));
  std::vector<Vec3> targets;
  // A count of 20 reads only 16 entries, at the table plus 0, 12, …, 180. Entries whose position
  // does not resolve are skipped, so the list can come out shorter than the count.
  for (std::int32_t i = 0; i < count && i < kZoneDestinations; ++i) {
    // The table address comes from the script: the sum wraps.
    const auto at = static_cast<std::int32_t>(table + static_cast<std::uint32_t>(kZoneDestinationBytes * i));
    Vec3 target;
    if (positionArg(at, target)) targets.push_back(target);
  }
  world.teleportZones.push_back(TeleportZone{first, radius, std::move(targets), 0});
  return 0;
}

}  // namespace halvex::game
