// writeSessionState: the World's fields in the block's order, version 22.

#include <cstring>

#include "engine/core/byte_append.h"
#include "engine/core/byte_view.h"
#include "engine/game/session_state.h"
#include "engine/world/command_list_part.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Refuses to write a state that could not be restored as it stands: failSave is called when no
// room is loaded, when the room script's VM still has frames, when the dialogue is in any state
// but kDialogueNone, or when the story holds a film name, an ended game or a pending request.
// writeSessionState runs this first, so every later step can dereference world.room.
void checkSavable(const World& world) {
  if (world.room == nullptr) failSave("kein Raum geladen");
  if (!world.scriptVm->frames().empty()) {
    failSave("Raumskript wartet mitten in einem Lauf (im nächsten Takt speichern)");
  }
  if (world.dialogue().state() != kDialogueNone) failSave("mitten in einem Dialog (danach speichern)");
  const StoryState& story = world.storyState;
  if (!story.filmName.empty() || story.gameEnded != 0 || story.requestPending != 0) {
    failSave("Film, Spielende oder Raumwechsel steht an");
  }
}

// Every list in the block is preceded by its length as an unsigned 32-bit value, so a reader knows
// how many elements follow.
void appendCount(ByteList& out, std::size_t n) { writeU32(out, static_cast<std::uint32_t>(n)); }

// One character's record, in a fixed field order that a reader has to follow exactly. The integer
// flags go out as bools, so any nonzero value is stored as true. The model name comes from
// world.characterModelName and not from a field of the character, which is why the World is passed
// in.
void appendCharacter(ByteList& out, World& world, const Character& c) {
  writeI32(out, c.id);
  writeI32(out, c.handle);
  writeString(out, c.name);
  writeBool(out, c.inParty != 0);
  writeBool(out, c.hostile != 0);
  writeBool(out, c.removed != 0);
  writeString(out, world.characterModelName(c));
  writeI32(out, c.idleLength);
  writeString(out, c.animation);
  writeI32(out, c.animationLength);
  writeFloat(out, c.animationTime);
  writeBool(out, c.playOnce != 0);
  writeVec3(out, c.position);
  writeFloat(out, c.facing);
  // The path goes out as a count and its points, then pathIndex, its cursor. waypointNumbers and
  // waypointCursor below use the same pattern.
  appendCount(out, c.path.size());
  for (const Vec3& point : c.path) writeVec3(out, point);
  writeU32(out, c.pathIndex);
  writeBool(out, c.directMove != 0);
  writeBool(out, c.running != 0);
  writeU8(out, c.motionState);
  writeI32(out, c.exitToTake);
  writeI32(out, c.followId);
  appendCount(out, c.waypointNumbers.size());
  for (const std::int32_t number : c.waypointNumbers) writeI32(out, number);
  writeU32(out, c.waypointCursor);
  writeVec3(out, c.steering);
  writeBool(out, c.steeringActive != 0);
  writeI32(out, c.hitPoints);
  writeI32(out, c.maxHitPoints);
  writeI32(out, c.magicPoints);
  writeI32(out, c.maxMagicPoints);
  writeFloat(out, c.animationSpeed);
  writeI32(out, c.shieldHits);
  writeI32(out, c.maxShieldHits);
  writeBool(out, c.holdLastFrame != 0);
  writeBool(out, c.dead != 0);
  writeI32(out, c.targetId);
  writeI32(out, c.doorToUnlock);
}

void appendRoomAnimation(ByteList& out, const RoomAnimation& a) {
  writeI32(out, a.id);
  writeString(out, a.name);
  writeString(out, a.path);
  writeI32(out, a.x);
  writeI32(out, a.y);
  writeBool(out, a.loop != 0);
  writeI64(out, a.startTick);
  writeI32(out, a.frameCount);
  // msPerFrame is stored by its raw eight bytes: they are copied into a uint64 and written as an
  // i64, so the exact bit pattern comes back and no value conversion happens. The static_assert
  // stops the build if msPerFrame is not eight bytes wide.
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof a.msPerFrame);
  std::memcpy(&bits, &a.msPerFrame, sizeof bits);
  writeI64(out, static_cast<std::int64_t>(bits));
  writeI32(out, a.playWordAddress);
  writeBool(out, a.stopped != 0);
  writeI64(out, a.lastFrameChangeTick);
}

