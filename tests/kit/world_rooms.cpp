/*
 * Builds the room specs whose geometry the header works out by hand. The order of faces and door
 * sets here gives them the numbers the tests check. Each room sets its picture size, a picture
 * seed and its faces; the hall adds a floor transition and door sets, and the turned room its own
 * camera.
 */
#include "tests/kit/world_rooms.h"

#include <utility>
#include <vector>

namespace kit {
namespace {

RoomFace hallExit(std::vector<Point3> outline, std::uint8_t number, std::uint8_t doorSet) {
  // Only the exit number and door set vary; every hall exit shares the first three target fields.
  return exitFace(std::move(outline), ExitTarget{2, 0, 1, number, doorSet});
}

}  // namespace

RoomSpec hallRoomSpec() {
  RoomSpec spec;
  spec.width = 400;
  spec.height = 300;
  spec.pictureSeed = 11;
  spec.faces = {
      floorRect(-200, -100, 0, 100, 0),
      floorRect(0, -100, 300, 100, 0),
      hallExit(uprightOutline({200, 0, 100}, {100, 0, 100}, 100), 3, 1),
      hallExit(uprightOutline({300, 0, -50}, {300, 0, 50}, 100), 5, 0),
      hallExit(uprightOutline({-200, 0, 50}, {-200, 0, -50}, 100), 7, 4),
      RoomFace{kHallWallKind, 0, uprightOutline({-50, 0, -50}, {-150, 0, -50}, 100)},
      clickZoneFace(uprightOutline({-50, 0, 50}, {-150, 0, 50}, 100), kHallZone),
  };
  spec.transitions = {{0, 1}};
  // Door sets are numbered by position, 0 and 1; exit 7 asks for set 4, past the end.
  spec.doorSets = {
      {{300, 50, 0}, {280, 0, 0}, {240, 0, 0}, {295, 0, 0}},
      {{150, 50, 100}, {150, 0, 80}, {150, 0, 40}, {150, 0, 95}},
  };
  return spec;
}

RoomSpec gateRoomSpec() {
  const auto gateExit = [](std::vector<Point3> outline, std::uint8_t number) {
    return exitFace(std::move(outline), ExitTarget{2, 1, 1, number, 0});
  };
  RoomSpec spec;
  spec.width = 320;
  spec.height = 240;
  spec.pictureSeed = 13;
  spec.faces = {
      floorRect(-200, -200, 200, 100, 0),
      gateExit(uprightOutline({50, 0, 100}, {-50, 0, 100}, 100), kGateExit),
      gateExit(uprightOutline({30, 0, 50}, {-30, 0, 50}, 60), kGateLowDoor),
      gateExit({{100, 0, -50}, {100, 100, -50}}, kGateLineExit),
      clickZoneFace(uprightOutline({-90, 0, -120}, {-150, 0, -120}, 80), kGateBoardZone),
  };
  return spec;
}

RoomSpec turnedRoomSpec() {
  RoomSpec spec;
  spec.width = 320;
  spec.height = 240;
  spec.pictureSeed = 17;
  // z is −200√3, which puts the eye 400 units from the target in the ground plane.
  spec.camera.eye = {-200.0f, 150.0f, -346.41016f};
  spec.camera.target = {0.0f, 0.0f, 0.0f};
  spec.faces = {
      floorRect(-300, -200, 300, 400, 0),
      exitFace(uprightOutline({100, 0, 300}, {0, 0, 300}, 100), ExitTarget{2, 1, 1, kTurnedExit, 0}),
      clickZoneFace(uprightOutline({-40, 0, 80}, {-140, 0, 80}, 120), kTurnedBoardZone),
  };
  return spec;
}

}  // namespace kit
