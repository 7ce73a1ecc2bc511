#pragma once
// One room as the navigation viewer shows it: its picture, sections, floor
// data, floor mesh, camera and exits.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_camera.h"
#include "engine/formats/room_data.h"
#include "engine/formats/walk_data.h"
#include "engine/script/area_table.h"
#include "engine/script/room_exits.h"
#include "engine/world/nav_mesh.h"

namespace halvex {

struct NavRoom {
  std::string name;  // area/room, as used to find its files
  PakRoom room;
  RoomData roomData;  // views into room's bytes
  WalkData walk;
  game::NavMesh navMesh;
  ImageCamera camera;  // fitted to the picture
  std::vector<RoomExit> exits;
  std::string logName;  // name in UTF-8
};

// Reads and builds the room and logs its floor data and exits. A name that
// comes from the game's data (an exit's target) is Latin-1 and converted
// for the log. The readers' and builders' errors pass to the caller.
std::unique_ptr<NavRoom> loadNavRoom(const DataRoot& dataRoot, const AreaTable& areaTable, const std::string& name,
                                     bool nameFromGameData = false);

}  // namespace halvex
