// Scripts and the story: room changes asked for by scripts, characters sent
// to another scene, films the logic waits for, the world map, the end of
// the game, the save screen, characters kept in a room, the history list's
// waiting names forgotten and companions sent to the camp. (Those names
// join the party again in game_api_party.cpp.)

#include <cstdint>
#include <string>

#include "common/files.h"
#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {

std::int32_t GameApiImpl::fn_193(std::int32_t id, std::int32_t area, std::int32_t room, std::int32_t state) {
  countCall(ScriptFn::fn_193);
  world.storyState.sendCharToScene(id, roomKey(area, room), state);
  return 0;
}

std::int32_t GameApiImpl::fn_230(std::int32_t area, std::int32_t room, std::int32_t position, std::int32_t state) {
  countCall(ScriptFn::fn_230);
  RoomChangeRequest change;
  change.name = roomKey(area, room);
  change.hasPosition = positionArg(position, change.position) ? 1 : 0;
  change.setState = 1;
  change.stateValue = state;
  change.reason = "230 change_scene aus " + (world.room != nullptr ? world.room->name : std::string("?"));
  world.storyState.request(change);
  return 0;
}

std::int32_t GameApiImpl::fn_203(std::int32_t name) {
  countCall(ScriptFn::fn_203);
  world.storyState.playFilm("intro/" + toLower(stringArg(name)) + ".smk");
  return 0;
}

std::int32_t GameApiImpl::fn_204(std::int32_t name) {
  countCall(ScriptFn::fn_204);
  world.storyState.playFilm("intro/" + toLower(stringArg(name)));
  return 0;
}

std::int32_t GameApiImpl::fn_11() {
  countCall(ScriptFn::fn_11);
  world.storyState.showMap();
  return 0;
}

std::int32_t GameApiImpl::fn_38() {
  countCall(ScriptFn::fn_38);
  world.storyState.endGame();
  return 0;
}

std::int32_t GameApiImpl::fn_111() {
  countCall(ScriptFn::fn_111);
  return world.storyState.arrivalDoor;
}

std::int32_t GameApiImpl::open_save_screen(std::int32_t /*ignored*/) {
  countCall(ScriptFn::open_save_screen);
  world.storyState.openSaveScreen = 1;
  return 0;
}

std::int32_t GameApiImpl::fn_52(std::int32_t id) {
  countCall(ScriptFn::fn_52);
  if (const Character* character = characterById(id)) world.roomMemory.keepInRoom(*character);
  return 0;
}

std::int32_t GameApiImpl::fn_68() {
  countCall(ScriptFn::fn_68);
  world.storyState.takeWaitingNames();
  return 0;
}

std::int32_t GameApiImpl::fn_258(std::int32_t door) {
  countCall(ScriptFn::fn_258);
  world.camp.sendToCamp(door);
  return 0;
}

}  // namespace halvex::game
