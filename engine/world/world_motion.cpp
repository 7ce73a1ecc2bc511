#include "engine/world/world.h"

namespace halvex::game {

bool World::walkTo(Character& character, Vec3 target, bool direct) {
  character.path.clear();
  character.pathIndex = 0;
  character.directMove = direct ? 1 : 0;
  character.playOnce = 0;
  character.doorToUnlock = -1;
  if (!direct && room != nullptr && !room->navMesh.floors.empty()) {
    room->navMesh.findPath(character.position, target, walkPath_);
    if (!walkPath_.found || walkPath_.points.empty()) return false;
    // The first point is the start put on the floor.
    character.position = walkPath_.points.front();
    if (walkPath_.points.size() == 1) {
      character.path.push_back(walkPath_.points.back());
    } else {
      character.path.assign(walkPath_.points.begin() + 1, walkPath_.points.end());
    }
    return true;
  }
  character.path.push_back(target);
  return true;
}

void World::updateMotionAnimation(Character& character) {
  const CharacterAnimationSet* set = character.animationSet;
  if (set == nullptr) return;
  if (character.isMoving()) {
    if (character.running != 0 && !set->runAnimation.empty()) {
      setCharacterAnimation(character, set->runAnimation, set->runLength, false);
    } else if (!set->walkAnimation.empty()) {
      setCharacterAnimation(character, set->walkAnimation, set->walkLength, false);
    }
    character.motionState = character.running != 0 ? kMotionRunning : kMotionWalking;
  } else if (character.playOnce != 0) {
    character.motionState = kMotionOneShot;
  } else {
    setCharacterAnimation(character, set->idleAnimation, set->idleLength, false);
    character.motionState = kMotionIdle;
  }
}

void World::setCharacterAnimation(Character& character, const std::string& name, std::int32_t length,
                                  bool playOnce) {
  character.playOnce = playOnce ? 1 : 0;
  character.holdLastFrame = 0;
  if (character.animation == name && !playOnce) return;
  character.animation = name;
  character.animationTime = 0.0f;
  character.animationLength = length == 0 ? 1 : length;
}

}  // namespace halvex::game
