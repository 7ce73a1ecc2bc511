#pragma once
// The script functions bound to the World: the room script and the command
// lists call them. The functions of game_api_impl_functions.def run bodies
// of their own; every other one keeps NullApi's forwarding body and ends in
// callGeneric, which gives the command lists, then the combat sink, then
// NullApi's answer their turn.
//
// No script function throws to the script: an unknown character, exit or
// address makes it do nothing and answer 0 (or its neutral value). String,
// data-word and position arguments are read through the current ScriptVm,
// so a function reads the data of the script that called it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/script/null_api.h"

namespace halvex::game {

class World;
struct Character;

// Value spaces of the handles made here.
inline constexpr std::int32_t kLoadedAnimationBase = 0xD00000;  // + index into loadedAnimationNames
inline constexpr std::int32_t kSoundHandleBase = 0xE00000;      // + nextSoundHandle
inline constexpr std::int32_t kRoomAnimationBase = 0xF00000;    // + nextRoomAnimationHandle

// A character's position handle is its id + kPositionHandleOffset; handles
// are recognised in kFirstPositionHandle to kLastPositionHandle.
inline constexpr std::uint32_t kPositionHandleOffset = 0xB400000;
inline constexpr std::int32_t kFirstPositionHandle = 0x0C000000;
inline constexpr std::int32_t kLastPositionHandle = 0x0CFFFFFF;

// The general heap: typed words (kind 0) of the owners above kGeneralHeap;
// word 0 of kGeneralHeap itself counts the addresses handed out.
inline constexpr std::int32_t kGeneralHeap = 0xE000000;

// The numbers of the functions with bodies of their own, in table order.
inline constexpr std::uint32_t kGameApiImplFunctions[] = {
#define KRV_WORLD_FUNCTION(n, name, argc) n,
#include "engine/world/game_api_impl_functions.def"
};

class GameApiImpl : public NullApi {
 public:
  explicit GameApiImpl(World& world) : world(world) {}
  GameApiImpl(const GameApiImpl&) = delete;
  GameApiImpl& operator=(const GameApiImpl&) = delete;

  // A forwarded or misfitting call: an item function called with another
  // argument count than its own goes along the item chain (passToSinks)
  // all the same. 277 and 263 with two arguments start a command list (a
  // fresh one, or a new start for a running one), 166 with one asks
  // whether a list reached its halt; the combat sink may take any other;
  // what it leaves gets NullApi's answer.
  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override;

#define KRV_WORLD_FUNCTION(n, name, argc) std::int32_t name KRV_SCRIPT_PARAMS_##argc override;
#include "engine/world/game_api_impl_functions.def"

  // The do-nothing part and the own part back to their start: no loaded
  // animation names, both handle counters at 1.
  void reset();

  // One more call of the function handled by the World.
  void countCall(std::uint32_t function);
  // The item functions' chain: the item sink, then the combat sink, then
  // (counted as forwarded) the generic call.
  std::int32_t passToSinks(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count);

  // A position argument: a character's position handle, or a data address
  // of three int words x, y, z. False, point unchanged, for anything else
  // and for the handle of a character that is gone.
  bool positionArg(std::int32_t value, Vec3& point);
  // The text at a data address of the calling script (Latin-1); empty for
  // any other value.
  std::string stringArg(std::int32_t value) const;
  // "area/room" from two text arguments, lower case.
  std::string roomKey(std::int32_t area, std::int32_t room) const;
  Character* characterById(std::int32_t id) const;
  // The existing characters of the list at a general-heap address, last
  // added first; empty for an address not above kGeneralHeap.
  std::vector<Character*> charactersOfList(std::int32_t address) const;

  // The character (or room item) of a script's name: a room item placed by
  // the items, the hero found again, or a new character (foes hostile, a
  // final digit added to a catalogue handle, a chest given its state, a
  // companion adopted, the hero made the party's leader); then placed,
  // turned, chests on its spot replaced, and the inventory list under
  // global_inventory_p given. The id made or found, 0 when none.
  std::int32_t createNamedCharacter(std::string name, Vec3 point, bool pointValid, std::int32_t direction,
                                    std::int32_t initialState);
  // A companion (a name h… without a final ".") joins a party that has
  // room, unselected.
  void adoptIntoParty(Character& character, const std::string& name);
  // Walks the list's characters to the point: the first there, the others
  // to free spots around it while the group's seven tries last.
  void sendListToPoint(std::int32_t address, Vec3 point);
  // Forces the view to scroll until the point is centred, at the 16.16
  // speed, aiming at the followed character (0 none) anew each tick.
  // Nothing without a room, for a speed of 0 or less, or for a point that
  // does not project.
  void scrollToPoint(Vec3 point, std::int32_t speed, std::int32_t followed);
  // Whether the position lies on the positive side of the line from the
  // data words (x0, _, z0, x1, _, z1) at the address; false for no data
  // address.
  bool isLeftOfLine(std::int32_t address, Vec3 position);
  // 0 or 1: whether a position is remembered for the id in the room.
  std::size_t countRememberedPositions(const std::string& room, std::int32_t id) const;

  World& world;
  std::uint32_t partyIterationIndex = 0;
  std::vector<std::string> loadedAnimationNames;  // lower case
  std::int32_t nextSoundHandle = 1;
  std::int32_t nextRoomAnimationHandle = 1;

 private:
  // The point put on the room's floor when the floor there lies less than
  // 300 above or below it; else the point itself.
  Vec3 nearFloor(Vec3 point) const;
  // Walks along a searched path to the target, else straight there.
  void walkOrFly(Character& character, Vec3 target);
  // Walks the walker (path) towards the goal until it stands radius short
  // of it; nearer than 1 it heads for the goal itself.
  void approachCharacter(Character& walker, const Character& goal, float radius);
  // Words 0 to 3 at the address = the id and the position remembered for it
  // in the room; false, nothing written, when none is or the address is no
  // data address.
  bool writeRememberedPosition(const std::string& room, std::int32_t id, std::int32_t address);
  // The character when it exists and the position argument is valid (then
  // in point); null otherwise.
  Character* characterAndPosition(std::int32_t id, std::int32_t position, Vec3& point);
  // The current ScriptVm's word i at the address; 0 without one.
  std::int32_t dataWordAt(std::int32_t address, std::int32_t i) const;
  bool isDataAddress(std::int32_t value) const;

  bool inItemChain_ = false;  // passToSinks hands the call on to callGeneric
};

// The count of log_string lines written by this process; only tests set it
// back.
void resetScriptLogCount();

}  // namespace halvex::game
