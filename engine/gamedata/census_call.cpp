/*
 * Tallies one parsed room-script call into a RoomScriptCensus. countCensusCall picks the argument
 * slot by function number and hands it to a helper that counts item numbers, enemy types,
 * lower-cased character or animation names, or levels. Missing arguments come back null from
 * argument, so each helper's kind test also covers calls with too few arguments.
 */
#include "engine/gamedata/room_script_census.h"

#include <algorithm>

#include "common/files.h"

namespace halvex {
namespace {

// Script functions the census counts.
enum CensusFunction : std::uint32_t {
  kAddItemToChar = 6,
  kCreateItem = 48,
  kCreateChar = 147,
  kCreateEnemyThroughDoor = 150,
  kCreateEnemy = 151,
  kPutItemInPosition = 154,
  kGetCharItemIfEquiped = 174,
  kGetCharItemIfExists = 176,
  kLoadAnim = 183,
  kLoadItem = 184,
  kLoadChar = 188,
  kSetCharLvl = 266,
  kPlayCharAnim = 300,
};

// Null when the call has fewer than i + 1 arguments, so no caller indexes past the list.
const ScriptCallArg* argument(const ScriptCallRef& call, std::size_t i) {
  return i < call.arguments.size() ? &call.arguments[i] : nullptr;
}

bool isConstant(const ScriptCallArg* arg) { return arg != nullptr && arg->kind == ScriptCallArgKind::Constant; }
bool isDataString(const ScriptCallArg* arg) { return arg != nullptr && arg->kind == ScriptCallArgKind::DataString; }

// Every item call adds to itemCalls; a constant argument adds to itemNumbers, and any other or
// missing one adds to unfixedItemCalls. So itemCalls equals the itemNumbers counts plus
// unfixedItemCalls.
void countItem(RoomScriptCensus& census, const ScriptCallArg* item) {
  ++census.itemCalls;
  if (isConstant(item)) {
    ++census.itemNumbers[item->value];
  } else {
    ++census.unfixedItemCalls;
  }
}

// Names are keyed lower-cased, so "Troll" and "troll" share one count; arguments that are not data
// strings are ignored.
void countName(std::map<std::string, std::int32_t>& names, const ScriptCallArg* name) {
  if (isDataString(name)) ++names[toLower(name->text)];
}

// The room path is recorded, once, even when the level argument is not constant, so levelFiles
// lists every room that calls kSetCharLvl at all.
void countLevel(RoomScriptCensus& census, const std::string& roomPath, const ScriptCallArg* level) {
  if (isConstant(level)) ++census.levels[level->value];
  std::vector<std::string>& files = census.levelFiles;
  if (std::find(files.begin(), files.end(), roomPath) == files.end()) files.push_back(roomPath);
}

}  // namespace

// Function numbers outside CensusFunction fall to default and leave the census unchanged.
void countCensusCall(RoomScriptCensus& census, const std::string& roomPath, const ScriptCallRef& call) {
  switch (call.function) {
    case kAddItemToChar:
    case kPutItemInPosition:
    case kGetCharItemIfEquiped:
    case kGetCharItemIfExists: countItem(census, argument(call, 1)); break;
    case kCreateItem:
    case kLoadItem: countItem(census, argument(call, 0)); break;
    case kCreateEnemyThroughDoor:
    case kCreateEnemy:
      // Enemy calls whose type is not a constant are counted nowhere.
      if (const ScriptCallArg* type = argument(call, 0); isConstant(type)) ++census.enemyTypes[type->value];
      break;
    case kCreateChar: countName(census.characterNames, argument(call, 1)); break;
    case kLoadChar: countName(census.characterNames, argument(call, 0)); break;
    case kPlayCharAnim: countName(census.animationNames, argument(call, 1)); break;
    case kLoadAnim: countName(census.animationNames, argument(call, 0)); break;
    case kSetCharLvl: countLevel(census, roomPath, argument(call, 1)); break;
    default: break;
  }
}

}  // namespace halvex
