#pragma once
// The navigation viewer: a room's picture with its floors coloured by area,
// the floor mesh's border edges, transitions and step links, the exits with
// their door sets, a start point, a goal and the path the floor mesh finds
// between them. A left click picks a goal (an exit under the mouse, else
// the floor), a right click moves the start, Enter walks through the chosen
// exit into the next room; every click, path and room change is logged.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/data_root.h"
#include "engine/core/vec3.h"
#include "engine/render/surface.h"
#include "engine/script/area_table.h"
#include "engine/script/room_exits.h"
#include "engine/tools/viewers/nav_room.h"
#include "engine/tools/viewers/viewer_options.h"
#include "engine/window/game_window.h"
#include "engine/world/nav_mesh.h"

namespace halvex {

// The whole viewer in its own window; returns 0 when the window closes or
// the quit time is reached. Read and build errors of a room or of the area
// table pass to the caller.
int runNavigationViewer(const DataRoot& dataRoot, const NavViewOptions& options);

class NavViewer {
 public:
  NavViewer(const DataRoot& dataRoot, AreaTable areaTable) : dataRoot(dataRoot), areaTable(std::move(areaTable)) {}

  // Replaces the room (only once the new one is built) and chooses the
  // start: the arrival point C of door arrivalExit, or with −1 that of the
  // first exit, else the first floor flat enough to stand on; the scroll
  // centres the start.
  void loadRoom(const std::string& name, int arrivalExit);

  // The room behind the exit with that door number (−1: the selected exit);
  // false, with a log line, when there is no such exit or its room is
  // missing.
  bool goThroughExit(int doorNumber);

  // A left click at frame pixel (x, y): an exit under it becomes the goal
  // (its walk target), else the floor point under it; the path follows.
  void click(int x, int y);

  // The path from start to goal, logged; cleared when either is missing.
  void computePath();

  // Keys and mouse of one pass; true when the frame must be redrawn.
  bool handleInput(const GameWindow& window);

  void draw(Surface& surface) const;

  // A filled square of side 2 · radius + 1 on the point's projection;
  // nothing when it does not project.
  void drawSquare(Surface& surface, Vec3 point, int radius, std::uint32_t colour) const;
  // A thick line between the points' projections; nothing unless both
  // project.
  void drawSegment(Surface& surface, Vec3 from, Vec3 to, std::uint32_t colour, int width) const;

  // Clamped so that the view stays on the picture (at 0 when it is smaller).
  void setScroll(int x, int y);

  const DataRoot& dataRoot;
  AreaTable areaTable;
  std::unique_ptr<NavRoom> navRoom;
  int scrollX = 0;
  int scrollY = 0;
  Vec3 start;
  Vec3 goal;
  bool hasStart = false;
  bool hasGoal = false;
  bool startFromExit = false;  // start is the arrival point of exitPose
  ExitPose exitPose{{}, {}, {}, -1};
  game::NavPath path;
  int selectedExit = -1;  // index into navRoom->exits
  bool overlay = true;
  bool tabWasDown = false;
  bool enterWasDown = false;
  bool leftWasDown = false;
  bool rightWasDown = false;

 private:
  // The frame position of a world point (projected with the near plane,
  // shifted by the scroll); false when it does not project.
  bool toFrame(Vec3 point, float near, float& x, float& y) const;
  bool chooseStartAtDoor(int door);
  bool chooseStartOnFloor();
  void centreOnStart();
};

}  // namespace halvex