// A count, then for each entry its key's name and index and the 32-bit value, in the container's
// iteration order. The same layout serves both the room words and the level words.
void appendNamedWords(ByteList& out, const NamedWords& words) {
  appendCount(out, words.size());
  for (const auto& [key, value] : words) {
    writeString(out, key.name);
    writeI32(out, key.index);
    writeI32(out, value);
  }
}

// The globals come first as a counted list. Next are the object words, each keyed by owner, kind
// and index. Then the room words, then the level words.
void appendVariables(ByteList& out, const GameVariables& variables) {
  appendCount(out, variables.globals.size());
  for (const std::int32_t global : variables.globals) writeI32(out, global);
  appendCount(out, variables.objectWords.size());
  for (const auto& [key, value] : variables.objectWords) {
    writeI32(out, key.owner);
    writeU32(out, key.kind);
    writeU32(out, key.index);
    writeI32(out, value);
  }
  appendNamedWords(out, variables.roomWords);
  appendNamedWords(out, variables.levelWords);
}

// With no script file loaded, present is false and the count is 0, so no words follow. Otherwise
// every data word is written in index order: three words give true, 3, w0, w1, w2.
void appendRoomScript(ByteList& out, ScriptVm& vm) {
  const bool present = vm.file() != nullptr;
  writeBool(out, present);
  const std::uint32_t count = present ? vm.dataWordCount() : 0;
  writeU32(out, count);
  for (std::uint32_t i = 0; i < count; ++i) writeI32(out, vm.dataWord(i));
}

// The script API's state: the loaded animation names, the next sound and room-animation handles,
// the handle map as key/value pairs, the handle counter, the random seed and the timer start.
void appendScriptState(ByteList& out, const GameApiImpl& api) {
  appendCount(out, api.loadedAnimationNames.size());
  for (const std::string& name : api.loadedAnimationNames) writeString(out, name);
  writeI32(out, api.nextSoundHandle);
  writeI32(out, api.nextRoomAnimationHandle);
  appendCount(out, api.handles.size());
  for (const auto& [key, value] : api.handles) {
    writeI32(out, key);
    writeI32(out, value);
  }
  writeI32(out, api.handleCounter);
  writeU32(out, api.randomSeed);
  writeI32(out, api.timerStart);
}

// The topic indexes keyed by string, the dialog names keyed by character id, the default dialog
// name, then five 32-bit values.
void appendDialogue(ByteList& out, const DialogueSavedValues& d) {
  appendCount(out, d.topicIndex.size());
  for (const auto& [key, index] : d.topicIndex) {
    writeString(out, key);
    writeI32(out, index);
  }
  appendCount(out, d.characterDialogNames.size());
  for (const auto& [id, name] : d.characterDialogNames) {
    writeI32(out, id);
    writeString(out, name);
  }
  writeString(out, d.defaultDialogName);
  writeI32(out, d.pauseTicks);
  writeI32(out, d.reply);
  writeI32(out, d.savedInputSystem);
  writeI32(out, d.changeCount);
  writeI32(out, d.speechCounter);
}

// Each subsystem writes into a scratch buffer, which then goes out as one blob. The item sink may
// decline: saveState returning false writes false and an empty blob, so the slot is still there.
// The combat system's slot is likewise an empty blob when there is none.
void appendParts(ByteList& out, World& world) {
  ByteList items;
  const bool itemsPresent = world.itemSink().saveState(items);
  writeBool(out, itemsPresent);
  writeBlob(out, itemsPresent ? items : ByteList{});
  ByteList part;
  world.magic().writeState(part);
  writeBlob(out, part);
  // part is cleared before each reuse. Without that, a blob would also carry the previous
  // subsystem's bytes.
  part.clear();
  if (world.combatSystem() != nullptr) world.combatSystem()->writeState(part);
  writeBlob(out, part);
  part.clear();
  world.storyState.save(part);
  writeBlob(out, part);
  // The command lists are written straight into out by writeCommandListPart and not wrapped in a
  // blob. They sit between the story blob and the enemy generators' blob.
  writeCommandListPart(world.commandLists.snapshot(), out);
  part.clear();
  world.enemyGenerators.save(part);
  writeBlob(out, part);
}

