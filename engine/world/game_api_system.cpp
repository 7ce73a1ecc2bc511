// The system functions: the general heap and the character lists kept in
// it, group moves of such lists, the local timer, the input system and the
// scripts' own log line.

#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/script/script_function_table.h"
#include "engine/world/dialogue_turn.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// log_string writes this many lines in the life of the process.
constexpr std::uint32_t kScriptLogLines = 200;

std::uint32_t& scriptLogCount() {
  static std::uint32_t count = 0;
  return count;
}

// Counters and list words may be set to anything by scripts: they wrap.
std::int32_t plusOne(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

// The ticks since the local timer's start; a saved start may lie anywhere,
// so the difference wraps.
std::int64_t elapsed(const World& world) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(world.tickCount) -
                                   static_cast<std::uint64_t>(world.timerStart));
}

}  // namespace

void resetScriptLogCount() { scriptLogCount() = 0; }

std::int32_t GameApiImpl::alloc_space_in_general_heap() {
  countCall(ScriptFn::alloc_space_in_general_heap);
  const std::int32_t n = world.variables.getObjectWord(kGeneralHeap, 0, 0);
  world.variables.setObjectWord(kGeneralHeap, 0, 0, plusOne(n));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(kGeneralHeap) + static_cast<std::uint32_t>(n) + 1u);
}

std::int32_t GameApiImpl::fn_4(std::int32_t list, std::int32_t id) {
  countCall(ScriptFn::fn_4);
  if (list <= kGeneralHeap || characterById(id) == nullptr) return 0;
  const std::int32_t count = world.variables.getObjectWord(list, 0, 0);
  world.variables.setObjectWord(list, 0, static_cast<std::uint32_t>(plusOne(count)), id);
  world.variables.setObjectWord(list, 0, 0, plusOne(count));
  return 0;
}

std::int32_t GameApiImpl::fn_69(std::int32_t list) {
  countCall(ScriptFn::fn_69);
  if (list > kGeneralHeap) world.variables.setObjectWord(list, 0, 0, 0);
  return 0;
}

std::int32_t GameApiImpl::fn_45(std::int32_t list) {
  countCall(ScriptFn::fn_45);
  for (const Character* character : charactersOfList(list)) {
    if (!character->path.empty()) return 0;
  }
  return 1;
}

std::int32_t GameApiImpl::fn_99(std::int32_t list, std::int32_t position) {
  countCall(ScriptFn::fn_99);
  Vec3 point;
  if (positionArg(position, point)) sendListToPoint(list, point);
  return 0;
}

std::int32_t GameApiImpl::fn_46(std::int32_t list, std::int32_t door) {
  countCall(ScriptFn::fn_46);
  const RoomExit* exit = world.room != nullptr ? world.room->findExit(door) : nullptr;
  if (exit != nullptr) sendListToPoint(list, exit->approachPoint);
  return 0;
}

std::int32_t GameApiImpl::reset_local_timer() {
  countCall(ScriptFn::reset_local_timer);
  world.timerStart = world.tickCount;
  return 0;
}

std::int32_t GameApiImpl::is_local_timer_greater_than(std::int32_t time) {
  countCall(ScriptFn::is_local_timer_greater_than);
  return elapsed(world) >= time ? 1 : 0;
}

std::int32_t GameApiImpl::is_local_timer_between(std::int32_t minimum, std::int32_t maximum) {
  countCall(ScriptFn::is_local_timer_between);
  const std::int64_t t = elapsed(world);
  return minimum <= t && t <= maximum ? 1 : 0;
}

std::int32_t GameApiImpl::get_input_sys() {
  countCall(ScriptFn::get_input_sys);
  return world.inputMode;
}

// During a conversation line the dialogue restores the input system when
// it pauses or ends: the new one waits for that.
std::int32_t GameApiImpl::set_input_system(std::int32_t type) {
  countCall(ScriptFn::set_input_system);
  WorldDialogue& dialogue = world.dialogue();
  if (!dialogueLetsPlayerAct(dialogue.state())) {
    dialogue.setSavedInputSystem(type);
  } else {
    world.inputMode = type;
  }
  return 0;
}

std::int32_t GameApiImpl::log_string(std::int32_t text) {
  countCall(ScriptFn::log_string);
  if (scriptLogCount() >= kScriptLogLines) return 0;
  ++scriptLogCount();
  const char* room = world.room != nullptr ? world.room->name.c_str() : "?";
  logLine("Skript %s: log_string(\"%s\")", room, krv::latin1ToUtf8(stringArg(text)).c_str());
  return 0;
}

}  // namespace halvex::game
