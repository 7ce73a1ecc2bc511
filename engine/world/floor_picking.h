#pragma once
// Which floor point lies under a pixel of the room picture: a ray from the
// room camera through the pixel, met with the floor planes.

#include <cstdint>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/formats/room_camera.h"
#include "engine/world/nav_mesh.h"

namespace halvex::game {

// The axis dropped to test a point against an outline in a plane.
enum class DroppedAxis : std::uint8_t { x, y, z };

// The direction from the camera's eye through picture position (px, py),
// not normalised: forward + right × (centreX − px) / focal + up ×
// (centreY − py) / focal.
Vec3 pixelDirection(const ImageCamera& camera, float px, float py);

// The ray of the camera through picture position (px, py); callers pass
// pixel centres. The direction has length 1 unless it is 0.
void pixelRay(const ImageCamera& camera, float px, float py, Vec3& outOrigin, Vec3& outDirection);

// The floor under screen pixel (x, y) of a view scrolled by (scrollX,
// scrollY); no floor when the ray meets none inside its outline.
FloorHit pickFloorAtPixel(const NavMesh& navMesh, const ImageCamera& camera, int x, int y, int scrollX, int scrollY);

// Even-odd test of the point against the outline, both seen with one axis
// dropped: (x, z) without y, (y, z) without x, (x, y) without z.
bool pointInOutline(const std::vector<Vec3>& corners, Vec3 point, DroppedAxis droppedAxis);

}  // namespace halvex::game
