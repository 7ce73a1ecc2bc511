/*
 * Routes script calls that have no body of their own and decodes the argument forms the bodies
 * share. callGeneric and passToSinks form one dispatch: an item function reached outside the item
 * chain goes to passToSinks, which tries the item sink and then the combat sink, and otherwise
 * comes back into callGeneric with inItemChain_ set, so the second pass skips the item check and
 * falls through to the command lists, the combat sink and NullApi. The helpers read positions,
 * texts and data words through currentVm, so they answer for the script now running, and give
 * false, empty or 0 when there is no VM or the value does not fit.
 */
#include "engine/world/game_api_impl.h"

#include <cmath>
#include <utility>

#include "common/files.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// A character put on the floor by a script keeps its own height when the
// floor lies this far or farther above or below it.
constexpr float kFloorSnapHeight = 300.0f;

}  // namespace

std::int32_t GameApiImpl::callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) {
  // The inItemChain_ guard ends the recursion: passToSinks sets it before calling back here, so a
  // call both sinks refused goes on to the branches below instead of entering passToSinks again.
  if (!inItemChain_ && isItemScriptFunction(function)) return passToSinks(function, arguments, count);
  if ((function == ScriptFn::fn_277 || function == ScriptFn::play_char_ai_script) && count >= 2) {
    // The third argument tells the command lists whether the start came from fn_277 (true) or from
    // play_char_ai_script (false).
    world.commandLists.start(arguments[0], arguments[1], function == ScriptFn::fn_277);
    countCall(function);
    return 0;
  }
  if (function == ScriptFn::fn_166 && count >= 1) {
    countCall(function);
    return world.commandLists.reachedHalt(arguments[0]) ? 1 : 0;
  }
  std::int32_t result = 0;
  // The combat sink may claim any remaining function; when it does, result holds its answer and
  // the call counts as handled by the World.
  if (world.combatSink().handleScriptCall(function, arguments, count, result)) {
    countCall(function);
    return result;
  }
  return NullApi::callGeneric(function, arguments, count);
}

void GameApiImpl::reset() {
  NullApi::reset();
  loadedAnimationNames.clear();
  nextSoundHandle = 1;
  nextRoomAnimationHandle = 1;
}

void GameApiImpl::countCall(std::uint32_t function) { ++world.handledCalls[function]; }

std::int32_t GameApiImpl::passToSinks(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) {
  std::int32_t result = 0;
  if (!world.itemSink().handleScriptCall(world, *this, function, arguments, count, result) &&
      !world.combatSink().handleScriptCall(function, arguments, count, result)) {
    // A refused call is counted in forwardedCalls, not in handledCalls, so the two maps keep calls
    // a sink took apart from calls that went on.
    ++world.forwardedCalls[function];
    // std::exchange saves the caller's flag and it is restored afterwards, so a nested chain
    // leaves inItemChain_ as its caller had it.
    const bool outer = std::exchange(inItemChain_, true);
    const std::int32_t answer = callGeneric(function, arguments, count);
    inItemChain_ = outer;
    return answer;
  }
  countCall(function);
  return result;
}

bool GameApiImpl::positionArg(std::int32_t value, Vec3& point) {
  // Values outside the handle range are read as data addresses: three consecutive words x, y, z,
  // turned into floats without any scaling.
  if (value < kFirstPositionHandle || value > kLastPositionHandle) {
    if (!isDataAddress(value)) return false;
    point = Vec3{static_cast<float>(dataWordAt(value, 0)), static_cast<float>(dataWordAt(value, 1)),
                 static_cast<float>(dataWordAt(value, 2))};
    return true;
  }
  // Example: the handle 0x0C000005 minus 0xB400000 gives the id 0xC00005.
  const Character* character = characterById(value - static_cast<std::int32_t>(kPositionHandleOffset));
  if (character == nullptr) return false;
  point = character->position;
  return true;
}

std::string GameApiImpl::stringArg(std::int32_t value) const {
  return currentVm != nullptr ? std::string(currentVm->stringAt(value)) : std::string();
}

std::string GameApiImpl::roomKey(std::int32_t area, std::int32_t room) const {
  return toLower(stringArg(area)) + "/" + toLower(stringArg(room));
}

Character* GameApiImpl::characterById(std::int32_t id) const { return world.findCharacter(id); }

// A script may set a list's count to any number: only the id words the list
// holds are visited, last first, so the walk ends after them.
std::vector<Character*> GameApiImpl::charactersOfList(std::int32_t address) const {
  std::vector<Character*> found;
  if (address <= kGeneralHeap) return found;
  // Word 0 of kind 0 holds the list's count; the ids sit at indices 1 to count.
  const std::int32_t count = world.variables.getObjectWord(address, 0, 0);
  if (count < 1) return found;
  const auto& words = world.variables.objectWords;
  const auto first = words.lower_bound(ObjectWordKey{address, 0, 1});
  auto it = words.upper_bound(ObjectWordKey{address, 0, static_cast<std::uint32_t>(count)});
  while (it != first) {
    --it;
    // An id whose character is gone is skipped, and the walk goes on to the next word.
    if (Character* character = characterById(it->second)) found.push_back(character);
  }
  return found;
}

bool GameApiImpl::isLeftOfLine(std::int32_t address, Vec3 position) {
  if (!isDataAddress(address)) return false;
  const auto x0 = static_cast<float>(dataWordAt(address, 0));
  const auto z0 = static_cast<float>(dataWordAt(address, 2));
  const auto x1 = static_cast<float>(dataWordAt(address, 3));
  const auto z1 = static_cast<float>(dataWordAt(address, 5));
  // The cross product of (p - p0) and (p1 - p0) in the x–z plane; y plays no part. Example: line
  // (0,0) to (10,0), point x 3, z 5: 5 * 10 - 3 * 0 = 50 > 0, so true; a point on the line gives 0
  // and false.
  return (position.z - z0) * (x1 - x0) - (position.x - x0) * (z1 - z0) > 0.0f;
}

std::size_t GameApiImpl::countRememberedPositions(const std::string& room, std::int32_t id) const {
  return world.rememberedPositions.count(RememberedPositionKey{room, id});
}

Vec3 GameApiImpl::nearFloor(Vec3 point) const {
  Vec3 floor;
  if (world.room == nullptr || !world.room->navMesh.placeOnFloor(point, floor)) return point;
  // Example: point y 100, floor y 350: the difference of 250 is under 300, so the floor is used;
  // floor y 450 differs by 350, so y 100 is kept.
  return std::fabs(floor.y - point.y) < kFloorSnapHeight ? floor : point;
}

Character* GameApiImpl::characterAndPosition(std::int32_t id, std::int32_t position, Vec3& point) {
  Character* character = characterById(id);
  // positionArg runs only for a character that exists, so point stays unchanged when the id is
  // unknown.
  return character != nullptr && positionArg(position, point) ? character : nullptr;
}

std::int32_t GameApiImpl::dataWordAt(std::int32_t address, std::int32_t i) const {
  return currentVm != nullptr ? currentVm->wordAt(address, i) : 0;
}

bool GameApiImpl::isDataAddress(std::int32_t value) const {
  return currentVm != nullptr && currentVm->isDataAddress(value);
}

}  // namespace halvex::game
