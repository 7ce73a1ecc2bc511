// Scripts and combat: enemies made at a point or through a door, and the
// enemy generators started and asked about.

#include <cstdint>

#include "engine/script/script_function_table.h"
#include "engine/world/enemy_creation.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/generator_script_functions.h"
#include "engine/world/world.h"

namespace halvex::game {

std::int32_t GameApiImpl::create_enemy(std::int32_t type, std::int32_t handleOffset, std::int32_t position,
                                       std::int32_t direction) {
  countCall(ScriptFn::create_enemy);
  Vec3 point;
  const bool valid = positionArg(position, point);
  const std::int32_t id = createEnemyCharacter(world, type, handleOffset, point, static_cast<float>(direction));
  Character* character = characterById(id);
  if (character == nullptr) return id;
  if (valid) character->position = nearFloor(point);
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
