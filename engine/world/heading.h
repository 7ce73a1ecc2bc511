#pragma once
// The heading in degrees from one point to another in the ground plane,
// their distance there, and the difference of two headings.

#include "engine/core/vec3.h"

namespace halvex::game {

// atan2(to.x − from.x, to.z − from.z) in degrees (0 along +z, 90 along +x);
// the fallback when both differences are below 0.01.
float headingDegrees(Vec3 from, Vec3 to, float fallback);
// The distance in x and z.
float horizontalDistance(Vec3 a, Vec3 b);
// The angle brought into −180 to 180 by whole turns (NaN for an angle that
// is not finite).
float normalizeAngle(float degrees);

}  // namespace halvex::game
