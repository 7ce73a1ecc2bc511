// The second phase of loading a session state: the sounds stopped, the
// World reset and filled from the parts read and checked before. Nothing
// is refused from here on.

#include "engine/game/session_state.h"
#include "engine/game/session_state_parts.h"
#include "engine/world/world.h"

namespace halvex::game {

// Defined in session_state_read.cpp. Every refusal happens there, before this file touches the
// World.
SessionParts readSessionParts(World& world, const std::uint8_t* data, std::uint32_t length);

namespace {

// Runs after world.reset(), so any World field not assigned here keeps the value reset gave it.
// The moved containers are left moved-from in s.
void applyFields(World& world, SessionParts& s) {
  world.tickCount = s.tick;
  world.scrollX = s.scrollX;
  world.scrollY = s.scrollY;
  world.forcedScroll = s.forcedScroll;
  world.inputMode = s.inputMode;
  world.roomChangeCount = s.roomChangeCount;
  world.musicName = s.musicName;
  world.idCounter = s.idCounter;
  world.handleCounter = s.handleCounter;
  world.selectedIndex = s.selectedIndex;
  world.heroId = s.heroId;
  world.party = std::move(s.party);
  world.characters = std::move(s.characters);
  world.roomAnimations = std::move(s.roomAnimations);
  world.waypoints = std::move(s.waypoints);
  world.rememberedPositions = std::move(s.rememberedPositions);
  world.roomMemory.rooms = std::move(s.roomMemory);
  world.roomMemory.companionValues = std::move(s.companionValues);
  world.timerStart = s.timerStart;
  world.teleportZones = std::move(s.teleportZones);
  world.clearance = s.clearance;
  world.loopingSounds = s.loopingSounds;
  world.variables = std::move(s.variables);
}

void applyScriptState(World& world, SessionParts& s) {
  GameApiImpl& api = world.api;
  api.loadedAnimationNames = std::move(s.loadedAnimationNames);
  api.nextSoundHandle = s.nextSoundHandle;
  api.nextRoomAnimationHandle = s.nextRoomAnimationHandle;
  api.handles = std::move(s.apiHandles);
  api.handleCounter = s.apiHandleCounter;
  api.randomSeed = s.apiRandomSeed;
  api.timerStart = s.apiTimerStart;
}

// The same blobs that readParts checked with false are read again here with true.
void applyParts(World& world, const SessionParts& s) {
  const std::uint32_t v = s.version;
  if (s.itemsPresent) world.itemSink().loadState(s.items.data, s.items.size);
  if (v >= kSinceMagic) world.magic().readState(s.magic, true);
  if (WorldCombat* combat = world.combatSystem()) {
    // A combat blob of size 0, or a block older than combat, leads to the combatants being rebuilt
    // instead.
    if (v >= kSinceCombat && s.combat.size != 0) {
      combat->readState(s.combat, true);
    } else {
      combat->rebuildCombatants();
    }
  }
  world.commandLists.restore(s.commandLists);
  if (v >= kSinceGenerators) {
    world.enemyGenerators.load(s.generators.data, s.generators.size, true);
  } else {
    world.enemyGenerators.reset();
  }
  if (v >= kSinceStory) {
    world.storyState.load(s.story, true);
  } else {
    // Blocks without story state only record the loaded room as visited, with -1.
    world.storyState.recordRoomVisit(s.roomName, -1);
  }
}

}  // namespace

void parseSessionState(World& world, const std::uint8_t* data, std::uint32_t length,
                       const std::function<void()>& checked) {
  // Any refusal throws here, before checked runs or the World changes.
  SessionParts s = readSessionParts(world, data, length);
  if (checked) checked();

  // Sounds stop first, so nothing from the old World keeps playing once reset runs.
  world.audioSink().stopAllSounds();
  world.reset();
  // The room and script loaded aside move in after reset, so reset cannot drop them.
  world.scriptVm = std::move(s.scriptVm);
  world.room = std::move(s.room);
  applyFields(world, s);
  applyScriptState(world, s);
  // The room is entered first, so the saved dialogue values are applied last.
  world.dialogue().enterRoom(world.room->name);
  world.dialogue().restoreSavedValues(s.dialogue);
  applyParts(world, s);
  world.audioSink().setMusic(world.musicName);
  // Looping sounds restart under their saved ids, with the position passed on only when
  // hasPosition is set.
  for (const auto& [id, sound] : world.loopingSounds) {
    world.audioSink().playSound(static_cast<std::uint32_t>(id), sound.soundSet, sound.soundNumber, true,
                                sound.hasPosition != 0, &sound.position);
  }
}

void loadSessionState(World& world, const std::uint8_t* data, std::uint32_t length,
                      const std::function<void()>& checked) {
  parseSessionState(world, data, length, checked);
}

}  // namespace halvex::game
