// writeSessionState: the World's fields in the block's order, version 22.

#include <cstring>
#include <stdexcept>

#include "engine/core/byte_append.h"
#include "engine/game/session_state.h"
#include "engine/world/command_list_part.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

void refuse(const char* what) { throw std::runtime_error(std::string("Spielstand: ") + what); }

void checkSavable(const World& world) {
  if (world.room == nullptr) refuse("kein Raum geladen");
  if (!world.scriptVm->frames().empty()) refuse("Raumskript wartet mitten in einem Lauf (im nächsten Takt speichern)");
  if (world.dialogue().state() != kDialogueNone) refuse("mitten in einem Dialog (danach speichern)");
  const StoryState& story = world.storyState;
  if (!story.filmName.empty() || story.gameEnded != 0 || story.requestPending != 0) {
    refuse("Film, Spielende oder Raumwechsel steht an");
  }
}

void appendCount(ByteList& out, std::size_t n) { appendU32(out, static_cast<std::uint32_t>(n)); }

void appendCharacter(ByteList& out, World& world, const Character& c) {
  appendI32(out, c.id);
  appendI32(out, c.handle);
  appendString(out, c.name);
  appendBool(out, c.inParty != 0);
  appendBool(out, c.hostile != 0);
  appendBool(out, c.removed != 0);
  appendString(out, world.characterModelName(c));
  appendI32(out, c.idleLength);
  appendString(out, c.animation);
  appendI32(out, c.animationLength);
  appendFloat(out, c.animationTime);
  appendBool(out, c.playOnce != 0);
  appendVec3(out, c.position);
  appendFloat(out, c.facing);
  appendCount(out, c.path.size());
  for (const Vec3& point : c.path) appendVec3(out, point);
  appendU32(out, c.pathIndex);
  appendBool(out, c.directMove != 0);
  appendBool(out, c.running != 0);
  appendU8(out, c.motionState);
  appendI32(out, c.exitToTake);
  appendI32(out, c.followId);
  appendCount(out, c.waypointNumbers.size());
  for (const std::int32_t number : c.waypointNumbers) appendI32(out, number);
  appendU32(out, c.waypointCursor);
  appendVec3(out, c.steering);
  appendBool(out, c.steeringActive != 0);
  appendI32(out, c.hitPoints);
  appendI32(out, c.maxHitPoints);
  appendI32(out, c.magicPoints);
  appendI32(out, c.maxMagicPoints);
  appendFloat(out, c.animationSpeed);
  appendI32(out, c.shieldHits);
  appendI32(out, c.maxShieldHits);
  appendBool(out, c.holdLastFrame != 0);
  appendBool(out, c.dead != 0);
  appendI32(out, c.targetId);
  appendI32(out, c.doorToUnlock);
}

void appendRoomAnimation(ByteList& out, const RoomAnimation& a) {
  appendI32(out, a.id);
  appendString(out, a.name);
  appendString(out, a.path);
  appendI32(out, a.x);
  appendI32(out, a.y);
  appendBool(out, a.loop != 0);
  appendI64(out, a.startTick);
  appendI32(out, a.frameCount);
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof a.msPerFrame);
  std::memcpy(&bits, &a.msPerFrame, sizeof bits);
  appendI64(out, static_cast<std::int64_t>(bits));
  appendI32(out, a.playWordAddress);
  appendBool(out, a.stopped != 0);
  appendI64(out, a.lastFrameChangeTick);
}

void appendNamedWords(ByteList& out, const NamedWords& words) {
  appendCount(out, words.size());
  for (const auto& [key, value] : words) {
    appendString(out, key.name);
    appendI32(out, key.index);
    appendI32(out, value);
  }
}

void appendVariables(ByteList& out, const GameVariables& variables) {
  appendCount(out, variables.globals.size());
  for (const std::int32_t global : variables.globals) appendI32(out, global);
  appendCount(out, variables.objectWords.size());
  for (const auto& [key, value] : variables.objectWords) {
    appendI32(out, key.owner);
    appendU32(out, key.kind);
    appendU32(out, key.index);
    appendI32(out, value);
  }
  appendNamedWords(out, variables.roomWords);
  appendNamedWords(out, variables.levelWords);
}

void appendRoomScript(ByteList& out, ScriptVm& vm) {
  const bool present = vm.file() != nullptr;
  appendBool(out, present);
  const std::uint32_t count = present ? vm.dataWordCount() : 0;
  appendU32(out, count);
  for (std::uint32_t i = 0; i < count; ++i) appendI32(out, vm.dataWord(i));
}

void appendScriptState(ByteList& out, const GameApiImpl& api) {
  appendCount(out, api.loadedAnimationNames.size());
  for (const std::string& name : api.loadedAnimationNames) appendString(out, name);
  appendI32(out, api.nextSoundHandle);
  appendI32(out, api.nextRoomAnimationHandle);
  appendCount(out, api.handles.size());
  for (const auto& [key, value] : api.handles) {
    appendI32(out, key);
    appendI32(out, value);
  }
  appendI32(out, api.handleCounter);
  appendU32(out, api.randomSeed);
  appendI32(out, api.timerStart);
}

