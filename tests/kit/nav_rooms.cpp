/*
 * Builds RoomSpec fixtures for the navigation tests out of floor faces and transitions between
 * them. A transition names two floors by their index in spec.faces, so the order in which faces
 * are pushed decides every index. withFloors wraps a face list in an otherwise empty spec.
 * planTriangle lifts plan coordinates onto y 0, and ringWay yields the five triangles of one way
 * around the ring.
 */
#include "tests/kit/nav_rooms.h"

#include <algorithm>
#include <stdexcept>

namespace kit {
namespace {

RoomSpec withFloors(std::vector<RoomFace> faces) {
  RoomSpec spec;
  spec.faces = std::move(faces);
  return spec;
}

// A triangle of the plan at y 0.
RoomFace planTriangle(float ax, float az, float bx, float bz, float cx, float cz) {
  // Plan coordinates (x, z) become the points (x, 0, z).
  return floorFace({{ax, 0.0f, az}, {bx, 0.0f, bz}, {cx, 0.0f, cz}});
}

// The north way of the ring; south = −1 mirrors it.
std::vector<RoomFace> ringWay(float south) {
  // Only the z coordinates are scaled by s, so s = -1 mirrors the way across z = 0 and leaves x
  // unchanged.
  const float s = south;
  return {
      planTriangle(-200, 0, -200, 200 * s, -100, 100 * s), planTriangle(-200, 200 * s, 0, 200 * s, -100, 100 * s),
      planTriangle(-100, 100 * s, 0, 200 * s, 100, 100 * s), planTriangle(0, 200 * s, 200, 200 * s, 100, 100 * s),
      planTriangle(200, 200 * s, 200, 0, 100, 100 * s),
  };
}

}  // namespace

RoomSpec cornerCorridorSpec() {
  RoomSpec spec = withFloors({floorRect(0, 0, 100, 300, 0), floorRect(0, 300, 100, 400, 0),
                              floorRect(100, 300, 400, 400, 0)});
  spec.transitions = {{0, 1}, {1, 2}};
  return spec;
}

RoomSpec stepRoomSpec() {
  RoomSpec spec = withFloors({
      floorRect(0, 0, 100, 100, 0),
      floorRect(50, 100, 300, 200, 20),
      floorRect(500, 0, 600, 100, 0),
      floorFace({{700, 0, 0}, {800, 0, 0}, {800, 100, 4}, {700, 100, 4}}),
  });
  spec.steps = {{0, 2, 1, 0}};
  return spec;
}

RoomSpec uFloorSpec() {
  return withFloors({floorFace({{0, 0, 0}, {300, 0, 0}, {300, 0, 300}, {200, 0, 300}, {200, 0, 100}, {100, 0, 100},
                                {100, 0, 300}, {0, 0, 300}})});
}

RoomSpec collinearFloorSpec() {
  return withFloors({floorFace({{50, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}, {0, 0, 0}})});
}

RoomSpec ringRoomSpec(bool southFirst) {
  const std::vector<RoomFace> north = ringWay(1.0f);
  const std::vector<RoomFace> south = ringWay(-1.0f);
  const std::vector<RoomFace>& first = southFirst ? south : north;
  const std::vector<RoomFace>& second = southFirst ? north : south;
  // Face 0 is S, then come the first way's five faces, then E as face 6, then the second way's
  // five faces.
  RoomSpec spec = withFloors({planTriangle(-200, 0, -100, 100, -100, -100)});
  spec.faces.insert(spec.faces.end(), first.begin(), first.end());
  spec.faces.push_back(planTriangle(200, 0, 100, 100, 100, -100));
  spec.faces.insert(spec.faces.end(), second.begin(), second.end());
  // The ways' floors: S, w1 … w5, E.
  const std::uint32_t northBase = southFirst ? 7 : 1;
  const std::uint32_t southBase = southFirst ? 1 : 7;
  // For each way, the loop links S to the way's first floor, chains its five floors, and links the
  // last one to E. With southFirst false this gives 0–1, 1–2 … 5–6, then 0–7, 7–8 … 11–6. The
  // north base always comes first in the loop.
  for (const std::uint32_t base : {northBase, southBase}) {
    spec.transitions.push_back({0, base});
    for (std::uint32_t k = 0; k < 4; ++k) spec.transitions.push_back({base + k, base + k + 1});
    spec.transitions.push_back({base + 4, 6});
  }
  return spec;
}

RoomSpec gridRoomSpec(std::uint32_t columns, std::uint32_t rows, const std::vector<GridLink>& walls) {
  RoomSpec spec;
  for (std::uint32_t row = 0; row < rows; ++row) {
    for (std::uint32_t column = 0; column < columns; ++column) {
      spec.faces.push_back(floorRect(100.0f * static_cast<float>(column), 100.0f * static_cast<float>(row),
                                     100.0f * static_cast<float>(column + 1), 100.0f * static_cast<float>(row + 1),
                                     0.0f));
    }
  }
  // This is a linear search for an exact match of column, row and direction. A wall naming a link
  // at the grid's edge matches nothing and changes nothing.
  auto walled = [&walls](std::uint32_t column, std::uint32_t row, bool north) {
    return std::any_of(walls.begin(), walls.end(), [&](const GridLink& w) {
      return w.column == column && w.row == row && w.north == north;
    });
  };
  for (std::uint32_t row = 0; row < rows; ++row) {
    for (std::uint32_t column = 0; column < columns; ++column) {
      // Squares are numbered row by row. With 3 columns, square (1, 2) is floor 7, its east
      // neighbour is 8 and its north neighbour is 10.
      const std::uint32_t floor = row * columns + column;
      if (column + 1 < columns && !walled(column, row, false)) spec.transitions.push_back({floor, floor + 1});
      if (row + 1 < rows && !walled(column, row, true)) spec.transitions.push_back({floor, floor + columns});
    }
  }
  return spec;
}

RoomSpec zigzagBandSpec(std::uint32_t corners) {
  // Odd counts and counts below 4 are refused before any outline is built.
  if (corners < 4 || corners % 2 != 0) throw std::invalid_argument("kit: a zigzag band needs an even number of corners, at least 4");
  const std::uint32_t half = corners / 2;
  auto height = [](std::uint32_t i) { return i % 2 == 0 ? 0.0f : 1000.0f; };
  std::vector<Point3> outline;
  // The upper edge runs east, with even corners at z 0 and odd ones at z 1,000. For 6 corners this
  // gives (0,0,0), (10,0,1000) and (20,0,0).
  for (std::uint32_t i = 0; i < half; ++i) outline.push_back({10.0f * static_cast<float>(i), 0.0f, height(i)});
  // Counting i down from half − 1 to 0 this way ends without unsigned wraparound. It adds the
  // lower edge 2 below, westward; for 6 corners this gives (20,0,−2), (10,0,998) and (0,0,−2).
  for (std::uint32_t i = half; i-- > 0;) outline.push_back({10.0f * static_cast<float>(i), 0.0f, height(i) - 2.0f});
  return withFloors({floorFace(std::move(outline))});
}

}  // namespace kit
