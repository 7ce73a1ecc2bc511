// Scripts and conversations: starting topics, stepping and setting topic
// indices, resuming and ending, dialogue names, the last yes/no answer and
// the pause the conversation stands in.

#include <cstdint>

#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// fn_109's answer in a conversation that neither is over nor pauses.
constexpr std::int32_t kDialogueBusy = 64;

}  // namespace

std::int32_t GameApiImpl::start_dialog(std::int32_t event, std::int32_t qualifier) {
  countCall(ScriptFn::start_dialog);
  world.dialogue().start(stringArg(event), stringArg(qualifier));
  return 0;
}

std::int32_t GameApiImpl::load_next_dialog(std::int32_t event, std::int32_t qualifier) {
  countCall(ScriptFn::load_next_dialog);
  return world.dialogue().advanceTopicIndex(stringArg(event), stringArg(qualifier));
}

std::int32_t GameApiImpl::load_dialog_by_number(std::int32_t event, std::int32_t qualifier, std::int32_t index) {
  countCall(ScriptFn::load_dialog_by_number);
  world.dialogue().setTopicIndex(stringArg(event), stringArg(qualifier), index);
  return 0;
}

std::int32_t GameApiImpl::resume_conversation() {
  countCall(ScriptFn::resume_conversation);
  world.dialogue().resume();
  return 0;
}

std::int32_t GameApiImpl::fn_210() {
  countCall(ScriptFn::fn_210);
  world.dialogue().abort();
  return 0;
}

// Names are texts of the script's data; any other value gives an empty one.
std::int32_t GameApiImpl::fn_264(std::int32_t name) {
  countCall(ScriptFn::fn_264);
  world.dialogue().setDefaultDialogName(stringArg(name));
  return 0;
}

std::int32_t GameApiImpl::fn_268(std::int32_t id, std::int32_t name) {
  countCall(ScriptFn::fn_268);
  if (characterById(id) != nullptr) world.dialogue().setCharacterDialogName(id, stringArg(name));
  return 0;
}

std::int32_t GameApiImpl::fn_74() {
  countCall(ScriptFn::fn_74);
  return world.dialogue().reply();
}

std::int32_t GameApiImpl::fn_219() {
  countCall(ScriptFn::fn_219);
  world.dialogue().setReply(-1);
  return 0;
}

std::int32_t GameApiImpl::fn_109() {
  countCall(ScriptFn::fn_109);
  const std::uint8_t state = world.dialogue().state();
  if (state == kDialogueNone) return 0;
  return state == kDialoguePause ? world.dialogue().pauseTicks() : kDialogueBusy;
}

}  // namespace halvex::game
