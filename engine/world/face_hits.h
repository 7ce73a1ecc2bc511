#pragma once
// Segments against the faces of a room: which face a projectile's path
// through the room crosses first, which collision zone an aimed shot meets
// first, and whether a point on a face's plane lies inside its outline.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/formats/room_geometry.h"
#include "engine/formats/walk_data.h"
#include "engine/world/room.h"

namespace halvex::game {

struct FaceHit {
  bool found = false;
  std::uint8_t zone = 0;  // the face's second kind byte
  float t = 0.0f;         // along the segment, 0 at from, 1 at to
  Vec3 point;
};

// Whether an exit face (kind byte 3), given by its index, stops the segment.
using ExitFaceFilter = std::function<bool(std::uint32_t face)>;

// The face that the segment from → to crosses first: of the faces whose
// bounds meet the segment's bounds and whose plane (normal from the floor
// data's plane of the face's group) faces the segment, the one with the
// least t in [0, 1] whose crossing point lies inside its outline. An exit
// face counts only when the filter lets it.
FaceHit segmentFaceHit(const RoomGeometry& geometry, const WalkData& walk, Vec3 from, Vec3 to,
                       const ExitFaceFilter& exitFilter);

// The collision zone (ids 18 to 25, at least three outline points) whose
// plane the segment crosses first inside its outline, in either direction;
// zones parallel to the segment are never met. hit gets the crossing
// point. Null when none is met, hit then unchanged.
const ClickZone* firstCollisionFaceOnSegment(const std::vector<ClickZone>& zones, Vec3 from, Vec3 to, Vec3& hit);

// Whether the point lies inside the polygon, both projected onto the plane
// of the two axes other than the normal's largest (even-odd rule). False
// without corners.
bool pointInFacePolygon(std::span<const Vec3> corners, Vec3 normal, Vec3 point);

}  // namespace halvex::game
