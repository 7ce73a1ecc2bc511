/*
 * Paints the navigation viewer's frame. The room picture is blitted at the scroll. While the
 * overlay is on, the floor mesh's polygons are half-mixed in by area and then outlined; the walk
 * data's border edges and transitions, the step links, and each exit with its door set and walk
 * target follow. The exit approach, path, start and goal come after, whether or not the overlay is
 * on, so they always lie on top. World points reach the frame through toFrame, or for outlines
 * through the room camera with the same near plane and the scroll subtracted.
 */
#include <array>
#include <vector>

#include "engine/formats/room_camera.h"
#include "engine/tools/viewers/nav_viewer.h"
#include "engine/tools/viewers/overlay_drawing.h"

namespace halvex {

namespace {

// A floor's area picks its colour modulo six, and a negative area counts as 0: area 7 gives the
// second entry.
constexpr std::array<std::uint32_t, 6> kAreaColours = {0x28DC3C, 0x28C8C8, 0xA0E628, 0x288CE6, 0xC8C828, 0xE678C8};
constexpr std::uint32_t kFloorOutline = 0x147814;
constexpr std::uint32_t kBorderEdge = 0xDC2828;
constexpr std::uint32_t kTransition = 0x78DCFF;
constexpr std::uint32_t kStepLink = 0xFF961E;
constexpr std::uint32_t kExitFill = 0xC828DC;
constexpr std::uint32_t kExitOutline = 0xFF50FF;
constexpr std::uint32_t kDoorLine = 0x00FFFF;
constexpr std::uint32_t kPointA = 0xFF0000;
constexpr std::uint32_t kPointB = 0x3C3CFF;
constexpr std::uint32_t kPointC = 0x00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPathLine = 0xFFFF00;
constexpr std::uint32_t kPathPoint = 0xFFA000;
constexpr std::uint32_t kGoalCentre = 0xFF0000;

// The outline's corners in the frame; false when one does not project.
bool frameOutline(const ImageCamera& camera, const std::vector<Vec3>& corners, int scrollX, int scrollY,
                  std::vector<FramePoint>& out) {
  // Cleared first, so a failure part-way leaves only the corners projected so far, and callers
  // then skip the outline; an empty corner list returns true with no points.
  out.clear();
  for (const Vec3& corner : corners) {
    FramePoint p;
    float depth = 0.0f;
    if (!camera.project(corner, p.x, p.y, depth, kRoomCameraNear)) return false;
    p.x -= static_cast<float>(scrollX);
    p.y -= static_cast<float>(scrollY);
    out.push_back(p);
  }
  return true;
}

// Edge by edge from the last corner to the first and on.
void drawOutline(Surface& surface, const std::vector<FramePoint>& points, std::uint32_t colour) {
  // j starts at the last index, so the first edge closes the polygon; for an empty list the loop
  // never runs because i < size fails at once.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    drawThickLine(surface, points[j].x, points[j].y, points[i].x, points[i].y, colour, 1);
  }
}

}  // namespace

void NavViewer::drawSquare(Surface& surface, Vec3 point, int radius, std::uint32_t colour) const {
  float x = 0.0f;
  float y = 0.0f;
  if (!toFrame(point, kRoomCameraNear, x, y)) return;
  // A zero-length line is a single block, so radius 3 gives a 7×7 square on the rounded
  // projection.
  drawThickLine(surface, x, y, x, y, colour, 2 * radius + 1);
}

void NavViewer::drawSegment(Surface& surface, Vec3 from, Vec3 to, std::uint32_t colour, int width) const {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  if (!toFrame(from, kRoomCameraNear, x0, y0) || !toFrame(to, kRoomCameraNear, x1, y1)) return;
  drawThickLine(surface, x0, y0, x1, y1, colour, width);
}

