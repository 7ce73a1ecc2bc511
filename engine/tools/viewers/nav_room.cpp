/*
 * Builds a NavRoom from a room's PAK file. Each step feeds the next, so the order is fixed. The
 * parsed room gives the picture and sections, and the sections give the room data. Its geometry
 * yields the walk data, the nav mesh and the exits, and the room camera is fitted to the picture's
 * size. It then logs the floor counts and one line per exit, with the exit's walk target projected
 * into the picture.
 */
#include "engine/tools/viewers/nav_room.h"

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/world/screen_points.h"

namespace halvex {

namespace {

// An exit's target room in the exit list: UTF-8, "?" when the exit has none.
std::string exitTargetText(const RoomExit& exit) {
  // Target names are Latin-1 game data and are converted for the UTF-8 log.
  return exit.target.empty() ? std::string("?") : krv::latin1ToUtf8(exit.target);
}

}  // namespace

std::unique_ptr<NavRoom> loadNavRoom(const DataRoot& dataRoot, const AreaTable& areaTable, const std::string& name,
                                     bool nameFromGameData) {
  auto nav = std::make_unique<NavRoom>();
  nav->name = name;
  // Names from the command line are logged as given; names from the game's data are converted from
  // Latin-1.
  nav->logName = nameFromGameData ? krv::latin1ToUtf8(name) : name;
  const ByteBuffer bytes = readFile(dataRoot.roomPakPath(name));
  // Stored inside the heap-allocated NavRoom before readRoomData runs, because roomData holds
  // views into room's bytes and the unique_ptr keeps both at fixed addresses.
  nav->room = parsePak(bytes.data(), bytes.size());
  nav->roomData = readRoomData(nav->room.sections);
  const RoomGeometry& geometry = nav->roomData.geometry;
  nav->walk = buildWalkData(geometry);
  nav->navMesh = game::NavMesh::build(geometry, nav->walk);
  nav->camera = makeImageCamera(nav->roomData.camera, nav->room.picture.width, nav->room.picture.height);
  nav->exits = listRoomExits(geometry, nav->walk, areaTable);

  logLine("Navigation %s: %zu Böden in %d Gebieten, %zu Übergänge, %zu Stufen, %zu Randkanten, %zu Türsätze",
          nav->logName.c_str(), nav->navMesh.floors.size(), nav->navMesh.areaCount, nav->walk.transitions.size(),
          nav->walk.steps.size(), nav->walk.borderEdges.size(), nav->walk.doorSets.size());
  for (const RoomExit& exit : nav->exits) {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    // A walk target that does not project is logged at picture position 0, 0.
    if (!nav->camera.project(exit.walkTarget, x, y, depth, game::kListingCameraNear)) x = y = 0.0f;
    logLine("  Ausgang %d (Fläche %u, Türsatz %d) -> %s Ausgang %d, Laufziel %.0f %.0f %.0f (Bild %.0f, %.0f)",
            exit.exitNumber, static_cast<unsigned>(exit.face), exit.doorSet, exitTargetText(exit).c_str(),
            exit.targetExit, static_cast<double>(exit.walkTarget.x), static_cast<double>(exit.walkTarget.y),
            static_cast<double>(exit.walkTarget.z), static_cast<double>(x), static_cast<double>(y));
  }
  return nav;
}

}  // namespace halvex
