/*
 * Creates hostile enemy characters for scripts and generators, either at a given spot or entering
 * through a door. createEnemyThroughDoor builds on createEnemyCharacter, places the new enemy at
 * the door's approach point and then sends it walking to the door's arrival point.
 */
#include "engine/world/enemy_creation.h"

#include <string>

#include "engine/script/room_exits.h"
#include "engine/world/world.h"

namespace halvex::game {

std::int32_t createEnemyCharacter(World& world, std::int32_t type, std::int32_t handleOffset, Vec3 position,
                                  float heading) {
  const std::string templateName = world.combatSink().templateName(type);
  const std::string name = templateName.empty() ? "gegner" + std::to_string(type) : templateName;
  Character* character = world.createCharacter(name, position, heading, type);
  if (character == nullptr) return 0;
  character->hostile = 1;
  // Without a positive handle base the handle stays as the character was created.
  if (character->animationSet != nullptr && character->animationSet->handleBase > 0) {
    // Offsets come from scripts: the sum wraps instead of overflowing.
    character->handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(handleOffset) +
                                                  static_cast<std::uint32_t>(character->animationSet->handleBase));
  }
  // This runs after the handle is computed, because the handle reads the animation set that is
  // cleared here.
  if (templateName.empty()) {
    character->animationSet = nullptr;
    character->idleAnimation.clear();
    character->animation.clear();
  }
  return character->id;
}

std::int32_t createEnemyThroughDoor(World& world, std::int32_t type, std::int32_t handleOffset, std::int32_t door,
                                    std::int32_t direction) {
  ExitPose pose;
  const bool hasPose = world.room != nullptr && exitPoseForDoor(world.room->walkData, door, pose);
  Vec3 start;
  // When the approach point cannot be placed on the floor, the raw point is used; without a pose
  // the start stays the default Vec3.
  if (hasPose && !world.room->navMesh.placeOnFloor(pose.approachPoint, start)) start = pose.approachPoint;
  const std::int32_t id = createEnemyCharacter(world, type, handleOffset, start, static_cast<float>(direction));
  Character* character = world.findCharacter(id);
  // The walk is only started when the World kept the character; the id, possibly 0, is returned
  // either way.
  if (hasPose && character != nullptr) world.walkTo(*character, pose.arrivalPoint, false);
  return id;
}

}  // namespace halvex::game