void appendDialogue(ByteList& out, const DialogueSavedValues& d) {
  appendCount(out, d.topicIndex.size());
  for (const auto& [key, index] : d.topicIndex) {
    appendString(out, key);
    appendI32(out, index);
  }
  appendCount(out, d.characterDialogNames.size());
  for (const auto& [id, name] : d.characterDialogNames) {
    appendI32(out, id);
    appendString(out, name);
  }
  appendString(out, d.defaultDialogName);
  appendI32(out, d.pauseTicks);
  appendI32(out, d.reply);
  appendI32(out, d.savedInputSystem);
  appendI32(out, d.changeCount);
  appendI32(out, d.speechCounter);
}

void appendParts(ByteList& out, World& world) {
  ByteList items;
  const bool itemsPresent = world.itemSink().saveState(items);
  appendBool(out, itemsPresent);
  appendBlob(out, itemsPresent ? items : ByteList{});
  ByteList part;
  world.magic().writeState(part);
  appendBlob(out, part);
  part.clear();
  if (world.combatSystem() != nullptr) world.combatSystem()->writeState(part);
  appendBlob(out, part);
  part.clear();
  world.storyState.save(part);
  appendBlob(out, part);
  writeCommandListPart(world.commandLists.snapshot(), out);
  part.clear();
  world.enemyGenerators.save(part);
  appendBlob(out, part);
}

void appendRoomMemory(ByteList& out, const RoomMemory& memory) {
  appendCount(out, memory.rooms.size());
  for (const auto& [room, kept] : memory.rooms) {
    appendString(out, room);
    appendCount(out, kept.size());
    for (const RememberedCharacter& r : kept) {
      appendI32(out, r.id);
      appendI32(out, r.handle);
      appendString(out, r.name);
      appendVec3(out, r.position);
      appendFloat(out, r.heading);
      appendBool(out, r.joinsParty != 0);
    }
  }
  appendCount(out, memory.companionValues.size());
  for (const auto& [handle, v] : memory.companionValues) {
    appendI32(out, handle);
    appendI32(out, v.id);
    appendI32(out, v.maxHitPoints);
    appendI32(out, v.magicPoints);
    appendI32(out, v.maxMagicPoints);
    appendI32(out, v.orbElement);
  }
}

void appendTeleportZones(ByteList& out, const std::vector<TeleportZone>& zones) {
  appendCount(out, zones.size());
  for (const TeleportZone& zone : zones) {
    appendVec3(out, zone.centre);
    appendFloat(out, zone.radius);
    appendU32(out, zone.cursor);
    appendCount(out, zone.targets.size());
    for (const Vec3& target : zone.targets) appendVec3(out, target);
  }
}

}  // namespace

std::vector<std::uint8_t> writeSessionState(World& world) {
  checkSavable(world);
  ByteList out;
  appendU32(out, kSessionStateVersion);
  appendString(out, world.room->name);
  appendI32(out, world.room->variant);
  appendI64(out, world.tickCount);
  appendI32(out, world.scrollX);
  appendI32(out, world.scrollY);
  appendBool(out, world.forcedScroll.active != 0);
  appendI32(out, world.forcedScroll.targetX);
  appendI32(out, world.forcedScroll.targetY);
  appendI32(out, world.inputMode);
  appendI32(out, world.roomChangeCount);
  appendString(out, world.musicName);
  appendI32(out, world.idCounter);
  appendI32(out, world.handleCounter);
  appendI32(out, world.selectedIndex);
  appendI32(out, world.heroId);
  appendCount(out, world.party.size());
  for (const PartyMember& member : world.party) {
    appendI32(out, member.characterId);
    appendBool(out, member.selected != 0);
  }
  appendCount(out, world.characters.size());
  for (const auto& [id, character] : world.characters) appendCharacter(out, world, character);
  appendCount(out, world.roomAnimations.size());
  for (const RoomAnimation& animation : world.roomAnimations) appendRoomAnimation(out, animation);
  appendCount(out, world.waypoints.size());
  for (const Vec3& point : world.waypoints) appendVec3(out, point);
  appendCount(out, world.rememberedPositions.size());
  for (const auto& [key, position] : world.rememberedPositions) {
    appendString(out, key.room);
    appendI32(out, key.id);
    appendI32(out, position.x);
    appendI32(out, position.y);
    appendI32(out, position.z);
  }
  appendCount(out, world.loopingSounds.size());
  for (const auto& [id, sound] : world.loopingSounds) {
    appendI32(out, id);
    appendI32(out, sound.soundSet);
    appendI32(out, sound.soundNumber);
    appendBool(out, sound.hasPosition != 0);
    appendVec3(out, sound.position);
  }
  appendVariables(out, world.variables);
  appendRoomScript(out, *world.scriptVm);
  appendScriptState(out, world.api);
  appendDialogue(out, world.dialogue().savedValues());
  appendParts(out, world);
  appendRoomMemory(out, world.roomMemory);
  appendI32(out, world.forcedScroll.speed);
  appendI32(out, world.forcedScroll.followId);
  appendI64(out, world.timerStart);
  appendTeleportZones(out, world.teleportZones);
  appendI32(out, world.clearance.probeCount);
  appendI32(out, world.clearance.probeIndex);
  appendI32(out, world.clearance.unreachableCount);
  appendBool(out, world.clearance.cleared != 0);
  return out;
}

}  // namespace halvex::game