void NavViewer::draw(Surface& surface) const {
  surface.clear(0);
  // Without a room only the black clear is shown.
  if (!navRoom) return;
  const NavRoom& nav = *navRoom;
  surface.blitIndexed(nav.room.picture.indexed(), nav.room.picture.palette, -scrollX, -scrollY);

  if (overlay) {
    const std::vector<Vec3>& vertices = nav.roomData.geometry.vertices;
    auto vertexLine = [&](std::uint32_t a, std::uint32_t b, std::uint32_t colour) {
      // Indices outside the vertex list are skipped instead of drawn.
      if (a < vertices.size() && b < vertices.size()) drawSegment(surface, vertices[a], vertices[b], colour, 1);
    };
    std::vector<FramePoint> points;
    std::vector<const game::FloorPolygon*> shown;
    for (const game::FloorPolygon& floor : nav.navMesh.floors) {
      // Floors that don't fully project are neither filled nor outlined; the pointers gathered
      // here let the second pass outline exactly the filled ones.
      if (!frameOutline(nav.camera, floor.corners, scrollX, scrollY, points)) continue;
      const std::size_t area = floor.area < 0 ? 0 : static_cast<std::size_t>(floor.area);
      fillPolygonHalf(surface, points, kAreaColours[area % kAreaColours.size()]);
      shown.push_back(&floor);
    }
    // Outlines come after all fills, so a later half-mixed fill cannot dim an earlier floor's
    // edge.
    for (const game::FloorPolygon* floor : shown) {
      frameOutline(nav.camera, floor->corners, scrollX, scrollY, points);
      drawOutline(surface, points, kFloorOutline);
    }
    for (const BorderEdge& edge : nav.walk.borderEdges) vertexLine(edge.vertexA, edge.vertexB, kBorderEdge);
    for (const WalkTransition& transition : nav.walk.transitions) {
      vertexLine(transition.vertexA, transition.vertexB, kTransition);
    }
    // Only step links are drawn; other floor links stay out of the picture.
    for (std::size_t i = 0; i < nav.navMesh.floorLinks.size(); ++i) {
      for (const game::FloorLink& link : nav.navMesh.floorLinks[i]) {
        if (link.step) drawSegment(surface, link.start, link.end, kStepLink, 2);
      }
    }
    for (const RoomExit& exit : nav.exits) {
      // The empty check keeps an exit without outline corners away from the fill and the outline.
      if (frameOutline(nav.camera, exit.outline, scrollX, scrollY, points) && !points.empty()) {
        fillPolygonHalf(surface, points, kExitFill);
        drawOutline(surface, points, kExitOutline);
      }
      // A door set index outside the walk data draws no door line and no A, B, C markers, but the
      // exit's walk target square is still drawn.
      if (exit.doorSet >= 0 && static_cast<std::size_t>(exit.doorSet) < nav.walk.doorSets.size()) {
        const DoorSet& set = nav.walk.doorSets[static_cast<std::size_t>(exit.doorSet)];
        drawSegment(surface, set.pointE(), set.pointF(), kDoorLine, 2);
        drawSquare(surface, set.pointA(), 3, kPointA);
        drawSquare(surface, set.pointB(), 3, kPointB);
        drawSquare(surface, set.pointC(), 3, kPointC);
      }
      drawSquare(surface, exit.walkTarget, 3, kWhite);
    }
  }

  // From here on everything is drawn whether or not the overlay is on.
  if (startFromExit) {
    drawSegment(surface, exitPose.approachPoint, exitPose.arrivalPoint, kWhite, 2);
    drawSquare(surface, exitPose.approachPoint, 4, kPointB);
  }
  // Segments appear only for a found path, while the squares after this loop mark every point even
  // of a path that was not found.
  if (path.found && path.points.size() >= 2) {
    for (std::size_t i = 1; i < path.points.size(); ++i) {
      drawSegment(surface, path.points[i - 1], path.points[i], kPathLine, 3);
    }
  }
  for (const Vec3& p : path.points) drawSquare(surface, p, 2, kPathPoint);
  if (hasStart) {
    // An 11×11 square with a 7×7 one on top leaves a two-pixel ring: white around black for the
    // start, yellow around red for the goal.
    drawSquare(surface, start, 5, kWhite);
    drawSquare(surface, start, 3, 0);
  }
  if (hasGoal) {
    drawSquare(surface, goal, 5, kPathLine);
    drawSquare(surface, goal, 3, kGoalCentre);
  }
}

}  // namespace halvex
