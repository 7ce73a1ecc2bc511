// Scripts and combat: attacks, killing, counting enemies, enemies made at a
// point or through a door, approaches, casts on characters, and the enemy
// generators started and asked about.

#include <cstdint>

#include "engine/script/script_function_table.h"
#include "engine/world/enemy_creation.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/generator_script_functions.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// fn_25 stops this far short of the other character.
constexpr float kApproachRadius = 120.0f;

}  // namespace

std::int32_t GameApiImpl::char_attack(std::int32_t attacker, std::int32_t target) {
  countCall(ScriptFn::char_attack);
  // Neither id is checked here; the sink receives both as given.
  world.combatSink().setTarget(attacker, target, 0);
  return 0;
}

// The combat system kills; without one the World only removes.
std::int32_t GameApiImpl::kill_char(std::int32_t id) {
  countCall(ScriptFn::kill_char);
  // The sink is told in every case; the removal below runs only when there is no combat system,
  // and it never marks party members.
  world.combatSink().notifyScriptCall(ScriptFn::kill_char, &id, 1);
  if (world.combatSystem() != nullptr) return 0;
  Character* character = characterById(id);
  if (character != nullptr && character->inParty == 0) character->removed = 1;
  return 0;
}

std::int32_t GameApiImpl::get_num_of_enemies() {
  countCall(ScriptFn::get_num_of_enemies);
  // The count is taken from livingEnemies at the moment of the call.
  return static_cast<std::int32_t>(world.livingEnemies().size());
}

std::int32_t GameApiImpl::fn_25(std::int32_t a, std::int32_t b) {
  countCall(ScriptFn::fn_25);
  Character* walker = characterById(a);
  const Character* goal = characterById(b);
  // A character cannot approach itself: a == b returns before any state changes.
  if (walker == nullptr || goal == nullptr || a == b) return 0;
  // Cleared before the approach starts, so any exit the walker was set to take is dropped.
  walker->exitToTake = -1;
  approachCharacter(*walker, *goal, kApproachRadius);
  return 0;
}

// The caster casts with the item it holds (type -1 and value 0 for none).
std::int32_t GameApiImpl::fn_30(std::int32_t caster, std::int32_t target) {
  countCall(ScriptFn::fn_30);
  if (characterById(caster) == nullptr || characterById(target) == nullptr) return 0;
  std::int32_t type = -1;
  std::int32_t value = 0;
  // After a failed lookup both values are reset, so nothing heldItem left in them is used.
  if (!world.itemSink().heldItem(caster, type, value)) {
    type = -1;
    value = 0;
  }
  (void)world.magic().scriptCast(caster, target, type, value);
  return 0;
}

std::int32_t GameApiImpl::create_enemy(std::int32_t type, std::int32_t handleOffset, std::int32_t position,
                                       std::int32_t direction) {
  countCall(ScriptFn::create_enemy);
  Vec3 point;
  // The point is passed to creation even when it is not valid; valid only decides whether the
  // position is then moved near the floor.
  const bool valid = positionArg(position, point);
  const std::int32_t id = createEnemyCharacter(world, type, handleOffset, point, static_cast<float>(direction));
  Character* character = characterById(id);
  // When creation gives no character, its id is returned as it is, with no position or party step.
  if (character == nullptr) return id;
  if (valid) character->position = nearFloor(point);
  // Every enemy created here passes through adoptIntoParty under its own name.
  adoptIntoParty(*character, character->name);
  return id;
}

std::int32_t GameApiImpl::create_enemy_through_door(std::int32_t type, std::int32_t handleOffset, std::int32_t door,
                                                    std::int32_t direction) {
  countCall(ScriptFn::create_enemy_through_door);
  return createEnemyThroughDoor(world, type, handleOffset, door, direction);
}

std::int32_t GameApiImpl::run_enemy_generator(std::int32_t script, std::int32_t delay) {
  countCall(ScriptFn::run_enemy_generator);
  // The two arguments are passed as an array with a count, the form the generator-script functions
  // take.
  const std::int32_t arguments[] = {script, delay};
  return runEnemyGenerator(world, arguments, 2);
}

std::int32_t GameApiImpl::run_wandering_generator(std::int32_t script, std::int32_t delay) {
  countCall(ScriptFn::run_wandering_generator);
  const std::int32_t arguments[] = {script, delay};
  return runWanderingGenerator(world, arguments, 2);
}

std::int32_t GameApiImpl::fn_9(std::int32_t handle) {
  countCall(ScriptFn::fn_9);
  // fn_9 and fn_10 make the same one-argument call, as do fn_290 and fn_291 below.
  return isGeneratorFinished(world, &handle, 1);
}

std::int32_t GameApiImpl::fn_10(std::int32_t handle) {
  countCall(ScriptFn::fn_10);
  return isGeneratorFinished(world, &handle, 1);
}

std::int32_t GameApiImpl::fn_290(std::int32_t handle) {
  countCall(ScriptFn::fn_290);
  return isGeneratorSpawning(world, &handle, 1);
}

std::int32_t GameApiImpl::fn_291(std::int32_t handle) {
  countCall(ScriptFn::fn_291);
  return isGeneratorSpawning(world, &handle, 1);
}

}  // namespace halvex::game
