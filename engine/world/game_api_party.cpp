// Scripts and the party: characters removed from the room (and the party),
// and the game history's links, by which a character leaves for a while
// and later joins the party again with the values it had.

#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {

std::int32_t GameApiImpl::remove_char(std::int32_t id) {
  countCall(ScriptFn::remove_char);
  Character* character = characterById(id);
  if (character == nullptr || id == world.heroId) return 0;
  if (character->inParty != 0) {
    world.leaveParty(id);
    character->inParty = 0;
  }
  character->removed = 1;  // the tick drops it
  return 0;
}

std::int32_t GameApiImpl::create_char_game_history_link(std::int32_t id) {
  countCall(ScriptFn::create_char_game_history_link);
  const Character* character = characterById(id);
  if (character == nullptr) return 0;
  world.storyState.history.push_back(HistoryEntry{character->name, 0});
  world.roomMemory.rememberValues(*character);
  return 0;
}

std::int32_t GameApiImpl::fn_221() {
  countCall(ScriptFn::fn_221);
  for (const std::string& name : world.storyState.takeWaitingNames()) {
    if (Character* joiner = characterById(world.joinParty(name))) world.roomMemory.restoreValues(*joiner);
  }
  return 0;
}

}  // namespace halvex::game
