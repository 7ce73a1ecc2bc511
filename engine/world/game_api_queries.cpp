// What scripts ask about characters: handles and ids, positions, the
// party, whether someone stands, is at a point or on one side of a line,
// and whom the dialogue is with.

#include <algorithm>
#include <cstdint>

#include "engine/core/rect.h"
#include "engine/script/script_function_table.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// fn_101's kind that asks for the dialogue partner, and its answer.
constexpr std::int32_t kPartnerKind = 13;
constexpr std::int32_t kIsPartner = 17;

// On its way: a path to walk (a direct move is a path of one point too).
bool underWay(const Character& character) { return !character.path.empty(); }

std::int32_t positionHandle(const Character& character) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(character.id) + kPositionHandleOffset);
}

// The first character in id order with the handle, the dead ones included
// or not.
std::int32_t characterIdOfHandle(const World& world, std::int32_t handle, bool withDead) {
  for (const auto& [id, character] : world.characters) {
    if (character.handle == handle && (withDead || character.dead == 0)) return id;
  }
  return 0;
}

}  // namespace

std::int32_t GameApiImpl::is_char_handle_in_level(std::int32_t handle) {
  countCall(ScriptFn::is_char_handle_in_level);
  return characterIdOfHandle(world, handle, true);
}

std::int32_t GameApiImpl::get_char_handle(std::int32_t handle) {
  countCall(ScriptFn::get_char_handle);
  return characterIdOfHandle(world, handle, false);
}

std::int32_t GameApiImpl::get_char_handle_id(std::int32_t id) {
  countCall(ScriptFn::get_char_handle_id);
  const Character* character = characterById(id);
  return character != nullptr ? character->handle : 0;
}

std::int32_t GameApiImpl::get_char_pos(std::int32_t id) {
  countCall(ScriptFn::get_char_pos);
  const Character* character = characterById(id);
  return character != nullptr ? positionHandle(*character) : 0;
}

std::int32_t GameApiImpl::get_char_movement_ptr(std::int32_t id) {
  countCall(ScriptFn::get_char_movement_ptr);
  const Character* character = characterById(id);
  return character != nullptr ? positionHandle(*character) : 0;
}

// A position far off or not a number still gives a defined answer: the
// nearest int, saturated at its limits; not a number gives 0.
std::int32_t GameApiImpl::get_char_x(std::int32_t id) {
  countCall(ScriptFn::get_char_x);
  const Character* character = characterById(id);
  return character != nullptr ? roundFloatToInt(character->position.x) : 0;
}

std::int32_t GameApiImpl::get_char_y(std::int32_t id) {
  countCall(ScriptFn::get_char_y);
  const Character* character = characterById(id);
  return character != nullptr ? roundFloatToInt(character->position.y) : 0;
}

std::int32_t GameApiImpl::get_char_z(std::int32_t id) {
  countCall(ScriptFn::get_char_z);
  const Character* character = characterById(id);
  return character != nullptr ? roundFloatToInt(character->position.z) : 0;
}

std::int32_t GameApiImpl::get_vemur_char() {
  countCall(ScriptFn::get_vemur_char);
  partyIterationIndex = 0;
  return world.party.empty() ? world.heroId : world.party.front().characterId;
}

std::int32_t GameApiImpl::get_next_char_from_list() {
  countCall(ScriptFn::get_next_char_from_list);
  ++partyIterationIndex;
  return partyIterationIndex < world.party.size() ? world.party[partyIterationIndex].characterId : 0;
}

std::int32_t GameApiImpl::get_selected_hero() {
  countCall(ScriptFn::get_selected_hero);
  const Character* hero = world.selectedCharacter();
  return hero != nullptr ? hero->id : 0;
}

std::int32_t GameApiImpl::is_char_standing(std::int32_t id) {
  countCall(ScriptFn::is_char_standing);
  const Character* character = characterById(id);
  return character != nullptr && (underWay(*character) || character->playOnce != 0) ? 0 : 1;
}

std::int32_t GameApiImpl::fn_92(std::int32_t id) {
  countCall(ScriptFn::fn_92);
  const Character* character = characterById(id);
  return character != nullptr && character->playOnce == 0 ? 1 : 0;
}

std::int32_t GameApiImpl::fn_139() {
  countCall(ScriptFn::fn_139);
  for (const PartyMember& member : world.party) {
    const Character* character = characterById(member.characterId);
    if (character != nullptr && character->dead == 0 && underWay(*character)) return 0;
  }
  return 1;
}

std::int32_t GameApiImpl::is_char_at_pos(std::int32_t id, std::int32_t position, std::int32_t radius) {
  countCall(ScriptFn::is_char_at_pos);
  Vec3 point;
  const Character* character = characterAndPosition(id, position, point);
  if (character == nullptr) return 0;
  const double dx = double{point.x} - character->position.x;
  const double dz = double{point.z} - character->position.z;
  const double r = std::max(radius, 1);
  return dx * dx + dz * dz <= r * r ? 1 : 0;
}

std::int32_t GameApiImpl::fn_295(std::int32_t id) {
  countCall(ScriptFn::fn_295);
  const WorldDialogue& dialogue = world.dialogue();
  return id != 0 && dialogue.state() != kDialogueNone && dialogue.partner() == id &&
                 world.engineGlobal(worldGlobalSlots().clickedCharacter) == id
             ? 1
             : 0;
}

std::int32_t GameApiImpl::fn_299(std::int32_t id, std::int32_t line) {
  countCall(ScriptFn::fn_299);
  const Character* character = characterById(id);
  return character != nullptr && isLeftOfLine(line, character->position) ? 1 : 0;
}

// Only the partner question is the World's; the combat takes the others.
std::int32_t GameApiImpl::fn_101(std::int32_t id, std::int32_t kind) {
  if (kind != kPartnerKind) {
    const std::int32_t arguments[] = {id, kind};
    return callGeneric(ScriptFn::fn_101, arguments, 2);
  }
  countCall(ScriptFn::fn_101);
  const WorldDialogue& dialogue = world.dialogue();
  return dialogue.state() != kDialogueNone && dialogue.partner() == id ? kIsPartner : 0;
}

}  // namespace halvex::game
