/*
 * Holds the navigation viewer's state for one room. Loading a room chooses a start point, at the
 * arrival door when possible and otherwise on the first standable floor, and scrolls the picture
 * to it. A left click picks an exit outline or a floor point as the goal; a right click moves the
 * start. Each such change recomputes and logs the path through the nav mesh. handleInput turns
 * newly pressed keys and buttons into these calls and reports whether the frame needs redrawing.
 */
#include "engine/tools/viewers/nav_viewer.h"

#include <cmath>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/formats/room_camera.h"
#include "engine/render/surface.h"
#include "engine/tools/viewers/view_scroll.h"
#include "engine/world/floor_picking.h"
#include "engine/world/screen_points.h"

namespace halvex {

namespace {

// Pixels scrolled per handleInput call while an arrow key is held.
constexpr int kScrollStep = 8;
// A floor whose normal leans further from upright never holds the start.
constexpr float kStandableNormalY = 0.5f;

}  // namespace

// Projects into picture coordinates and subtracts the scroll to get frame coordinates. Returns
// false when the camera's projection fails.
bool NavViewer::toFrame(Vec3 point, float near, float& x, float& y) const {
  float depth = 0.0f;
  if (!navRoom->camera.project(point, x, y, depth, near)) return false;
  x -= static_cast<float>(scrollX);
  y -= static_cast<float>(scrollY);
  return true;
}

void NavViewer::setScroll(int x, int y) {
  const RawImage& picture = navRoom->room.picture;
  // Clamped against the current picture, so it must be called again whenever the room changes.
  scrollX = clampScroll(x, picture.width, kFrameWidth);
  scrollY = clampScroll(y, picture.height, kFrameHeight);
}

bool NavViewer::chooseStartAtDoor(int door) {
  ExitPose pose;
  // Needs both the door's pose and a floor under its arrival point. On failure, start and exitPose
  // keep their old values.
  if (!exitPoseForDoor(navRoom->walk, door, pose)) return false;
  Vec3 onFloor;
  if (!navRoom->navMesh.placeOnFloor(pose.arrivalPoint, onFloor)) return false;
  start = onFloor;
  exitPose = pose;
  return true;
}

bool NavViewer::chooseStartOnFloor() {
  for (const game::FloorPolygon& floor : navRoom->navMesh.floors) {
    // Written as a negated comparison so a NaN normal is skipped as well.
    if (!(std::fabs(floor.normal.y) > kStandableNormalY)) continue;
    Vec3 onFloor;
    // The first floor in mesh order whose centre can be placed on the floor wins.
    if (navRoom->navMesh.placeOnFloor(floor.centre, onFloor)) {
      start = onFloor;
      return true;
    }
  }
  return false;
}

void NavViewer::centreOnStart() {
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  if (!navRoom->camera.project(start, x, y, depth, game::kListingCameraNear)) return;
  // Truncated as the picture position's integer part; far-off values are
  // held at the int range before the conversion (clamping follows anyway).
  auto whole = [](float v) { return static_cast<int>(std::fmax(std::fmin(v, 1e9f), -1e9f)); };
  // A start projected to x 700.6 gives a scroll of 700 minus half the frame width, before
  // clamping.
  setScroll(whole(x) - kFrameWidth / 2, whole(y) - kFrameHeight / 2);
}

void NavViewer::loadRoom(const std::string& name, int arrivalExit) {
  // A room reached through an exit is named by the game's data.
  navRoom = loadNavRoom(dataRoot, areaTable, name, arrivalExit >= 0);
  // Everything tied to the old room is reset before the start is chosen.
  path = game::NavPath{};
  selectedExit = -1;
  hasGoal = false;
  startFromExit = false;
  exitPose = ExitPose{{}, {}, {}, -1};

  int door = arrivalExit;
  // Without an arrival exit, the room's first listed exit serves as the start door.
  if (door < 0) door = navRoom->exits.empty() ? -1 : navRoom->exits.front().exitNumber;
  if (door >= 0 && chooseStartAtDoor(door)) {
    hasStart = true;
    // Only a real arrival counts as starting from an exit; the first-exit fallback does not.
    startFromExit = arrivalExit >= 0;
  } else {
    hasStart = chooseStartOnFloor();
  }
  // With no start at all, the scroll goes to the picture's top-left corner.
  if (!hasStart) {
    scrollX = 0;
    scrollY = 0;
    return;
  }
  setScroll(scrollX, scrollY);  // on the new picture, should the start not project
  centreOnStart();
  logLine("  Startpunkt %.0f %.0f %.0f%s", static_cast<double>(start.x), static_cast<double>(start.y),
          static_cast<double>(start.z), startFromExit ? " (Ankunft, Türsatz Punkt C)" : "");
}

bool NavViewer::goThroughExit(int doorNumber) {
  const RoomExit* exit = nullptr;
  // -1 means the selected exit. Its index is checked against the list size before use.
  if (doorNumber == -1) {
    if (selectedExit >= 0 && static_cast<std::size_t>(selectedExit) < navRoom->exits.size()) {
      exit = &navRoom->exits[static_cast<std::size_t>(selectedExit)];
    }
  } else {
    for (const RoomExit& candidate : navRoom->exits) {
      if (candidate.exitNumber == doorNumber) {
        exit = &candidate;
        break;
      }
    }
  }
  if (exit == nullptr) {
    logLine("Ausgang %d gibt es in %s nicht", doorNumber, navRoom->logName.c_str());
    return false;
  }
  // Checked before loading, so a missing target leaves the current room in place.
  if (exit->target.empty() || !fileExists(dataRoot.roomPakPath(exit->target))) {
    logLine("Ausgang %d: Zielraum %s fehlt", exit->exitNumber, krv::latin1ToUtf8(exit->target).c_str());
    return false;
  }
  // Copies: loading the next room replaces the exit.
  const std::string target = exit->target;
  const int targetExit = exit->targetExit;
  logLine("Raumwechsel %s Ausgang %d -> %s Ausgang %d", navRoom->logName.c_str(), exit->exitNumber,
          krv::latin1ToUtf8(target).c_str(), targetExit);
  loadRoom(target, targetExit);
  return true;
}

void NavViewer::click(int x, int y) {
  // The centre of the clicked pixel is what is tested against each outline.
  const float px = static_cast<float>(x) + 0.5f;
  const float py = static_cast<float>(y) + 0.5f;
  for (std::size_t i = 0; i < navRoom->exits.size(); ++i) {
    const RoomExit& exit = navRoom->exits[i];
    std::vector<Vec3> corners;
    corners.reserve(exit.outline.size());
    bool projects = true;
    for (const Vec3& corner : exit.outline) {
      float cx = 0.0f;
      float cy = 0.0f;
      // An exit with any corner that fails to project cannot be clicked.
      if (!toFrame(corner, kRoomCameraNear, cx, cy)) {
        projects = false;
        break;
      }
      corners.push_back(Vec3{cx, cy, 0.0f});
    }
    // The test is 2D in frame space with z dropped. The first exit that contains the point wins,
    // so overlapping exits go by list order.
    if (!projects || !game::pointInOutline(corners, Vec3{px, py, 0.0f}, game::DroppedAxis::z)) continue;
    selectedExit = static_cast<int>(i);
    goal = exit.walkTarget;
    hasGoal = true;
    computePath();  // its lines come before the click's
    logLine("Klick %d,%d auf Ausgang %d -> %s", x, y, exit.exitNumber, krv::latin1ToUtf8(exit.target).c_str());
    return;
  }

  // The click missed every exit, so it goes to the floor and clears any exit selection.
  selectedExit = -1;
  const game::FloorHit hit = game::pickFloorAtPixel(navRoom->navMesh, navRoom->camera, x, y, scrollX, scrollY);
  // Widened to long long so that adding the scroll cannot overflow int.
  const long long pictureX = static_cast<long long>(x) + scrollX;
  const long long pictureY = static_cast<long long>(y) + scrollY;
  // A click that hits no floor clears both the goal and the path.
  if (!hit.hit) {
    logLine("Klick %d,%d (Hintergrund %lld,%lld): kein Boden", x, y, pictureX, pictureY);
    hasGoal = false;
    path = game::NavPath{};
    return;
  }
  goal = hit.point;
  hasGoal = true;
  logLine("Klick %d,%d (Hintergrund %lld,%lld): Boden %d bei %.1f %.1f %.1f, Bodenhöhe dort %.1f", x, y, pictureX,
          pictureY, hit.floor, static_cast<double>(hit.point.x), static_cast<double>(hit.point.y),
          static_cast<double>(hit.point.z),
          static_cast<double>(navRoom->navMesh.floorHeightAt(hit.floor, hit.point.x, hit.point.z)));
  computePath();
}

void NavViewer::computePath() {
  // Cleared first, so a missing start or goal leaves no stale path behind.
  path = game::NavPath{};
  if (!hasStart || !hasGoal) return;
  navRoom->navMesh.findPath(start, goal, path);
  if (!path.found) {
    logLine("  kein Weg (anderes Gebiet)");
    return;
  }
  logLine("  Weg: %zu Punkte, %zu Böden, Länge %.0f", path.points.size(), path.floors.size(),
          static_cast<double>(path.length));
  for (const Vec3& p : path.points) {
    float x = 0.0f;
    float y = 0.0f;
    // Path points that fail to project are logged at 0, 0.
    if (!toFrame(p, game::kListingCameraNear, x, y)) x = y = 0.0f;
    logLine("    %.1f %.1f %.1f (Bild %.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y),
            static_cast<double>(p.z), static_cast<double>(x), static_cast<double>(y));
  }
}

bool NavViewer::handleInput(const GameWindow& window) {
  bool redraw = false;
  int x = scrollX;
  int y = scrollY;
  if (window.keys[vk::kLeft]) x -= kScrollStep;
  if (window.keys[vk::kRight]) x += kScrollStep;
  if (window.keys[vk::kUp]) y -= kScrollStep;
  if (window.keys[vk::kDown]) y += kScrollStep;
  // setScroll may clamp the move away, so a redraw is requested only when the scroll actually
  // changed.
  if (x != scrollX || y != scrollY) {
    const int oldX = scrollX;
    const int oldY = scrollY;
    setScroll(x, y);
    redraw = scrollX != oldX || scrollY != oldY;
  }

  const bool tabDown = window.keys[vk::kTab];
  // Toggles once per press by comparing with the state saved at the end of the previous call.
  if (tabDown && !tabWasDown) {
    overlay = !overlay;
    redraw = true;
  }
  const bool enterDown = window.keys[vk::kReturn];
  // Enter acts only while an exit is selected, and asks for a redraw only when the room actually
  // changed.
  if (enterDown && !enterWasDown && selectedExit >= 0 && goThroughExit(-1)) redraw = true;

  const bool leftDown = window.leftButton;
  const bool rightDown = window.rightButton;
  // Buttons act only once the window has seen the mouse, but their states are still saved below
  // either way.
  if (window.mouseSeen) {
    int mx = 0;
    int my = 0;
    window.mouseToFrame(kFrameWidth, kFrameHeight, mx, my);
    if (leftDown && !leftWasDown) {
      click(mx, my);
      redraw = true;
    }
    if (rightDown && !rightWasDown) {
      // A right click moves the start to the picked floor point. A miss keeps the old start but
      // still asks for a redraw.
      const game::FloorHit hit = game::pickFloorAtPixel(navRoom->navMesh, navRoom->camera, mx, my, scrollX, scrollY);
      if (hit.hit) {
        start = hit.point;
        hasStart = true;
        startFromExit = false;
        computePath();
      }
      redraw = true;
    }
  }
  // Saved last so the next call can tell new presses from held ones.
  tabWasDown = tabDown;
  enterWasDown = enterDown;
  leftWasDown = leftDown;
  rightWasDown = rightDown;
  return redraw;
}

}  // namespace halvex
