#pragma once
// Questions about the floor faces (kind 1) of a room geometry, answered
// without the navigation mesh: the area and centre of a face, the floor
// height under a point and the centre of the largest floor face. All work
// in x and z; y is the height.

#include "engine/formats/room_geometry.h"
#include "engine/core/vec3.h"

namespace halvex {

// The unsigned area of the face's outline in x-z. outCentre gets the
// outline's centroid in x-z and the corners' mean height (the first corner
// when the area is next to 0); a face without corners gives 0 and leaves
// outCentre alone.
float floorFaceArea(const RoomGeometry& geometry, const GeometryFace& face, Vec3& outCentre);

// The height of the floor face under (x, z) nearest referenceY (the earlier
// face on a tie). False, with outY left alone, when no floor face lies
// under the point.
bool floorHeightAt(const RoomGeometry& geometry, float x, float z, float referenceY, float& outY);

// The centre of the floor face of more than 2 corners with the largest area
// (the earlier of equal ones). False, with out left alone, when there is
// none.
bool largestFloorCentre(const RoomGeometry& geometry, Vec3& out);

}  // namespace halvex
