// The item functions: each passes its arguments as the script gave them
// along the item chain (the item sink, then the combat sink, else the
// generic call) and answers what the taker answers; a call with another
// argument count reaches the chain through callGeneric. fn_248 with 107
// also unlocks the world map first.

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdint>

#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The world map's number among fn_248's first arguments.
constexpr std::int32_t kWorldMapItem = 107;

// The functions sent along the item chain. isItemScriptFunction searches this array, so
// callGeneric sends each of them into passToSinks whatever argument count a call brings; a
// function added here without a body of its own has its generic calls routed through the sinks as
// well.
constexpr std::uint32_t kItemFunctions[] = {
    ScriptFn::add_item_to_char, ScriptFn::fn_20, ScriptFn::create_item, ScriptFn::fn_56, ScriptFn::fn_66,
    ScriptFn::fn_96, ScriptFn::char_remove_magic_and_weapons, ScriptFn::fn_104, ScriptFn::fn_125,
    ScriptFn::fn_134, ScriptFn::fn_142, ScriptFn::put_item_in_position, ScriptFn::fn_155,
    ScriptFn::get_char_item_if_equiped, ScriptFn::fn_175, ScriptFn::get_char_item_if_exists,
    ScriptFn::remove_item_from_pie, ScriptFn::fn_182, ScriptFn::load_item, ScriptFn::fn_202,
    ScriptFn::toggle_or_use_char_item, ScriptFn::fn_247, ScriptFn::fn_248, ScriptFn::fn_249, ScriptFn::fn_253,
    ScriptFn::fn_272};

// Packs the script's words, in the order given, into an array sized by the argument count, so the
// sinks receive exactly as many words as the function's own signature has.
template <class... Words>
std::int32_t pass(GameApiImpl& api, std::uint32_t function, Words... words) {
  const std::array<std::int32_t, sizeof...(Words)> arguments{words...};
  return api.passToSinks(function, arguments.data(), static_cast<std::uint32_t>(arguments.size()));
}

}  // namespace

// Called by callGeneric for every generic call; a linear search over the 26 entries.
bool isItemScriptFunction(std::uint32_t function) {
  return std::find(std::begin(kItemFunctions), std::end(kItemFunctions), function) != std::end(kItemFunctions);
}

// None of these bodies calls countCall: passToSinks counts the call when a sink takes it, and
// otherwise forwards it and counts it as forwarded.
std::int32_t GameApiImpl::add_item_to_char(std::int32_t id, std::int32_t type, std::int32_t equipped,
                                           std::int32_t dropped) {
  return pass(*this, ScriptFn::add_item_to_char, id, type, equipped, dropped);
}
std::int32_t GameApiImpl::fn_20(std::int32_t a, std::int32_t b) { return pass(*this, ScriptFn::fn_20, a, b); }
std::int32_t GameApiImpl::create_item(std::int32_t type) { return pass(*this, ScriptFn::create_item, type); }
std::int32_t GameApiImpl::fn_56(std::int32_t a, std::int32_t b) { return pass(*this, ScriptFn::fn_56, a, b); }
std::int32_t GameApiImpl::fn_66(std::int32_t a, std::int32_t b) { return pass(*this, ScriptFn::fn_66, a, b); }
std::int32_t GameApiImpl::fn_96(std::int32_t a, std::int32_t b) { return pass(*this, ScriptFn::fn_96, a, b); }
std::int32_t GameApiImpl::char_remove_magic_and_weapons(std::int32_t id) {
  return pass(*this, ScriptFn::char_remove_magic_and_weapons, id);
}
std::int32_t GameApiImpl::fn_104(std::int32_t a) { return pass(*this, ScriptFn::fn_104, a); }
std::int32_t GameApiImpl::fn_125(std::int32_t a) { return pass(*this, ScriptFn::fn_125, a); }
// fn_134 and fn_142 take no arguments, so the sinks get an empty array with a count of 0.
std::int32_t GameApiImpl::fn_134() { return pass(*this, ScriptFn::fn_134); }
std::int32_t GameApiImpl::fn_142() { return pass(*this, ScriptFn::fn_142); }
// The position is passed on as the raw script word; it is not decoded through positionArg here, so
// any decoding is left to the sink that takes the call.
std::int32_t GameApiImpl::put_item_in_position(std::int32_t position, std::int32_t item, std::int32_t flag1,
                                               std::int32_t flag2) {
  return pass(*this, ScriptFn::put_item_in_position, position, item, flag1, flag2);
}
std::int32_t GameApiImpl::fn_155(std::int32_t a, std::int32_t b, std::int32_t c) {
  return pass(*this, ScriptFn::fn_155, a, b, c);
}
std::int32_t GameApiImpl::get_char_item_if_equiped(std::int32_t id, std::int32_t type) {
  return pass(*this, ScriptFn::get_char_item_if_equiped, id, type);
}
std::int32_t GameApiImpl::fn_175(std::int32_t a) { return pass(*this, ScriptFn::fn_175, a); }
std::int32_t GameApiImpl::get_char_item_if_exists(std::int32_t id, std::int32_t type) {
  return pass(*this, ScriptFn::get_char_item_if_exists, id, type);
}
std::int32_t GameApiImpl::remove_item_from_pie(std::int32_t item) {
  return pass(*this, ScriptFn::remove_item_from_pie, item);
}
std::int32_t GameApiImpl::fn_182(std::int32_t a, std::int32_t b) { return pass(*this, ScriptFn::fn_182, a, b); }
std::int32_t GameApiImpl::load_item(std::int32_t type) { return pass(*this, ScriptFn::load_item, type); }
std::int32_t GameApiImpl::fn_202(std::int32_t a, std::int32_t b, std::int32_t c) {
  return pass(*this, ScriptFn::fn_202, a, b, c);
}
std::int32_t GameApiImpl::toggle_or_use_char_item(std::int32_t id, std::int32_t item) {
  return pass(*this, ScriptFn::toggle_or_use_char_item, id, item);
}
std::int32_t GameApiImpl::fn_247(std::int32_t a, std::int32_t b) { return pass(*this, ScriptFn::fn_247, a, b); }
std::int32_t GameApiImpl::fn_248(std::int32_t a, std::int32_t b) {
  // The map is unlocked before the chain runs and whatever it answers, so it stays unlocked even
  // when no sink takes the call and NullApi answers.
  if (a == kWorldMapItem) world.storyState.mapUnlocked = 1;
  return pass(*this, ScriptFn::fn_248, a, b);
}
// fn_249, fn_253 and fn_272 are plain pass-throughs like the rest; fn_248 is the only item
// function with a step of its own.
std::int32_t GameApiImpl::fn_249(std::int32_t a, std::int32_t b) { return pass(*this, ScriptFn::fn_249, a, b); }
std::int32_t GameApiImpl::fn_253(std::int32_t a, std::int32_t b) { return pass(*this, ScriptFn::fn_253, a, b); }
std::int32_t GameApiImpl::fn_272(std::int32_t a) { return pass(*this, ScriptFn::fn_272, a); }

}  // namespace halvex::game