// For each remembered room, its name and the characters kept there with position, heading and
// party flag. After that come the companion values keyed by handle.
void appendRoomMemory(ByteList& out, const RoomMemory& memory) {
  appendCount(out, memory.rooms.size());
  for (const auto& [room, kept] : memory.rooms) {
    writeString(out, room);
    appendCount(out, kept.size());
    for (const RememberedCharacter& r : kept) {
      writeI32(out, r.id);
      writeI32(out, r.handle);
      writeString(out, r.name);
      writeVec3(out, r.position);
      writeFloat(out, r.heading);
      writeBool(out, r.joinsParty != 0);
    }
  }
  appendCount(out, memory.companionValues.size());
  for (const auto& [handle, v] : memory.companionValues) {
    writeI32(out, handle);
    writeI32(out, v.id);
    writeI32(out, v.maxHitPoints);
    writeI32(out, v.magicPoints);
    writeI32(out, v.maxMagicPoints);
    writeI32(out, v.orbElement);
  }
}

// For each zone: its centre, its radius, its cursor, and a counted list of target points.
void appendTeleportZones(ByteList& out, const std::vector<TeleportZone>& zones) {
  appendCount(out, zones.size());
  for (const TeleportZone& zone : zones) {
    writeVec3(out, zone.centre);
    writeFloat(out, zone.radius);
    writeU32(out, zone.cursor);
    appendCount(out, zone.targets.size());
    for (const Vec3& target : zone.targets) writeVec3(out, target);
  }
}

}  // namespace

// Builds the whole session block in the one order a reader must consume it: the version, the
// room's name and variant, the tick count, scrolling, the counters, the party, characters, room
// animations, waypoints, remembered positions and looping sounds, then the sub-blocks. Any change
// to the order or set of fields changes the layout that kSessionStateVersion labels.
std::vector<std::uint8_t> writeSessionState(World& world) {
  checkSavable(world);
  ByteList out;
  // The version comes first, so it can be read before anything whose layout it governs.
  writeU32(out, kSessionStateVersion);
  writeString(out, world.room->name);
  writeI32(out, world.room->variant);
  writeI64(out, world.tickCount);
  writeI32(out, world.scrollX);
  writeI32(out, world.scrollY);
  writeBool(out, world.forcedScroll.active != 0);
  writeI32(out, world.forcedScroll.targetX);
  writeI32(out, world.forcedScroll.targetY);
  writeI32(out, world.inputMode);
  writeI32(out, world.roomChangeCount);
  writeString(out, world.musicName);
  writeI32(out, world.idCounter);
  writeI32(out, world.handleCounter);
  writeI32(out, world.selectedIndex);
  writeI32(out, world.heroId);
  appendCount(out, world.party.size());
  for (const PartyMember& member : world.party) {
    writeI32(out, member.characterId);
    writeBool(out, member.selected != 0);
  }
  appendCount(out, world.characters.size());
  // Each character is written by appendCharacter, which includes its own id. The map key is not
  // written separately.
  for (const auto& [id, character] : world.characters) appendCharacter(out, world, character);
  appendCount(out, world.roomAnimations.size());
  for (const RoomAnimation& animation : world.roomAnimations) appendRoomAnimation(out, animation);
  appendCount(out, world.waypoints.size());
  for (const Vec3& point : world.waypoints) writeVec3(out, point);
  appendCount(out, world.rememberedPositions.size());
  for (const auto& [key, position] : world.rememberedPositions) {
    writeString(out, key.room);
    writeI32(out, key.id);
    writeI32(out, position.x);
    writeI32(out, position.y);
    writeI32(out, position.z);
  }
  appendCount(out, world.loopingSounds.size());
  for (const auto& [id, sound] : world.loopingSounds) {
    writeI32(out, id);
    writeI32(out, sound.soundSet);
    writeI32(out, sound.soundNumber);
    writeBool(out, sound.hasPosition != 0);
    writeVec3(out, sound.position);
  }
  appendVariables(out, world.variables);
  appendRoomScript(out, *world.scriptVm);
  appendScriptState(out, world.api);
  appendDialogue(out, world.dialogue().savedValues());
  appendParts(out, world);
  appendRoomMemory(out, world.roomMemory);
  // The forced scroll's speed and followId, the timer start, the teleport zones and the clearance
  // values come after all sub-blocks and not with the other forced-scroll fields above. A reader
  // finds them only at this position.
  writeI32(out, world.forcedScroll.speed);
  writeI32(out, world.forcedScroll.followId);
  writeI64(out, world.timerStart);
  appendTeleportZones(out, world.teleportZones);
  writeI32(out, world.clearance.probeCount);
  writeI32(out, world.clearance.probeIndex);
  writeI32(out, world.clearance.unreachableCount);
  writeBool(out, world.clearance.cleared != 0);
  return out;
}

}  // namespace halvex::game
