/*
 * Holds a session state read into plain copies, together with the version thresholds and minimum
 * element sizes that the reader uses. The reader fills one SessionParts without changing the
 * World's own fields. The applier then moves its contents into the World, so a block that fails
 * partway leaves only this struct to discard. The ByteView members view the caller's bytes and are
 * used within the same load call.
 */
#pragma once
// A session state read into local copies (session_state_read.cpp), ready
// to be put into a World (session_state_apply.cpp). Only the session
// state's own files use it.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/script/game_variables.h"
#include "engine/script/script_vm.h"
#include "engine/world/character.h"
#include "engine/world/command_lists.h"
#include "engine/world/input_modes.h"
#include "engine/world/room.h"
#include "engine/world/room_memory.h"
#include "engine/world/world_dialogue.h"
#include "engine/world/world_records.h"

namespace halvex::game {

// Versions that first hold a field or a member.
inline constexpr std::uint32_t kSinceDialogue = 2;
// A field is read only when the block's version reaches its threshold. For example, a version 5
// block has items, magic and combat but no story.
inline constexpr std::uint32_t kSinceItems = 3;
inline constexpr std::uint32_t kSinceMagic = 4;
inline constexpr std::uint32_t kSinceCombat = 5;
inline constexpr std::uint32_t kSinceStory = 6;  // also the room variant, whole remembered positions, play words
inline constexpr std::uint32_t kSinceCommandLists = 7;
inline constexpr std::uint32_t kSinceGenerators = 8;
inline constexpr std::uint32_t kSinceRoomMemory = 11;
inline constexpr std::uint32_t kSincePartyMemory = 12;
inline constexpr std::uint32_t kSinceScrollOptions = 13;
inline constexpr std::uint32_t kSinceFrameChangeTick = 14;
inline constexpr std::uint32_t kSinceTimerStart = 17;
inline constexpr std::uint32_t kSinceTeleportZones = 18;
inline constexpr std::uint32_t kSinceClearance = 19;
inline constexpr std::uint32_t kSinceKeepFlag = 20;
// Blocks older than this have the start tick of a stopped animation set to the saved tick.
inline constexpr std::uint32_t kSinceStoppedStartTick = 21;
inline constexpr std::uint32_t kSinceDoorToUnlock = 22;

// Smallest sizes of the lists' elements.
inline constexpr std::uint32_t kMinPartyMember = 5;
// Each value is passed to readCount for its list's count. For example, kMinVec3 is three 4-byte
// floats, and kMinTypedWord is owner, kind, index and value at 4 bytes each.
inline constexpr std::uint32_t kMinCharacter = 40;
inline constexpr std::uint32_t kMinRoomAnimation = 20;
inline constexpr std::uint32_t kMinVec3 = 12;
inline constexpr std::uint32_t kMinRememberedPosition = 20;
inline constexpr std::uint32_t kMinLoopingSound = 25;
inline constexpr std::uint32_t kMinTypedWord = 16;
inline constexpr std::uint32_t kMinNamedWord = 12;
inline constexpr std::uint32_t kMinWord = 4;
inline constexpr std::uint32_t kMinPair = 8;
inline constexpr std::uint32_t kMinCommandList = 16;
inline constexpr std::uint32_t kMinRoomMemoryRoom = 8;
inline constexpr std::uint32_t kMinRememberedCharacter = 28;
inline constexpr std::uint32_t kMinCompanionValues = 24;
inline constexpr std::uint32_t kMinTeleportZone = 24;

struct SessionParts {
  // The reader refuses 0 and anything above kSessionStateVersion.
  std::uint32_t version = 0;
  std::string roomName;
  std::int32_t roomVariant = 0;
  std::int64_t tick = 0;
  std::int32_t scrollX = 0;
  std::int32_t scrollY = 0;
  ForcedScroll forcedScroll;
  std::int32_t inputMode = kInputModeNormal;
  std::int32_t roomChangeCount = 0;
  std::string musicName;
  std::int32_t idCounter = 1;
  std::int32_t handleCounter = 1000;
  std::int32_t selectedIndex = 0;
  std::int32_t heroId = 0;
  std::vector<PartyMember> party;
  std::map<std::int32_t, Character> characters;
  std::vector<RoomAnimation> roomAnimations;
  std::vector<Vec3> waypoints;
  std::map<RememberedPositionKey, RememberedPosition> rememberedPositions;
  std::map<std::int32_t, LoopingSound> loopingSounds;
  GameVariables variables;
  // When false, dataWords must be empty.
  bool scriptPresent = false;
  // Must match the data word count of the loaded room script exactly.
  std::vector<std::int32_t> dataWords;
  std::vector<std::string> loadedAnimationNames;
  std::int32_t nextSoundHandle = 1;
  std::int32_t nextRoomAnimationHandle = 1;
  std::map<std::int32_t, std::int32_t> apiHandles;
  std::int32_t apiHandleCounter = 1;
  std::uint32_t apiRandomSeed = 0;
  std::int32_t apiTimerStart = 0;
  DialogueSavedValues dialogue;
  // Even when this is false, the item blob is still consumed for versions from 3 on.
  bool itemsPresent = false;
  ByteView items;
  ByteView magic;
  // A size of 0 means no combat state was saved.
  ByteView combat;
  ByteView story;
  std::vector<CommandListState> commandLists;
  ByteView generators;
  std::map<std::string, std::vector<RememberedCharacter>> roomMemory;
  std::map<std::int32_t, CompanionValues> companionValues;
  std::int64_t timerStart = 0;
  std::vector<TeleportZone> teleportZones;
  RoomClearance clearance;

  // Loaded aside in the first phase.
  std::unique_ptr<Room> room;
  std::unique_ptr<ScriptVm> scriptVm;
};

}  // namespace halvex::game
