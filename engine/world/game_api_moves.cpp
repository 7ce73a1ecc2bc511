// Scripts moving characters: waypoints, walks and flights, approaches,
// stops, following, teleports and turns, group moves of a list, and the
// forced scroll of the view.

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// A group sent to a point spreads over spots this far around it; the whole
// group tries this many spots.
constexpr float kGroupSpotDistance = 200.0f;
// The seven tries are for the whole group, not for each member: k is shared across the loop in
// sendListToPoint, so once they are spent every later member heads for the centre itself.
constexpr std::int32_t kGroupSpotTries = 7;
// A spot counts as free only when the path found ends within 1 unit of it in both x and z.
constexpr float kGroupSpotTolerance = 1.0f;

// walkTo's third argument: false asks for a searched path, true for a straight move; walkOrFly
// tries them in that order.
constexpr bool kPathMode = false;
constexpr bool kDirectMode = true;

// Resets both together, so the index never points into a path that is gone.
void clearPath(Character& character) {
  character.path.clear();
  character.pathIndex = 0;
}

}  // namespace

std::int32_t GameApiImpl::create_waypoint(std::int32_t x, std::int32_t y, std::int32_t z) {
  countCall(ScriptFn::create_waypoint);
  world.waypoints.push_back(Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
  // The new waypoint's index in world.waypoints, 0 for the first; clear_char_waypoints empties
  // that list but leaves each character's waypointNumbers as they are.
  return static_cast<std::int32_t>(world.waypoints.size() - 1);
}

std::int32_t GameApiImpl::add_waypoint_to_char(std::int32_t id, std::int32_t waypoint) {
  countCall(ScriptFn::add_waypoint_to_char);
  // The number is stored as given, without checking it against world.waypoints.
  if (Character* character = characterById(id)) character->waypointNumbers.push_back(waypoint);
  return 0;
}

std::int32_t GameApiImpl::clear_char_waypoints() {
  countCall(ScriptFn::clear_char_waypoints);
  world.waypoints.clear();
  return 0;
}

std::int32_t GameApiImpl::char_walk_to(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t z) {
  countCall(ScriptFn::char_walk_to);
  Character* character = characterById(id);
  if (character == nullptr) return 0;
  // Clears exitToTake so that the walk set here does not keep an exit chosen before.
  character->exitToTake = -1;
  const Vec3 target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  // A failed path search only logs; the character gets no straight move, unlike in walkOrFly.
  if (!world.walkTo(*character, target, kPathMode)) {
    logLine("char_walk_to: kein Weg für %s", krv::latin1ToUtf8(character->name).c_str());
  }
  return 0;
}

std::int32_t GameApiImpl::char_walk_to_pos(std::int32_t id, std::int32_t position) {
  countCall(ScriptFn::char_walk_to_pos);
  Vec3 target;
  Character* character = characterAndPosition(id, position, target);
  if (character == nullptr) return 0;
  character->exitToTake = -1;
  world.walkTo(*character, target, kPathMode);
  return 0;
}

std::int32_t GameApiImpl::fly_to_pos(std::int32_t id, std::int32_t run, std::int32_t position) {
  countCall(ScriptFn::fly_to_pos);
  Vec3 target;
  Character* character = characterAndPosition(id, position, target);
  if (character == nullptr) return 0;
  // Sets running but, unlike the walks, leaves exitToTake as it was.
  character->running = run != 0 ? 1 : 0;
  world.walkTo(*character, target, kDirectMode);
  return 0;
}

std::int32_t GameApiImpl::char_approach_char_pos(std::int32_t a, std::int32_t b, std::int32_t radius) {
  countCall(ScriptFn::char_approach_char_pos);
  Character* walker = characterById(a);
  const Character* goal = characterById(b);
  if (walker != nullptr && goal != nullptr) approachCharacter(*walker, *goal, static_cast<float>(radius));
  return 0;
}

void GameApiImpl::approachCharacter(Character& walker, const Character& goal, float radius) {
  const Vec3 from = walker.position;
  const Vec3 to = goal.position;
  const Vec3 d = to - from;
  // The distance is measured in x and z only; the height difference is ignored.
  const float distance = std::sqrt(d.x * d.x + d.z * d.z);
  Vec3 target = to;
  if (distance > 1.0f) {
    // Example: walker at x 0, goal at x 10, radius 4: distance 10, f = 0.6, target x 6. A radius
    // of at least the distance gives f 0, the walker's own spot; within 1 unit the goal's position
    // is used unchanged.
    const float f = std::fmax(distance - radius, 0.0f) / distance;
    target = Vec3{from.x + d.x * f, from.y + d.y * f, from.z + d.z * f};
  }
  world.walkTo(walker, target, kPathMode);
}

void GameApiImpl::walkOrFly(Character& character, Vec3 target) {
  if (!world.walkTo(character, target, kPathMode)) world.walkTo(character, target, kDirectMode);
}

std::int32_t GameApiImpl::fn_43(std::int32_t id, std::int32_t door) {
  countCall(ScriptFn::fn_43);
  Character* character = characterById(id);
  // Without a room, or for an unknown door, nothing moves.
  const RoomExit* exit = world.room != nullptr ? world.room->findExit(door) : nullptr;
  if (character != nullptr && exit != nullptr) walkOrFly(*character, exit->approachPoint);
  return 0;
}

std::int32_t GameApiImpl::char_stop(std::int32_t id) {
  countCall(ScriptFn::char_stop);
  if (Character* character = characterById(id)) {
    clearPath(*character);
    character->exitToTake = -1;
  }
  return 0;
}

std::int32_t GameApiImpl::set_char_running(std::int32_t id) {
  countCall(ScriptFn::set_char_running);
  if (Character* character = characterById(id)) character->running = 1;
  return 0;
}

std::int32_t GameApiImpl::set_char_walking(std::int32_t id) {
  countCall(ScriptFn::set_char_walking);
  if (Character* character = characterById(id)) character->running = 0;
  return 0;
}

std::int32_t GameApiImpl::char_follow_char(std::int32_t a, std::int32_t b) {
  countCall(ScriptFn::char_follow_char);
  // Following an id that has no character clears the follow instead of storing the id.
  if (Character* follower = characterById(a)) follower->followId = characterById(b) != nullptr ? b : 0;
  return 0;
}

std::int32_t GameApiImpl::char_unfollow_char(std::int32_t id) {
  countCall(ScriptFn::char_unfollow_char);
  if (Character* character = characterById(id)) character->followId = 0;
  return 0;
}

std::int32_t GameApiImpl::char_teleport_to_pos(std::int32_t id, std::int32_t position, std::int32_t /*ignored*/) {
  countCall(ScriptFn::char_teleport_to_pos);
  Vec3 target;
  Character* character = characterAndPosition(id, position, target);
  if (character == nullptr) return 0;
  // Snaps to the floor like a created character; the path is cleared but exitToTake is kept.
  character->position = nearFloor(target);
  clearPath(*character);
  return 0;
}

std::int32_t GameApiImpl::char_turn_to_pos(std::int32_t id, std::int32_t position) {
  countCall(ScriptFn::char_turn_to_pos);
  Vec3 target;
  Character* character = characterAndPosition(id, position, target);
  if (character == nullptr) return 0;
  character->facing = headingDegrees(character->position, target, character->facing);
  return 0;
}

std::int32_t GameApiImpl::chars_face_opposite(std::int32_t a, std::int32_t b) {
  countCall(ScriptFn::chars_face_opposite);
  Character* first = characterById(a);
  Character* second = characterById(b);
  if (first == nullptr || second == nullptr) return 0;
  first->facing = headingDegrees(first->position, second->position, first->facing);
  second->facing = headingDegrees(second->position, first->position, second->facing);
  return 0;
}

void GameApiImpl::sendListToPoint(std::int32_t address, Vec3 point) {
  // Without a room or without floors, mesh stays null: the point is not placed and every member
  // goes straight to it with no spreading.
  const NavMesh* mesh =
      world.room != nullptr && !world.room->navMesh.floors.empty() ? &world.room->navMesh : nullptr;
  Vec3 target = point;
  Vec3 placed;
  if (mesh != nullptr && mesh->placeOnFloor(point, placed)) target = placed;
  std::int32_t k = 0;
  bool first = true;
  for (Character* character : charactersOfList(address)) {
    Vec3 destination = target;
    // The first member, the list's last added, takes the centre; only the later ones search for
    // spots.
    while (!first && mesh != nullptr && k < kGroupSpotTries) {
      // The angle is in radians, k = 0 to 6: spots on a circle of radius 200 at one-radian steps;
      // k = 0 gives (x, z + 200).
      const float angle = static_cast<float>(k);
      const Vec3 spot{target.x + std::sin(angle) * kGroupSpotDistance, target.y,
                      target.z + std::cos(angle) * kGroupSpotDistance};
      ++k;
      const NavPath path = mesh->findPath(target, spot);
      // Two path points mean a straight line from the centre to the spot; a spot reached only
      // around obstacles is refused.
      if (path.found && path.points.size() == 2 && std::fabs(path.points.back().x - spot.x) <= kGroupSpotTolerance &&
          std::fabs(path.points.back().z - spot.z) <= kGroupSpotTolerance) {
        destination = path.points.back();
        break;
      }
    }
    first = false;
    character->exitToTake = -1;
    walkOrFly(*character, destination);
  }
}

void GameApiImpl::scrollToPoint(Vec3 point, std::int32_t speed, std::int32_t followed) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  // A speed of 0 or less, or a point that does not project, leaves any running forced scroll
  // untouched.
  if (speed <= 0 || !world.scrollCentring(point, x, y)) return;
  // Replaces any forced scroll already running; the followed id is stored without checking that a
  // character has it.
  world.forcedScroll = ForcedScroll{1, x, y, speed, followed};
}

}  // namespace halvex::game
