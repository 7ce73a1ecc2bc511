#pragma once
// The exits of a loaded room with their targets and points, built from the
// room's floor data and the area table.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/formats/room_geometry.h"
#include "engine/formats/walk_data.h"
#include "engine/script/area_table.h"

namespace halvex {

struct RoomExit {
  std::int32_t exitNumber = 0;  // the door number of scripts and exit flags
  std::int32_t doorSet = -1;    // -1 when the exit's door set does not exist
  std::int32_t face = 0;        // the exit face in the room geometry
  std::int32_t targetArea = 0;
  std::int32_t targetRoom = 0;
  std::int32_t targetExit = 0;  // the exit of the target room the walker arrives at
  std::string target;           // "area/room" in lower case; empty when outside the table
  std::vector<Vec3> outline;    // the face's corners
  Vec3 centre;                  // their mean; (0, 0, 0) without corners
  Vec3 walkTarget;              // point D of the door set, else the centre
  Vec3 approachPoint;           // point B of the door set, else the centre
};

// The approach and arrival pose of an exit's door set.
struct ExitPose {
  Vec3 approachPoint;  // point B
  Vec3 arrivalPoint;   // point C
  Vec3 heading;        // unit vector from B towards C in the ground plane; (0, 0, 1) when they meet there
  std::int32_t doorSet = 0;
};

// One record per exit of the floor data (built from this geometry), in its
// order. A door set is used only when point D has a coordinate other than 0.
std::vector<RoomExit> listRoomExits(const RoomGeometry& geometry, const WalkData& walk, const AreaTable& areas);

// The pose of the first exit numbered exitNumber whose door set exists and
// has a point D other than (0, 0, 0); false, with out unchanged, when none.
bool exitPoseForDoor(const WalkData& walk, std::int32_t exitNumber, ExitPose& out);

}  // namespace halvex
