/*
 * listRoomExits turns each walk-data exit into a RoomExit. The exit's target name comes from the
 * area table, its outline and centre come from its geometry face, and its walk points come from
 * its door set once usableDoorSet accepts that set. exitPoseForDoor finds the door set for a door
 * number and derives a ground-plane heading from it. Both functions treat a door set whose point D
 * is (0, 0, 0) as if it were missing.
 */
#include "engine/script/room_exits.h"

#include <cmath>

namespace halvex {
namespace {

bool isZero(Vec3 p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

// The exit's door set when it exists and has a walk target.
const DoorSet* usableDoorSet(const WalkData& walk, const WalkExit& exit) {
  if (exit.doorSet >= walk.doorSets.size()) return nullptr;
  const DoorSet& set = walk.doorSets[exit.doorSet];
  // A door set whose point D lies at the origin counts as absent, so callers fall back to the
  // centre.
  return isZero(set.pointD()) ? nullptr : &set;
}

std::string targetOf(const AreaTable& areas, std::uint32_t area, std::uint32_t room) {
  // An area or room index past the table gives an empty target name.
  if (area >= areas.size() || room >= areas[area].rooms.size()) return {};
  return areas[area].lowerName + "/" + areas[area].rooms[room].lowerName;
}

}  // namespace

std::vector<RoomExit> listRoomExits(const RoomGeometry& geometry, const WalkData& walk, const AreaTable& areas) {
  std::vector<RoomExit> exits;
  exits.reserve(walk.exits.size());
  for (const WalkExit& source : walk.exits) {
    RoomExit& exit = exits.emplace_back();
    exit.exitNumber = source.exitNumber;
    // -1 marks a door set index past the table; an index inside it is kept even when usableDoorSet
    // rejects the set.
    exit.doorSet = source.doorSet < walk.doorSets.size() ? source.doorSet : -1;
    exit.face = static_cast<std::int32_t>(source.face);
    exit.targetArea = source.targetArea;
    exit.targetRoom = source.targetRoom;
    exit.targetExit = source.targetExit;
    exit.target = targetOf(areas, source.targetArea, source.targetRoom);

    const GeometryFace& face = geometry.faces[source.face];
    Vec3 sum;
    // The centre is the mean of the corners: (0,0,0), (2,0,0), (2,0,2) and (0,0,2) give (1,0,1).
    for (std::size_t k = 0; k < face.cornerCount; ++k) {
      exit.outline.push_back(geometry.corner(face, k));
      sum = sum + exit.outline.back();
    }
    if (!exit.outline.empty()) {
      const auto n = static_cast<float>(exit.outline.size());
      exit.centre = Vec3{sum.x / n, sum.y / n, sum.z / n};
    }
    // Both points start at the centre and are replaced only when the door set is usable.
    exit.walkTarget = exit.approachPoint = exit.centre;
    if (const DoorSet* set = usableDoorSet(walk, source)) {
      exit.walkTarget = set->pointD();
      exit.approachPoint = set->pointB();
    }
  }
  return exits;
}

bool exitPoseForDoor(const WalkData& walk, std::int32_t exitNumber, ExitPose& out) {
  for (const WalkExit& exit : walk.exits) {
    if (exit.exitNumber != exitNumber) continue;
    const DoorSet* set = usableDoorSet(walk, exit);
    // An exit with this number whose door set is unusable is skipped, and a later exit with the
    // same number can still answer.
    if (!set) continue;
    out.approachPoint = set->pointB();
    out.arrivalPoint = set->pointC();
    const float dx = out.arrivalPoint.x - out.approachPoint.x;
    const float dz = out.arrivalPoint.z - out.approachPoint.z;
    // Height is ignored. B (0,5,0) and C (3,9,4) give length 5 and heading (0.6, 0, 0.8).
    const float length = std::sqrt(dx * dx + dz * dz);
    out.heading = length > 0.0f ? Vec3{dx / length, 0.0f, dz / length} : Vec3{0.0f, 0.0f, 1.0f};
    out.doorSet = exit.doorSet;
    return true;
  }
  return false;
}

}  // namespace halvex
